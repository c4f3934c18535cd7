// Dialogs from Designer files: controls found by their ids, buttons wired to OK, Cancel and
// commands, modal and modeless.
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui_test_dialog.h"

namespace ui = platform::ui;

namespace {

// Runs a form-built dialog through modal and modeless use. The helper dialog fills control 1001 on
// initialisation, copies it back when OK is pressed and counts runs of command 3, so a test can
// read afterwards what happened while the dialog was open. DoModal blocks its caller, so clicks
// and keys are scheduled before it is called.
class SettingsDialog : public ui::Dialog {
 public:
  SettingsDialog() {
    form_.setupUi(this);
    WireControls();
    Commands().OnCommand(3, [this] { ++settingsClicks; });
  }
  bool OnInitDialog() override {
    ui::SetControlText(this, 1001, "初期値");
    return allowInit;
  }
  // The text is copied before the base class handles OK, so entered holds what the field showed
  // when the button was pressed.
  void OnOK() override {
    entered = ui::ControlText(this, 1001);
    ui::Dialog::OnOK();
  }
  Ui::TestDialog form_;
  QString entered;
  int settingsClicks = 0;
  bool allowInit = true;
};

// The step runs only when an event loop turns, which in these tests is the loop inside DoModal.
void Later(std::function<void()> step) { QTimer::singleShot(50, step); }

TEST(Dialog, ControlsAreFoundByIdAndButtonsRunTheirHandlers) {
  SettingsDialog d;
  EXPECT_EQ(d.Control(1001), d.form_.name);
  EXPECT_EQ(d.ControlAs<QCheckBox>(1009), d.form_.resident);
  EXPECT_EQ(d.ControlAs<QLineEdit>(1009), nullptr) << "the wrong type is no control";
  EXPECT_EQ(d.Control(4242), nullptr);
  EXPECT_EQ(ui::ControlIdOf(d.form_.ok), ui::IDOK);
  EXPECT_EQ(ui::ControlText(&d, 1009), "常駐させる(&R)");

  Later([&] {
    d.form_.settings->click();
    d.form_.name->setText("変えた");
    d.form_.ok->click();
  });
  EXPECT_EQ(d.DoModal(), ui::IDOK);
  EXPECT_EQ(d.settingsClicks, 1);
  EXPECT_EQ(d.entered, "変えた");

  // Escape is the cancel button; an init that refuses does not show the dialog.
  Later([&] { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(d.DoModal(), ui::IDCANCEL);
  // OnInitDialog now returns false, so DoModal must come back by itself: no step is scheduled that
  // could close the dialog.
  d.allowInit = false;
  EXPECT_EQ(d.DoModal(), ui::IDCANCEL);
  EXPECT_FALSE(d.isVisible());
}

TEST(Dialog, AModelessDialogStaysOpenAndEndsWithItsCode) {
  SettingsDialog d;
  int finished = -1;
  QObject::connect(&d, &QDialog::finished, [&](int code) { finished = code; });
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(ui::ControlText(&d, 1001), "初期値");
  d.form_.cancel->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(finished, ui::IDCANCEL);
  EXPECT_NE(d.GetSafeHwnd(), platform::win::HWND_NULL);
}

}  // namespace
