// The E-to-J editor's document: its one pad is kept in "EJAuto01.txt".
#pragma once

#include "editor/base/main_document.h"

namespace editor {

class CDAZadaDoc : public CMainDocument {
 public:
  CDAZadaDoc() : CMainDocument("EJAuto") {}
};

}  // namespace editor
