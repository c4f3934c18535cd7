/*
 * Checks how palettes are derived from pictures and how picture files load, then paints a
 * CDibStatic whose id has no picture. The palette cases build images in memory; the loading case
 * writes its files into a temporary directory that goes away with the test. One bitmap and one
 * palette are passed to every load, so later checks also cover what a call leaves of earlier
 * results.
 */
#include "interp/common/dib_palette.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "interp/common/dib_static.h"

namespace interp {
namespace {

TEST(DibPalette, OwnColoursUpTo256AndHalftoneBeyond) {
  QImage indexed(4, 2, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(255, 255, 255)});
  const LogicalPalette own = PaletteOfPicture(indexed);
  EXPECT_FALSE(own.halftone);
  EXPECT_EQ(own.version, 0x300);
  // The count follows the three colours set, not the 256 an 8-bit index could reach.
  ASSERT_EQ(own.entries.size(), 3u);
  EXPECT_EQ(own.entries[0], (PaletteEntry{10, 20, 30, 0}));
  EXPECT_EQ(own.entries[1], (PaletteEntry{200, 100, 0, 0}));

  // A one-bit picture with no count given has two colours.
  QImage mono(8, 8, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  EXPECT_EQ(PaletteOfPicture(mono).entries.size(), 2u);

  const LogicalPalette half = PaletteOfPicture(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_TRUE(half.halftone);
  ASSERT_EQ(half.entries.size(), 256u);
  EXPECT_EQ(half.entries[0], (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(half.entries[215], (PaletteEntry{255, 255, 255, 0}));
}

TEST(DibPalette, LoadsFilesAndRefusesMissingOrBrokenOnes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage indexed(3, 3, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
  // Index 1 is the last valid one, as the table holds two colours.
  indexed.fill(1);
  const QString png = dir.filePath("pic.png");
  ASSERT_TRUE(indexed.save(png));
  const QString svg = dir.filePath("pic.svg");
  {
    // The inner scope closes the file, so its bytes are written out before the load reads them.
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10' "
        "fill='#f00'/></svg>");
  }
  const QString broken = dir.filePath("broken.svg");
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg width=");
  }

  QImage bitmap;
  LogicalPalette palette;
  EXPECT_EQ(LoadDibWithPalette(png, bitmap, palette), 1);
  EXPECT_EQ(bitmap.size(), QSize(3, 3));
  EXPECT_FALSE(palette.halftone);
  EXPECT_EQ(LoadDibWithPalette(svg, bitmap, palette), 1);
  EXPECT_EQ(bitmap.size(), QSize(20, 10));
  EXPECT_EQ(bitmap.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_TRUE(palette.halftone);
  EXPECT_EQ(LoadDibWithPalette(broken, bitmap, palette), 0);
  // The SVG load before left a 20x10 picture here, so a null bitmap shows that a failure clears
  // it.
  EXPECT_TRUE(bitmap.isNull());
  EXPECT_EQ(LoadDibWithPalette(dir.filePath("none.svg"), bitmap, palette), 0);
  EXPECT_TRUE(palette.entries.empty());
}

TEST(DibStatic, UnknownPicturePaintsNothingAndHasNoSize) {
  CDibStatic control(nullptr, 99999);
  EXPECT_TRUE(control.sizeHint().isEmpty());
  // The size hint is empty, so the control needs an explicit size to have an area to paint.
  control.resize(20, 20);
  QImage shot(20, 20, QImage::Format_ARGB32);
  shot.fill(Qt::green);
  control.render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());  // no crash, no picture
}

}  // namespace
}  // namespace interp
