// The pages' windows under offscreen Qt: what typing, clicking and choosing in them does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "interp/common/dib_static.h"
#include "interp/quickref/calendar_grid.h"
#include "interp/quickref/calendar_page.h"
#include "interp/quickref/control_ids.h"
#include "interp/quickref/currency_page.h"
#include "interp/quickref/measures_page.h"
#include "interp/quickref/number_edit.h"
#include "interp/quickref/tests/fake_services.h"
#include "interp/quickref/tests/memory_profile.h"
#include "interp/quickref/thermometer.h"

namespace quickref {
namespace {

class PagesTest : public ::testing::Test {
 protected:
  // A page shown in a window of its own and made active, as the sheet does.
  template <class Page>
  std::unique_ptr<Page> Shown(const PageServices& services) {
    auto page = std::make_unique<Page>(services);
    page->show();
    page->Activate();
    return page;
  }
};

TEST_F(PagesTest, NumberEditTypingAsAUserTypes) {
  CNumberEdit field;
  field.SetText("12");
  field.show();
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&field, &focus);
  field.end(false);
  QTest::keyClicks(&field, "a.5-.7");  // letters, signs and a second point are dropped
  EXPECT_EQ(field.text(), "12.57");
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "0");
  QTest::keyClicks(&field, "5");  // the 0 before a digit goes
  EXPECT_EQ(field.text(), "5");
  EXPECT_EQ(field.cursorPosition(), 1);
  field.setText("0123");  // a pasted number keeps its digits
  EXPECT_EQ(field.text(), "123");
  double value = 0;
  EXPECT_TRUE(field.GetValue(&value));
  EXPECT_DOUBLE_EQ(value, 123);
  field.SetValue(2.5);
  EXPECT_EQ(field.text(), "2.500000");
  EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));  // the focus closed the input method
}

TEST_F(PagesTest, ThermometerLevelAndColumn) {
  CThermoMeter meter;
  meter.resize(60, 200);
  EXPECT_EQ(meter.GetLevel(), 20);
  meter.SetLevel(101);
  meter.SetLevel(-1);
  EXPECT_EQ(meter.GetLevel(), 20);
  const auto tubeAt = [&meter](int level, int y) {
    meter.SetLevel(level);
    return meter.grab().toImage().pixelColor(30, y);
  };
  // The tube's inside just below its top (y 25) and above the bulb's scale end (y 150).
  EXPECT_EQ(tubeAt(0, 25), QColor(Qt::white));
  EXPECT_EQ(tubeAt(0, 150), QColor(Qt::white));
  EXPECT_EQ(tubeAt(0, 170), QColor(255, 0, 0));  // the bulb stays red
  EXPECT_EQ(tubeAt(100, 25), QColor(255, 0, 0));
  EXPECT_EQ(tubeAt(50, 80), QColor(Qt::white));
  EXPECT_EQ(tubeAt(50, 100), QColor(255, 0, 0));
}

TEST_F(PagesTest, MeasuresStartUpFieldsAndSlider) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);
  auto page = Shown<CMeasuresPage>(fake.services);
  EXPECT_EQ(FindControl<QLineEdit>(page.get(), 1020)->text(), "0.039370");
  EXPECT_EQ(FindControl<QLineEdit>(page.get(), 1025)->text(), "0.035274");
  EXPECT_EQ(FindControl<QLineEdit>(page.get(), 1039)->text(), "3.785000");
  EXPECT_EQ(FindControl<QLineEdit>(page.get(), 1035)->text(), "0.004047");
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1091)->text(), "20");
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1092)->text(), "68");
  EXPECT_EQ(FindControl<CThermoMeter>(page.get(), 1113)->GetLevel(), 50);

  auto* slider = FindControl<QSlider>(page.get(), 1081);
  slider->setValue(33);
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1091)->text(), "37");
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1092)->text(), "98");
  EXPECT_EQ(FindControl<CThermoMeter>(page.get(), 1113)->GetLevel(), 67);
  slider->setValue(100);
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1091)->text(), "-30");

  // The inch field takes typed digits only.
  auto* inches = FindControl<QLineEdit>(page.get(), 1020);
  inches->clear();
  inches->setFocus();
  QTest::keyClicks(inches, "1.5x");
  EXPECT_EQ(inches->text(), "15");
  // Changing the millimetre list re-expresses its own field only.
  FindControl<QComboBox>(page.get(), 1017)->setCurrentIndex(1);
  EXPECT_EQ(FindControl<QLineEdit>(page.get(), 1021)->text(), "0.100000");
  EXPECT_EQ(inches->text(), "15");
  FindControl<QPushButton>(page.get(), 1022)->click();  // 15 inch in cm
  EXPECT_EQ(FindControl<QLineEdit>(page.get(), 1021)->text(), "38.100000");
}

