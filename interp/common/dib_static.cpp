#include "interp/common/dib_static.h"

#include <QPainter>

#include "interp/common/dib_palette.h"

namespace interp {

CDibStatic::CDibStatic(QWidget* parent, int bitmapId) : QWidget(parent), bitmapId_(bitmapId) {}

void CDibStatic::SetBitmapId(int id) {
  bitmapId_ = id;
  updateGeometry();
  update();
}

const QImage& CDibStatic::Picture() const {
  // The picture is drawn once per id; Qt's displays are never palette-based, so the palette
  // the loader builds is not selected anywhere.
  if (loadedId_ != bitmapId_) {
    LogicalPalette palette;
    if (!LoadDibWithPalette(PictureResource(bitmapId_), picture_, palette)) picture_ = QImage();
    loadedId_ = bitmapId_;
  }
  return picture_;
}

QSize CDibStatic::sizeHint() const { return Picture().size(); }

void CDibStatic::paintEvent(QPaintEvent*) {
  const QImage& picture = Picture();
  if (picture.isNull()) return;  // a picture that cannot be loaded paints nothing
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture);
}

}  // namespace interp
