#include "interp/interpreter/app/self_test.h"

#include <QAbstractButton>
#include <cstdio>

#include "interp/interpreter/input_edit.h"
#include "interp/interpreter/tallups_dlg.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"

namespace interp {

int RunSelfTest() {
  // No E-to-J engine is registered in the self-test's home: its client's box and the dialog's
  // are answered, and the save prompt with No (a file dialog would be cancelled).
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedCommonDialogs dialogs;
  for (int answer : {platform::ui::IDOK, platform::ui::IDOK, platform::ui::IDNO}) boxes.Answer(answer);
  int failures = 0;
  auto check = [&failures](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "vtinterp self-test: %s\n", what);
      ++failures;
    }
  };
  {
    CTallupsDlg dialog;
    check(dialog.Create(), "the dialog did not start");
    check(dialog.isVisible(), "the dialog is not shown");
    dialog.OnCommand(32805);  // "私もです。【肯定の時】"
    check(dialog.Log()->Text().Text().rfind(platform::text::Utf8ToCp932("Me too.\r\n【私もです。】"), 0) == 0,
          "the phrase is not on top of the log");
    for (int size : {2, 3, 1}) {
      dialog.ChooseSize(size);
      check(dialog.height() == SizeOf(size).clientHeight, "a size was not applied");
    }
    check(!dialog.Button(kIdTranslate)->isEnabled(), "translation is offered without engines");
    dialog.close();
    check(boxes.Boxes().size() == 3 && boxes.Boxes().back().text == QString::fromUtf8("ログを保存しますか？"),
          "the start's boxes and the save prompt were not as expected");
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace interp
