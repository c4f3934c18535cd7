/*
 * Holds the explicit instantiation that the header's extern template declaration relies on.
 */
#include "editor/je/re_veva_view.h"

namespace editor {

template class CMainTranslationView<CJEEditorView, Direction::kJToE>;

CREVevaView::CREVevaView(QWidget* parent) : CMainTranslationView(parent) {}

CREVevaView::~CREVevaView() = default;

}  // namespace editor
