// The compiled grammar files made from an assembled grammar: the symbol table (FWD_IND.ROM,
// FULLWORD.ROM, scrambled) and the rule files (GROM.ROM, GROMHASH.ROM, GROMIND.ROM).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/classic-rule-asm/rule_assembler.h"

namespace classic {

struct GrammarFiles {
  std::vector<std::uint8_t> fwdInd, fullword, grom, gromHash, gromInd;
};

GrammarFiles MakeGrammarFiles(const AssembledGrammar& grammar);
// Writes the five files into the directory (ending in a separator); false with the reason.
bool SaveGrammarFiles(const GrammarFiles& files, const std::string& directory, std::string& reason);

}  // namespace classic
