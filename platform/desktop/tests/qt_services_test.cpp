// What the Qt services do without a desktop behind them: the input-method switch on a field and
// the tray when there is no notification area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <filesystem>

#include "platform/desktop/qt/input_method.h"
#include "platform/desktop/qt/qt_tray.h"
#include "platform/desktop/qt/speech_settings_dialog.h"
#include "platform/desktop/testing/message_catcher.h"
#include "platform/desktop/testing/x_tray_host.h"
#include "platform/desktop/tests/test_application.h"
#include "platform/desktop/virtual/virtual_services.h"
#include "platform/registry/testing/program_test_home.h"

namespace platform::desktop {
namespace {

using testing::PumpQt;

TEST(InputMethod, ClosingAFieldLeavesItPlainKeysAndOpeningItGivesComposedText) {
  QLineEdit field;
  SetInputMethodOpen(&field, false);
  EXPECT_FALSE(IsInputMethodOpen(&field));
  // Checking the hint itself as well as IsInputMethodOpen shows that the switch reaches the
  // property Qt hands to input methods.
  EXPECT_TRUE(field.inputMethodHints() & Qt::ImhLatinOnly);
  SetInputMethodOpen(&field, true);
  EXPECT_TRUE(IsInputMethodOpen(&field));
  // Neither Latin hint may stay behind, since one left over would still steer the field towards
  // plain letters.
  EXPECT_FALSE(field.inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin));
  SetInputMethodOpen(nullptr, true);  // no field, no harm
  EXPECT_FALSE(IsInputMethodOpen(nullptr));
}

TEST(QtTray, WithoutANotificationAreaTheIconIsRefusedAndTheProgramGoesOn) {
  QtTray tray;
  testing::MessageCatcher owner;
  // Neither the test's X server (once a tray host of another test has gone) nor the offscreen
  // platform has a notification area.
  ASSERT_TRUE(testing::MessageCatcher::PumpUntil([&] { return !tray.Available(); }, 5000, PumpQt));
  EXPECT_FALSE(tray.Add({owner.window(), 9001, 1025, ":/no-icon.svg", "Quorel操作パネル"}));
  // A refused Add leaves no record, so the same owner and id have nothing to remove.
  EXPECT_FALSE(tray.Remove(owner.window(), 9001));
}

TEST(QtTray, AnIconInTheNotificationAreaReportsTheMouseAsItsCallbackMessage) {
  if (std::string why = testing::X11Unavailable(); !why.empty()) GTEST_SKIP() << "no X server: " << why;
  testing::TrayHost host;
  ASSERT_TRUE(host.ok());
  QtTray tray;
  testing::MessageCatcher owner;
  ASSERT_TRUE(testing::MessageCatcher::PumpUntil([&] { return tray.Available(); }, 10000, PumpQt));
  ASSERT_TRUE(tray.Add({owner.window(), 20001, 1026, ":/no-icon.svg", "Quorelホットキー監視制御"}));
  // The test plays both the tray host and the icon's program on one thread, so each look at the
  // condition also serves the host. Without that the icon's request to dock would go unanswered.
  auto docked = [&] {
    host.Serve();
    return host.Icons().size() == 1;
  };
  ASSERT_TRUE(testing::MessageCatcher::PumpUntil(docked, 10000, PumpQt));
  // Let the icon be mapped and exposed before the mouse comes.
  testing::MessageCatcher::PumpUntil([] { return false; }, 300, PumpQt);

  // Waits for the next callback message while both sides keep running, then compares the icon id
  // in wParam and the mouse message in lParam. Successive calls therefore check the order of the
  // events too.
  auto mouse = [&](UINT expected) {
    auto call = owner.WaitFor(1026, 10000, [&] {
      host.Serve();
      PumpQt();
    });
    return call && call->wParam == 20001u && call->lParam == static_cast<platform::win::LPARAM>(expected);
  };
  // Two clicks of button 1 make four messages: down, up, a double-click in place of the second
  // down, and up again.
  ASSERT_TRUE(host.Click(host.Icons()[0], 1, 2));
  EXPECT_TRUE(mouse(WM_LBUTTONDOWN));
  EXPECT_TRUE(mouse(WM_LBUTTONUP));
  EXPECT_TRUE(mouse(WM_LBUTTONDBLCLK));
  EXPECT_TRUE(mouse(WM_LBUTTONUP));
  // The condition is never true, so this is a plain wait that keeps Qt's events flowing.
  testing::MessageCatcher::PumpUntil([] { return false; }, 600, PumpQt);  // past the double-click time
  // X numbers the right button 3.
  ASSERT_TRUE(host.Click(host.Icons()[0], 3, 1));
  EXPECT_TRUE(mouse(WM_RBUTTONDOWN));
  EXPECT_TRUE(mouse(WM_RBUTTONUP));

  ASSERT_TRUE(tray.Remove(owner.window(), 20001));
  // The host learns of the removal only when it is served, so the wait serves it on each look.
  EXPECT_TRUE(testing::MessageCatcher::PumpUntil(
      [&] {
        host.Serve();
        return host.Icons().empty();
      },
      10000, PumpQt));
}

TEST(SpeechSettingsDialog, OkStoresTheSlidersAndCancelKeepsWhatWasThere) {
  std::string folder = platform::registry::testing::programTestHome() + "/speech-dialog";
  VirtualSpeech speech(std::make_shared<VirtualDesktop>(folder));
  ASSERT_TRUE(speech.SetSettings({.rate = 200, .pitch = 40, .volume = 90}));
  // Cancel comes first because it must leave rate 200 for the second dialog to open with. With OK
  // first, the stored 300 would fail the check of the opening value.
  for (bool ok : {false, true}) {
    std::unique_ptr<QDialog> dialog(MakeSpeechSettingsDialog(speech));
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("読み上げの設定"));
    auto* rate = dialog->findChild<QSlider*>("rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->value(), 200);
    rate->setValue(300);
    dialog->findChild<QSlider*>("volume")->setValue(120);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    // The dialog is neither shown nor run with exec(); click() alone fires the button's signals.
    buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    // Pitch is never moved, so 40 in both outcomes shows that OK stores an untouched slider
    // unchanged.
    SpeechSettings expected = ok ? SpeechSettings{.rate = 300, .pitch = 40, .volume = 120}
                                 : SpeechSettings{.rate = 200, .pitch = 40, .volume = 90};
    EXPECT_EQ(speech.Settings(), expected) << (ok ? "OK" : "Cancel");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::desktop
