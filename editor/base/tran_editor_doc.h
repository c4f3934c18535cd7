// The translation editor's document: the pad document as it is (the main document derives from
// it and adds its own pads and auto-save file).
#pragma once

#include "editor/base/sent_editor_doc.h"

namespace editor {

class CTranEditorDoc : public CSentEditorDoc {
 public:
  using CSentEditorDoc::CSentEditorDoc;
};

}  // namespace editor
