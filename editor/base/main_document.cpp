/*
 * Sets up a document with a single empty pad and derives its file's path from the stem. Closing
 * switches the view back to the whole text before the base class closes the document.
 */
#include "editor/base/main_document.h"

#include <cstdio>

#include "editor/base/pad_file.h"
#include "editor/base/sent_editor_view.h"

namespace editor {

CMainDocument::CMainDocument(std::string stem) : stem_(std::move(stem)) {
  padCount_ = 1;
  pads_.assign(1, std::string());
}

std::string CMainDocument::PadFilePath(int index) const {
  char number[16];
  // Pads count from 0 and files from 1, so index 0 gives "01".
  std::snprintf(number, sizeof number, "%02d", index + 1);
  return UserDataFolder() + stem_ + number + ".txt";
}

void CMainDocument::OnCloseDocument() {
  if (CSentEditorView* view = GetView()) view->LeaveExtractMode();
  CTranEditorDoc::OnCloseDocument();
}

}  // namespace editor
