// The adverb dialog's modification positions: the strip of the positions in the order in which
// the modifier stands in the English sentence, one column per position with its button and its
// name written vertically. The chosen position's column is framed while the dialog is the
// active window; a click anywhere in a column chooses its button.
#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace classic {

class AdverbPositionStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPositions = 12;
  // Buttons 1207 to 1218, name columns 1511 to 1522.
  explicit AdverbPositionStrip(QWidget* parent = nullptr);

  QButtonGroup* Buttons() const { return buttons_; }
  // The column drawn framed now (-1: none, when no button is chosen or the dialog is not
  // active).
  int FramedColumn() const;
  // The column at a point of the strip (-1: none).
  int ColumnAt(const QPoint& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect ColumnRect(int column) const;

  QButtonGroup* buttons_;
  std::array<QRadioButton*, kPositions> radios_{};
  std::array<QLabel*, kPositions> names_{};
};

}  // namespace classic
