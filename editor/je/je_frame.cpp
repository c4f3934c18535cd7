/*
 * Brings three engine clients up as one unit: when one cannot connect, those already connected are
 * let go, so a frame ends up holding either all or nothing. A run advances in turns, with idle
 * processing asking the view to go on and the end notice reaching the same view, looked up anew
 * each time.
 */
#include "editor/je/je_frame.h"

#include "editor/je/je_editor_view.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/com_error_text.h"

namespace editor {

CJEFrame::CJEFrame(QWidget* parent) : CTirunFrameWnd(parent) {}

// Inside a destructor this virtual call reaches this class's own Destroy, even if a derived class
// overrides it.
CJEFrame::~CJEFrame() { Destroy(); }

bool CJEFrame::Create() {
  if (tzInitialize() == 0) return false;
  if (properties_.tzInitialize() == 0) {
    tzTerminate();
    return false;
  }
  if (dictionaries_.tzInitialize() == 0) {
    properties_.tzTerminate();
    tzTerminate();
    return false;
  }
  return true;
}

void CJEFrame::Destroy() {
  // Each part lets go only of what it holds, so a second call does nothing.
  dictionaries_.tzTerminate();
  properties_.tzTerminate();
  tzTerminate();
}

// Null when the central widget is missing or of another type, so callers test the result.
CJEEditorView* CJEFrame::ActiveEditorView() const { return qobject_cast<CJEEditorView*>(centralWidget()); }

int CJEFrame::ContinueTranslation() {
  CJEEditorView* view = ActiveEditorView();
  return view ? view->ContinueRun() : 0;
}

void CJEFrame::FinishTranslate() {
  if (CJEEditorView* view = ActiveEditorView()) view->OnTranslationDone();
}

void CJEFrame::ShowSettings() {
  try {
    properties_.tzShowPropertyPage(this, QPoint(0, 0), platform::text::Utf8ToCp932("和英翻訳").c_str());
  } catch (long hr) {
    // The settings client shows nothing of its own; a failure must not leave the command
    // unanswered.
    std::string text;
    shell::FormatComError(nullptr, nullptr, static_cast<platform::com::HRESULT>(hr),
                          "CJEFrame::ShowSettings()", text);
    // The text is in code page 932 and QString expects UTF-8.
    platform::ui::AfxMessageBox(QString::fromStdString(platform::text::Cp932ToUtf8(text)),
                                platform::ui::MB_OK);
  }
}

void CJEFrame::OpenUserDictionaryEditor() { dictionaries_.tzUserDictionaryEditor(); }

void CJEFrame::OpenPhraseDictionaryEditor() { dictionaries_.tzTeikeiDictionaryEditor(); }

}  // namespace editor
