/*
 * Drives the real sheet through two starts against a temporary home folder. The first run operates
 * the controls by id on each page, then moves and closes the sheet; the second checks that the
 * same profile brings back the position and page. Both share one services record, whose message
 * and help objects are stand-alone substitutes that record instead of opening windows. The steps
 * are order-dependent, because the second run expects what the first one left behind.
 */
#include "interp/quickref/app/self_test.h"

#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <string>

#include "interp/quickref/calendar_grid.h"
#include "interp/quickref/calendar_page.h"
#include "interp/quickref/control_ids.h"
#include "interp/quickref/converter.h"
#include "interp/quickref/help_window.h"
#include "interp/quickref/registry_profile.h"
#include "interp/quickref/sheet_settings.h"
#include "interp/quickref/tallkit_app.h"

namespace quickref {
namespace {

class CollectedMessages : public MessageBoxes {
 public:
  void Warn(QWidget*, const QString& text) override { texts << text; }
  QStringList texts;
};

class NoHelp : public HelpViewer {
 public:
  // Records the path even when no page is found for it, so a test can see what was asked for; the
  // result still tells whether a page exists.
  bool Open(const QString& path, QWidget*) override {
    opened = path;
    return !HtmlHelp::PageFor(path).isEmpty();
  }
  QString opened;
};

// Hands the result back so that callers can accumulate it with &=, letting later steps run and
// report after one has failed.
bool Check(bool ok, const char* step) {
  if (!ok) std::fprintf(stderr, "vtquickref self-test: %s failed\n", step);
  return ok;
}

bool FirstRun(const PageServices& services, NoHelp& help) {
  CTallkitApp app(services);
  int code = 0;
  if (!Check(app.InitInstance({}, &code) == CTallkitApp::Start::kRun, "start")) return false;
  CConverter* sheet = app.Sheet();
  bool ok = Check(sheet && sheet->isVisible(), "sheet shown");

  // World clock: London, nine hours behind Tokyo.
  sheet->SetActivePage(0);
  FindControl<QRadioButton>(sheet, 5000)->click();
  ok &= Check(
      FindControl<QWidget>(sheet, 1176)->property("text").toString() == QStringLiteral("時差 ： -9 時間"),
      "world clock difference");
  // Measures: one mile is 1.609344 km.
  sheet->SetActivePage(1);
  FindControl<QComboBox>(sheet, 1015)->setCurrentIndex(3);
  FindControl<QComboBox>(sheet, 1017)->setCurrentIndex(3);
  FindControl<QLineEdit>(sheet, 1020)->setText(QStringLiteral("1"));
  FindControl<QPushButton>(sheet, 1022)->click();
  ok &= Check(FindControl<QLineEdit>(sheet, 1021)->text() == QStringLiteral("1.609344"), "mile to kilometre");
  // Calendar: May 1999 with its three holidays.
  sheet->SetActivePage(2);
  // List indexes count from 1971, so 1999 is entry 28.
  FindControl<QComboBox>(sheet, 1029)->setCurrentIndex(1999 - 1971);
  // Month buttons have consecutive ids from 1094 in zero-based month order, which makes 1098 May.
  FindControl<QToolButton>(sheet, 1094 + 4)->click();
  ok &= Check(sheet->Calendar()->Grid()->DayTipCount() == 3, "May 1999 holidays");
  // Currency: one US dollar at the shipped rate.
  sheet->SetActivePage(3);
  ok &= Check(FindControl<QLineEdit>(sheet, 1212)->text() == QStringLiteral("115.000000"), "dollar to yen");
  // Help of the calendar page.
  sheet->SetActivePage(2);
  sheet->OnHelp();
  ok &= Check(help.opened.endsWith(QStringLiteral("/VTET_CALENDAR.HLP")), "calendar help");

  sheet->move(120, 90);
  sheet->close();
  // The event loop is not running yet, so events left pending by the close are delivered by hand
  // before checking that the sheet is gone.
  QApplication::processEvents();
  ok &= Check(app.Sheet() == nullptr && !app.UnderUserControl(), "close");
  app.ExitInstance();
  return ok;
}

bool SecondRun(const PageServices& services) {
  // Read before the second start, so the values can only come from the first run's close.
  const SheetPlacement stored = LoadSheetPlacement(*services.profile);
  bool ok = Check(stored.left == 120 && stored.top == 90 && stored.page == 2, "stored place");
  CTallkitApp app(services);
  int code = 0;
  if (!Check(app.InitInstance({}, &code) == CTallkitApp::Start::kRun, "second start")) return false;
  ok &= Check(app.Sheet()->GetActiveIndex() == 2, "page kept");
  ok &= Check(app.Sheet()->pos() == QPoint(120, 90), "place kept");
  ok &= Check(FindControl<QLineEdit>(app.Sheet(), 1212) != nullptr, "currency page");
  app.Sheet()->close();
  QApplication::processEvents();
  app.ExitInstance();
  return ok;
}

}  // namespace

SelfTestHome::SelfTestHome() {
  std::string home = "/tmp/quorel-vtquickref-selftest-XXXXXX";
  // mkdtemp overwrites the trailing X characters in place, so it needs the string's writable
  // buffer. On failure home_ stays empty, and Made() reports that.
  if (!mkdtemp(home.data())) {
    std::perror("vtquickref self-test");
    return;
  }
  home_ = home;
  setenv("QUOREL_HOME", home.c_str(), 1);
  setenv("QUOREL_RUNTIME_DIR", (home + "/run").c_str(), 1);
}

SelfTestHome::~SelfTestHome() {
  // Without a folder of its own there is nothing to remove, and the path must not be passed on
  // empty.
  if (home_.empty()) return;
  std::error_code ignored;
  // The error_code form reports failure without a filesystem exception, which must not leave a
  // destructor.
  std::filesystem::remove_all(home_, ignored);
}

int RunSelfTest() {
  RegistryProfile profile(kProgramTitle);
  CollectedMessages messages;
  NoHelp help;
  PageServices services;
  services.profile = &profile;
  services.messages = &messages;
  services.help = &help;
  // The short circuit is needed: the second run relies on the placement stored by a complete first
  // run.
  const bool ok = FirstRun(services, help) && SecondRun(services);
  if (ok) std::printf("vtquickref self-test: ok\n");
  return ok ? 0 : 1;
}

}  // namespace quickref
