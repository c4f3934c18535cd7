// The E-to-J editor's main view: the E-to-J editor view with the main window's behaviour.
#pragma once

#include "editor/base/main_translation_view.h"
#include "editor/ej/ej_editor_view.h"

namespace editor {

extern template class CMainTranslationView<CEJEditorView, Direction::kEToJ>;

class CDAZadaView : public CMainTranslationView<CEJEditorView, Direction::kEToJ> {
 public:
  explicit CDAZadaView(QWidget* parent = nullptr);
  ~CDAZadaView() override;
};

}  // namespace editor