TEST_F(PagesTest, CalendarOpensOnTodayWithTipsAndMarks) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);  // today: 31 December 1999 (local time of the clock)
  auto page = Shown<CNewMeasurePage>(fake.services);
  const CalendarState& state = page->State();
  EXPECT_EQ(state.Year(), 1999);
  EXPECT_EQ(state.Month(), 11);
  EXPECT_EQ(FindControl<QComboBox>(page.get(), 1030)->currentText(), QStringLiteral("平成１１年"));
  EXPECT_EQ(FindControl<interp::CDibStatic>(page.get(), 1115)->BitmapId(), 243);
  CCalendarGrid* grid = page->Grid();
  EXPECT_EQ(grid->DayTipCount(), 1);  // 天皇誕生日
  // 23 December 1999 was a Thursday: row 4 (the fourth week), column 4.
  EXPECT_EQ(grid->DayTipAt(QPoint(35 * 4 + 10, 35 * 4 + 10)), QStringLiteral("天皇誕生日"));

  FindControl<QComboBox>(page.get(), 1029)->setCurrentIndex(1987 - 1971);
  EXPECT_EQ(FindControl<QComboBox>(page.get(), 1030)->currentIndex(), 1987 - 1971);
  FindControl<QToolButton>(page.get(), 1094 + 4)->click();
  EXPECT_EQ(grid->DayTipCount(), 2);  // May 1987: 3rd and 5th, the 4th a substitute
  EXPECT_EQ(grid->Month().cells[8].colour, kCellRed);
  EXPECT_TRUE(grid->DayTipAt(QPoint(35 + 10, 70 + 10)).isEmpty());

  FindControl<QComboBox>(page.get(), 1116)->setCurrentIndex(1);  // the USA
  EXPECT_EQ(grid->DayTipCount(), 1);                             // Memorial Day
  EXPECT_EQ(grid->DayTipAt(QPoint(35 + 10, 35 * 5 + 10)), QStringLiteral("Memorial Day"));

  // The grid paints today grey with a white number in the month that holds it.
  FindControl<QComboBox>(page.get(), 1029)->setCurrentIndex(1999 - 1971);
  FindControl<QToolButton>(page.get(), 1094 + 11)->click();
  const QImage shot = grid->grab().toImage();
  EXPECT_EQ(shot.pixelColor(35 * 5 + 3, 35 * 5 + 3), QColor(0x80, 0x80, 0x80));  // Friday the 31st
}

TEST_F(PagesTest, CalendarOutsideTheYearsShowsNothing) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile, 1750000000);  // 2025
  auto page = Shown<CNewMeasurePage>(fake.services);
  EXPECT_EQ(FindControl<QComboBox>(page.get(), 1029)->currentIndex(), -1);
  EXPECT_FALSE(FindControl<QToolButton>(page.get(), 1094)->isEnabled());
  EXPECT_EQ(page->Grid()->Month().cells[0].day, 0);
  FindControl<QComboBox>(page.get(), 1030)->setCurrentIndex(0);
  EXPECT_TRUE(FindControl<QToolButton>(page.get(), 1094)->isEnabled());
  EXPECT_NE(page->Grid()->Month().cells[10].day, 0);
}

TEST_F(PagesTest, CurrencyConvertsSavesOnLeavingAndTellsAZeroRate) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);
  auto page = Shown<NewCurrencyPage>(fake.services);
  auto* result = FindControl<QLineEdit>(page.get(), 1212);
  EXPECT_EQ(result->text(), "115.000000");
  EXPECT_EQ(profile.writes, 0);

  FindControl<QLineEdit>(page.get(), 1192)->setText("100");
  FindControl<QComboBox>(page.get(), 1193)->setCurrentIndex(0);
  FindControl<QComboBox>(page.get(), 1213)->setCurrentIndex(5);
  EXPECT_EQ(result->text(), "0.500000");

  // A rate deleted shows "0" at once; converting into it tells the user.
  auto* franc = FindControl<QLineEdit>(page.get(), 1188);
  franc->selectAll();
  franc->setFocus();
  QTest::keyClick(franc, Qt::Key_Backspace);
  EXPECT_EQ(franc->text(), "0");
  FindControl<QComboBox>(page.get(), 1213)->setCurrentIndex(6);
  EXPECT_EQ(result->text(), "0.000000");
  ASSERT_EQ(fake.messages.texts.size(), 1);
  EXPECT_EQ(fake.messages.texts[0], QString::fromUtf8(kBadRateMessage));

  // The user's currency: its item follows the fields and stays chosen.
  FindControl<QComboBox>(page.get(), 1213)->setCurrentIndex(8);
  FindControl<QLineEdit>(page.get(), 1214)->setText(QStringLiteral("ウォン"));
  FindControl<QLineEdit>(page.get(), 1211)->setText(QStringLiteral("韓国"));
  for (int list : {1193, 1213})
    EXPECT_EQ(FindControl<QComboBox>(page.get(), list)->itemText(8), QStringLiteral("ウォン（韓国）"));
  EXPECT_EQ(FindControl<QComboBox>(page.get(), 1213)->currentIndex(), 8);
  EXPECT_EQ(FindControl<QComboBox>(page.get(), 1193)->currentIndex(), 0);

  page->Deactivate();  // leaving the page saves
  EXPECT_EQ(profile.GetString(kCurrencySection, "French Rate", ""), "0");
  EXPECT_EQ(profile.GetString(kCurrencySection, "User Defined Country", ""), "韓国");
  EXPECT_EQ(profile.GetInt(kCurrencySection, "Dst Unit", -1), 8);
  page->OnCancel();
  EXPECT_TRUE(page->State().Records().empty());
}

}  // namespace
}  // namespace quickref
