/*
 * Passes idle turns and the end of a translation on to the central widget, looked up afresh at
 * each call, so a replaced view takes over at once.
 */
#include "editor/ej/ej_frame.h"

#include "editor/ej/ej_editor_view.h"
#include "platform/text/cp932.h"

namespace editor {

CEJFrame::CEJFrame(QWidget* parent) : CVelzaFrame(parent) {}

CEJFrame::~CEJFrame() = default;

bool CEJFrame::Create() {
  try {
    // A failed connection arrives as a thrown long; an exception of another type passes through.
    vzInitialize();
  } catch (long) {
    return false;
  }
  return true;
}

CEJEditorView* CEJFrame::ActiveEditorView() const { return qobject_cast<CEJEditorView*>(centralWidget()); }

int CEJFrame::ContinueTranslation() {
  CEJEditorView* view = ActiveEditorView();
  return view ? view->ContinueRun() : 0;
}

void CEJFrame::OnEndTranslation() {
  if (CEJEditorView* view = ActiveEditorView()) view->OnTranslationDone();
}

void CEJFrame::ShowSettings() {
  // The first page only.
  vzShowPropertyPage(this, QPoint(0, 0), platform::text::Utf8ToCp932("英和翻訳").c_str(), false);
}

}  // namespace editor
