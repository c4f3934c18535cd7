// The world clock page: a world map with a round button for each of sixteen cities; the
// chosen city's country, name, local date and time (ticking every second) and its difference
// from the computer's clock; the summer-time shift; and the city whose time the computer's
// clock keeps.
#pragma once

#include <QTimer>
#include <array>

#include "interp/quickref/property_page.h"
#include "interp/quickref/world_clock_state.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace interp {
class CDibStatic;
}

namespace quickref {

class CWorldTime : public PropertyPage {
 public:
  CWorldTime(const PageServices& services, QWidget* parent = nullptr);

  virtual void LoadSettings();
  virtual void SaveSettings();
  virtual void ShowCity(int row, int timeOnly);

  void OnCityButton(int row);
  void OnStandardCity(int index);
  void OnSummerTime();
  void OnTick() { ShowCity(state_.City(), 1); }
  void OnCancel() override { SaveSettings(); }

  const WorldClockState& State() const { return state_; }
  bool TimerRunning() const { return timer_.isActive(); }

 protected:
  void OnInitDialog() override;
  void OnSetActive() override;
  void OnKillActive() override;

 private:
  WorldClockState state_;
  QTimer timer_;
  interp::CDibStatic* map_;
  interp::CDibStatic* flag_;
  std::array<QRadioButton*, kCityCount> cities_{};
  QButtonGroup* cityGroup_;
  QComboBox* standard_;
  QPushButton* summer_;
  QLabel* country_;
  QLabel* city_;
  QLabel* difference_;
  QLabel* time_;
};

}  // namespace quickref
