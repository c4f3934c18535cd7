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
#include "platform/desktop/tests/test_application.h"
#include "platform/desktop/virtual/virtual_services.h"
#include "platform/registry/testing/program_test_home.h"

namespace platform::desktop {
namespace {

using testing::EnsureApplication;

TEST(InputMethod, ClosingAFieldLeavesItPlainKeysAndOpeningItGivesComposedText) {
  EnsureApplication();
  QLineEdit field;
  SetInputMethodOpen(&field, false);
  EXPECT_FALSE(IsInputMethodOpen(&field));
  EXPECT_TRUE(field.inputMethodHints() & Qt::ImhLatinOnly);
  SetInputMethodOpen(&field, true);
  EXPECT_TRUE(IsInputMethodOpen(&field));
  EXPECT_FALSE(field.inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin));
  SetInputMethodOpen(nullptr, true);  // no field, no harm
  EXPECT_FALSE(IsInputMethodOpen(nullptr));
}

TEST(QtTray, WithoutANotificationAreaTheIconIsRefusedAndTheProgramGoesOn) {
  EnsureApplication();
  QtTray tray;
  testing::MessageCatcher owner;
  // Neither the test's X server nor the offscreen platform has a notification area.
  ASSERT_FALSE(tray.Available());
  EXPECT_FALSE(tray.Add({owner.window(), 9001, 1025, ":/no-icon.svg", "Quorel操作パネル"}));
  EXPECT_FALSE(tray.Remove(owner.window(), 9001));
}

TEST(SpeechSettingsDialog, OkStoresTheSlidersAndCancelKeepsWhatWasThere) {
  EnsureApplication();
  std::string folder = platform::registry::testing::programTestHome() + "/speech-dialog";
  VirtualSpeech speech(std::make_shared<VirtualDesktop>(folder));
  ASSERT_TRUE(speech.SetSettings({.rate = 200, .pitch = 40, .volume = 90}));
  for (bool ok : {false, true}) {
    std::unique_ptr<QDialog> dialog(MakeSpeechSettingsDialog(speech));
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("読み上げの設定"));
    auto* rate = dialog->findChild<QSlider*>("rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->value(), 200);
    rate->setValue(300);
    dialog->findChild<QSlider*>("volume")->setValue(120);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    SpeechSettings expected = ok ? SpeechSettings{.rate = 300, .pitch = 40, .volume = 120}
                                 : SpeechSettings{.rate = 200, .pitch = 40, .volume = 90};
    EXPECT_EQ(speech.Settings(), expected) << (ok ? "OK" : "Cancel");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::desktop
