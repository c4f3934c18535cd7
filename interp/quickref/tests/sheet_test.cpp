// The sheet and the application object under offscreen Qt: what a user sees across starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "interp/common/dib_static.h"
#include "interp/quickref/calendar_grid.h"
#include "interp/quickref/calendar_page.h"
#include "interp/quickref/control_ids.h"
#include "interp/quickref/converter.h"
#include "interp/quickref/currency_state.h"
#include "interp/quickref/registry_profile.h"
#include "interp/quickref/sheet_settings.h"
#include "interp/quickref/tallkit.h"
#include "interp/quickref/tallkit_app.h"
#include "interp/quickref/tests/fake_services.h"
#include "interp/quickref/tests/memory_profile.h"
#include "interp/quickref/tests/zone_scope.h"
#include "interp/quickref/world_clock_state.h"
#include "interp/quickref/world_time_page.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"

namespace quickref {
namespace {

namespace reg = platform::registry;

// Tests whole starts of the program. Those that need stored values to outlast a start share one
// profile between several Run objects, and each Run must end before its saved settings are read.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registry::testing::programTestHome();
    // Every test starts as a first run: nothing stored under the program's title.
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER,
                       platform::text::Utf8ToCp932("Software\\Quorel\\ワールド早見表").c_str());
  }

  // One start of the program as a user makes it (no switches), and its end.
  struct Run {
    // Keeps the outcome in started because gtest's ASSERT macros cannot be used in a constructor;
    // the tests check it themselves.
    explicit Run(const PageServices& services) : app(services) {
      int code = 0;
      started = app.InitInstance({}, &code) == CTallkitApp::Start::kRun;
    }
    // Ends the start in the order the program needs: close the sheet, let pending events run, then
    // leave the application. The sheet is already null when a test has closed it itself.
    ~Run() {
      if (app.Sheet()) app.Sheet()->close();
      QApplication::processEvents();
      app.ExitInstance();
    }
    CTallkitApp app;
    bool started = false;
  };
};

TEST_F(SheetTest, KeepsItsPageAndPlaceAcrossTwoStarts) {
  // This test goes through the real registry profile, so the place has to survive being stored
  // there and loaded again.
  RegistryProfile profile(kProgramTitle);
  testing::FakeServices fake(profile);
  {
    // The braces end the first start, including ExitInstance, before the stored placement is read
    // below.
    Run first(fake.services);
    ASSERT_TRUE(first.started);
    CConverter* sheet = first.app.Sheet();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("ワールド早見表"));
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    sheet->SetActivePage(2);
    sheet->move(140, 75);
    sheet->close();
    // Events are run after close() and before the sheet is expected to be gone and user control
    // given up.
    QApplication::processEvents();
    EXPECT_EQ(first.app.Sheet(), nullptr);
    EXPECT_FALSE(first.app.UnderUserControl());
  }
  const SheetPlacement stored = LoadSheetPlacement(profile);
  EXPECT_EQ(stored.page, 2);
  EXPECT_EQ(stored.left, 140);
  EXPECT_EQ(stored.top, 75);
  // The sheet's exact size is not fixed here, only that the stored rectangle is not empty.
  EXPECT_GT(stored.right, stored.left);
  EXPECT_GT(stored.bottom, stored.top);
  {
    Run second(fake.services);
    ASSERT_TRUE(second.started);
    CConverter* sheet = second.app.Sheet();
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    EXPECT_EQ(sheet->pos(), QPoint(140, 75));
    EXPECT_TRUE(sheet->Calendar()->Created());
    EXPECT_FALSE(sheet->WorldTime()->Created());  // only the page shown initialises
  }
}

TEST_F(SheetTest, WithNoStoredPlaceTheSheetIsCentred) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);
  Run run(fake.services);
  ASSERT_TRUE(run.started);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = run.app.Sheet()->frameGeometry();
  // Halving whole pixels can shift either centre slightly, so a difference of up to 2 passes.
  EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 2);
  EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 2);
  // A stored page outside the four opens the first.
  profile.WriteInt(kMainSection, "Dialog Page", 9);
  // Page indexes run from 0 to 3, so the stored 9 falls back to 0. The placement is loaded
  // directly here, without a second start.
  EXPECT_EQ(LoadSheetPlacement(profile).page, 0);
}

TEST_F(SheetTest, F1AnswersWithTheActivePagesHelp) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);
  Run run(fake.services);
  CConverter* sheet = run.app.Sheet();
  // The order must match the page indexes: clock, weights and measures, calendar, currency.
  const char* const files[] = {"VTET_WORLDCLOCK.HLP", "VTET_WEIGHTS.HLP", "VTET_CALENDAR.HLP",
                               "VTET_CURRENCY.HLP"};
  for (int page = 0; page < kPageCount; ++page) {
    sheet->SetActivePage(page);
    QTest::keyClick(sheet, Qt::Key_F1);
    // Each key press must open exactly one file, so the count is the page index plus one. The
    // check is fatal because last() needs a list that is not empty.
    ASSERT_EQ(fake.help.opened.size(), page + 1);
    EXPECT_EQ(fake.help.opened.last(), QCoreApplication::applicationDirPath() + "/" + files[page]);
  }
  EXPECT_TRUE(fake.messages.texts.isEmpty());
  // A help file that cannot be opened is told.
  fake.help.answer = false;
  sheet->OnHelp();
  EXPECT_EQ(fake.messages.texts.size(), 1);
}

