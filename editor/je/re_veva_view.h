// The J-to-E editor's main view: the J-to-E editor view with the main window's behaviour.
#pragma once

#include "editor/base/main_translation_view.h"
#include "editor/je/je_editor_view.h"

namespace editor {

extern template class CMainTranslationView<CJEEditorView, Direction::kJToE>;

class CREVevaView : public CMainTranslationView<CJEEditorView, Direction::kJToE> {
 public:
  explicit CREVevaView(QWidget* parent = nullptr);
  ~CREVevaView() override;
};

}  // namespace editor
