/*
 * Loads picture resources and works out the palette that goes with each. A loaded image, or an SVG
 * rendered to a 32-bit image, is passed on to have its palette taken: its own colour table if it
 * is small enough, else a fixed halftone palette. A resource path is chosen first, but only the
 * loader finds out whether a PNG is there.
 */
#include "interp/common/dib_palette.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace interp {

LogicalPalette HalftonePalette() {
  LogicalPalette palette;
  palette.halftone = true;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.entries.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51), 0});
  // Forty greys between the cube's, lightest last.
  for (int i = 1; i <= 40; ++i) {
    // Runs from 6 to 248 and misses the cube's own greys (0, 51, 102 and so on), so the 216 cube
    // colours and 40 greys are 256 different entries.
    const auto v = static_cast<std::uint8_t>(i * 255 / 41);
    palette.entries.push_back({v, v, v, 0});
  }
  return palette;
}

LogicalPalette PaletteOfPicture(const QImage& picture) {
  const int depth = picture.depth();
  long long colours = picture.colorCount();
  // The cap keeps the shift defined for 64-bit pixels.
  if (colours == 0) colours = depth >= 31 ? (1LL << 31) : (1LL << depth);
  if (colours > 256 || depth > 8) return HalftonePalette();
  LogicalPalette palette;
  const QList<QRgb> table = picture.colorTable();
  for (long long i = 0; i < colours; ++i) {
    const QRgb c = i < table.size() ? table[static_cast<int>(i)] : 0;
    palette.entries.push_back({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                               static_cast<std::uint8_t>(qBlue(c)), 0});
  }
  return palette;
}

QString PictureResource(int id) {
  const QString svg = QStringLiteral(":/bitmaps/%1.svg").arg(id);
  if (QFile::exists(svg)) return svg;
  return QStringLiteral(":/bitmaps/%1.png").arg(id);
}

int LoadDibWithPalette(const QString& resource, QImage& bitmap, LogicalPalette& palette) {
  bitmap = QImage();
  palette = LogicalPalette();
  if (!QFile::exists(resource)) return 0;
  QImage loaded;
  if (resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return 0;
    loaded = QImage(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so they are cleared before the SVG is drawn over
    // them.
    loaded.fill(Qt::transparent);
    QPainter painter(&loaded);
    renderer.render(&painter);
  } else if (!loaded.load(resource)) {
    return 0;
  }
  // The palette is taken before the move empties the local image.
  palette = PaletteOfPicture(loaded);
  bitmap = std::move(loaded);
  return 1;
}

}  // namespace interp
