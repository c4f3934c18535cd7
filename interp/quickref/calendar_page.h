// The calendar page: one month as a grid of seven columns with the fixed-date and weekday-rule
// holidays of one of six countries, years 1971 to 2020 chosen by Western or Japanese era year.
// (Its class name is that of the measures pages before it; it is the calendar.)
#pragma once

#include <QRect>
#include <array>

#include "interp/quickref/calendar_state.h"
#include "interp/quickref/property_page.h"

class QComboBox;
class QToolButton;

namespace interp {
class CDibStatic;
}

namespace quickref {

class CCalendarGrid;

class CNewMeasurePage : public PropertyPage {
 public:
  CNewMeasurePage(const PageServices& services, QWidget* parent = nullptr);

  virtual void InitMonthButtons();
  virtual void BuildCalendar(int year, int month);
  virtual int EnableMonthButtons();
  virtual void ClearDayTips();
  virtual void AddDayTip(const QRect& rect, const QString& name);

  void OnYearSelected(int index);
  void OnMonthButton(int month);
  void OnCountry(int index);

  const CalendarState& State() const { return state_; }
  CCalendarGrid* Grid() const { return grid_; }

 protected:
  void OnInitDialog() override;

 private:
  CalendarState state_;
  bool dayTipsEnabled_ = false;
  interp::CDibStatic* picture_;
  interp::CDibStatic* monthTitle_;
  QComboBox* westernYears_;
  QComboBox* japaneseYears_;
  QComboBox* countries_;
  std::array<QToolButton*, 12> months_{};
  CCalendarGrid* grid_;
};

}  // namespace quickref
