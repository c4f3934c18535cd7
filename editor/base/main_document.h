// The editor's main document: one pad, the main view's text, kept between runs in an auto-save
// file of the build ("EJAuto01.txt", J-to-E "JEAuto01.txt") in the user's data folder, so the
// two builds never share their text and a program folder the user cannot write loses nothing.
// A one-language display is left before the text is stored, so the file holds the whole text.
#pragma once

#include <string>

#include "editor/base/tran_editor_doc.h"

namespace editor {

class CMainDocument : public CTranEditorDoc {
 public:
  // `stem` names the auto-save file: "<stem><pad number, two digits>.txt".
  explicit CMainDocument(std::string stem);

  std::string PadFilePath(int index) const override;
  void OnCloseDocument() override;

 private:
  std::string stem_;
};

}  // namespace editor
