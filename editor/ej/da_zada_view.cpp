/*
 * Holds the one instantiation of the main view template its header declares extern.
 */
#include "editor/ej/da_zada_view.h"

namespace editor {

template class CMainTranslationView<CEJEditorView, Direction::kEToJ>;

CDAZadaView::CDAZadaView(QWidget* parent) : CMainTranslationView(parent) {}

CDAZadaView::~CDAZadaView() = default;

}  // namespace editor
