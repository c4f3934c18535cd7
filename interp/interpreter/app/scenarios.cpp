/*
 * Registers named scenarios that drive the running dialog through its own commands and buttons.
 * Each one looks the dialog up when it runs and does nothing if the main window is not a
 * CTallupsDlg. The commands that open the menu and the about box are queued with a zero timer, so
 * the scenario itself returns first.
 */
#include "interp/interpreter/app/scenarios.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTimer>

#include "interp/interpreter/input_edit.h"
#include "interp/interpreter/tallups_dlg.h"
#include "platform/ui/application.h"

namespace interp {

namespace {

CTallupsDlg* Dialog() {
  return qobject_cast<CTallupsDlg*>(platform::ui::Application::Instance()->MainWindow());
}

// Types the sentence into the input and presses Translate, as the user does.
void Say(CTallupsDlg* dialog, const char* utf8) {
  dialog->Input()->setText(QString::fromUtf8(utf8));
  // click() does nothing on a disabled button; the sentence then just stays in the input.
  dialog->Button(kIdTranslate)->click();
}

// `size` is the value SizeOf takes: 1 small, 2 standard, 3 large.
void Conversation(int size) {
  CTallupsDlg* dialog = Dialog();
  if (!dialog) return;
  dialog->OnCommand(kCmdSpeak);  // Ctrl+B: the English answers are read aloud
  Say(dialog, "Where is the nearest station?");
  Say(dialog, "駅はあそこです。");
  dialog->OnCommand(33100);  // 感謝: "ご多忙中、ありがとうございます。"
  dialog->ChooseSize(size);
}

}  // namespace

void AddScenarios(platform::ui::Application& app) {
  app.AddScenario("small", [] { Conversation(1); });
  app.AddScenario("standard", [] { Conversation(2); });
  app.AddScenario("large", [] { Conversation(3); });
  app.AddScenario("phrases", [] {
    CTallupsDlg* dialog = Dialog();
    if (!dialog) return;
    QTimer::singleShot(0, dialog, [dialog] { dialog->OnCommand(kCmdQuickReference); });
    // Started before the queued command runs, so it can fire even if the menu holds up that
    // command in a loop of its own. If no menu is up by then, nothing happens.
    QTimer::singleShot(400, dialog, [] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().at(4));
        if (QMenu* sub = menu->actions().at(4)->menu())
          sub->popup(menu->geometry().topRight() + QPoint(0, 4 * 22));
      }
    });
  });
  app.AddScenario("about", [] {
    CTallupsDlg* dialog = Dialog();
    if (dialog) QTimer::singleShot(0, dialog, [dialog] { dialog->OnSysCommand(kCmdAbout); });
  });
}

}  // namespace interp