TEST_F(SheetTest, ClosingWithoutShowingTheClockKeepsItsSettings) {
  testing::MemoryProfile profile;
  // Opening on page 3 means the clock page never becomes active during this start.
  profile.WriteInt(kMainSection, "Dialog Page", 3);
  profile.WriteInt(kWorldTimeSection, "Current City", 9);
  profile.WriteInt(kWorldTimeSection, "Standard City", 14);
  testing::FakeServices fake(profile);
  {
    // The start must end inside the braces, because the checks below look at what closing saved.
    Run run(fake.services);
    EXPECT_EQ(run.app.Sheet()->GetActiveIndex(), 3);
  }
  EXPECT_EQ(profile.GetInt(kWorldTimeSection, "Current City", -1), 9);
  EXPECT_EQ(profile.GetInt(kWorldTimeSection, "Standard City", -1), 14);
  // No value was stored for this entry, so getting -1 back shows that the clock page wrote
  // nothing, not merely that it wrote the same cities again.
  EXPECT_EQ(profile.GetInt(kWorldTimeSection, "Use SummerTime", -1), -1);
  // The currency page was shown and saved its rates.
  EXPECT_EQ(profile.GetString(kCurrencySection, "USA Rate", ""), "115.0");
}

TEST_F(SheetTest, TheClockComesBackOnItsCityWithItsFlagAndTicksOnlyWhileActive) {
  // Declared before any start, so the zone stays pinned until the last one has ended; the text
  // shown depends on it.
  testing::ZoneScope zone("JST-9");
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);
  {
    Run run(fake.services);
    CWorldTime* clock = run.app.Sheet()->WorldTime();
    EXPECT_TRUE(clock->TimerRunning());
    // The radio buttons are numbered 5000 plus the city's row, and Paris is row 1.
    FindControl<QRadioButton>(clock, 5000 + 1)->click();  // Paris
    FindControl<QPushButton>(clock, 1121)->click();       // summer time
    // Paris is 8 hours behind Tokyo and summer time gives one back, so the difference is -7 hours:
    // 09:05:03 in Tokyo reads 02:05:03.
    EXPECT_EQ(FindControl<QLabel>(clock, 1030)->text(),
              QStringLiteral("１９９９年 １２月３１日（金） ０２時０５分０３秒"));
    EXPECT_EQ(FindControl<QLabel>(clock, 1176)->text(), QStringLiteral("時差 ： -7 時間"));
    EXPECT_EQ(FindControl<QPushButton>(clock, 1121)->text(), QStringLiteral("標準時間 に戻す"));
    run.app.Sheet()->SetActivePage(1);
    EXPECT_FALSE(clock->TimerRunning());
  }
  Run again(fake.services);
  CConverter* sheet = again.app.Sheet();
  EXPECT_EQ(sheet->GetActiveIndex(), 1);
  // The second start opens on page 1, where the first one ended. A page sets itself up only when
  // shown, so the clock has to be activated before its controls are examined.
  sheet->SetActivePage(0);
  CWorldTime* clock = sheet->WorldTime();
  EXPECT_TRUE(FindControl<QRadioButton>(clock, 5001)->isChecked());
  EXPECT_EQ(FindControl<interp::CDibStatic>(clock, 1073)->BitmapId(), 175);  // the French flag
  EXPECT_EQ(FindControl<QLabel>(clock, 1075)->text(), QStringLiteral("パリ"));
  // After a restart the button is checked but carries this caption, unlike just after the click
  // above; the two checks hold that pair together.
  EXPECT_EQ(FindControl<QPushButton>(clock, 1121)->text(), QStringLiteral("夏時間"));
  EXPECT_TRUE(FindControl<QPushButton>(clock, 1121)->isChecked());
}

TEST_F(SheetTest, TheAppletObjectBringsTheSheetUpWhateverItIsAsked) {
  testing::MemoryProfile profile;
  testing::FakeServices fake(profile);
  // Run passes no switches, so this test drives the application object directly and has to close
  // the sheet and call ExitInstance itself.
  CTallkitApp app(fake.services);
  int code = 0;
  ASSERT_EQ(app.InitInstance(platform::ui::ParseCommandLine({"-Embedding"}), &code),
            CTallkitApp::Start::kRun);
  EXPECT_EQ(app.Sheet(), nullptr);  // started for a client: no window yet
  {
    CTallkit applet(app);
    EXPECT_EQ(applet.Command(0, "ignored"), 0);
    ASSERT_NE(app.Sheet(), nullptr);
    EXPECT_TRUE(app.Sheet()->isVisible());
    EXPECT_TRUE(app.UnderUserControl());
    app.Sheet()->showMinimized();
    // The sheet was minimized just before, so this call must restore the existing window and not
    // only report success.
    EXPECT_EQ(applet.PanelCommand(3, ""), 0);
    EXPECT_FALSE(app.Sheet()->isMinimized());
    EXPECT_EQ(applet.Show(), 0);
  }
  // The applet object is already destroyed here, and the sheet it brought up must still exist to
  // be closed.
  app.Sheet()->close();
  QApplication::processEvents();
  EXPECT_EQ(app.Sheet(), nullptr);
  app.ExitInstance();
}

}  // namespace
}  // namespace quickref
