// The thermometer of the weights and measures page: a glass tube with a bulb, a Celsius scale
// from −30 to 70 and a red column at a level from 0 to 100.
#pragma once

#include <QWidget>

namespace quickref {

class CThermoMeter : public QWidget {
 public:
  explicit CThermoMeter(QWidget* parent = nullptr);

  int GetLevel() const { return level_; }
  /// Levels outside 0–100 are ignored; others repaint at once.
  void SetLevel(int level);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int level_ = 20;
};

}  // namespace quickref
