// The check of the transplant instructions that lexicon sources carry as paraphrase second texts
// (second="..."), made with the parser the transplant pass itself uses, so that an instruction
// the engine would refuse is reported at file:line instead of being skipped at run time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/transfer/rules/rule_text.h"

namespace ej {

struct TransplantCheck {
  std::vector<RuleDiagnostic> errors;
  /// Names the instruction sets that the engine does not know (it then sets nothing, or the
  /// Japanese part of speech <<UNKNOWN>>).
  std::vector<RuleDiagnostic> warnings;
  /// How many instructions were checked.
  int checked = 0;
};

/// Checks every second="..." of a lexicon source (UTF-8 text).
TransplantCheck CheckLexiconTransplants(const std::string& file, std::string_view text);

}  // namespace ej
