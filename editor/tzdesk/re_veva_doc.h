// The J-to-E editor's document: its one pad is kept in "JEAuto01.txt".
#pragma once

#include "editor/base/main_document.h"

namespace editor::tzdesk {

class CREVevaDoc : public CMainDocument {
 public:
  CREVevaDoc() : CMainDocument("JEAuto") {}
};

}  // namespace editor::tzdesk
