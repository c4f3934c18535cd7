// A static control showing one of the program's pictures at its own size in its top-left
// corner, as the pages show their maps, flags and backgrounds. Other controls may sit on it.
#pragma once

#include <QImage>
#include <QWidget>

namespace interp {

class CDibStatic : public QWidget {
 public:
  explicit CDibStatic(QWidget* parent = nullptr, int bitmapId = 0);

  /// Chooses the picture (by its resource id); the control shows it from its next paint.
  void SetBitmapId(int id);
  int BitmapId() const { return bitmapId_; }
  /// The picture's size (empty when it cannot be loaded).
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& Picture() const;

  int bitmapId_ = 0;
  mutable int loadedId_ = -1;
  mutable QImage picture_;
};

}  // namespace interp
