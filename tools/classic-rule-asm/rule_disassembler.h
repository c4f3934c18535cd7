// The disassembler: compiled rule code back into the assembler's text, one rule after another in
// the order of their code, jumps written as labels where they land on an instruction.
#pragma once

#include <string>

#include "classic/transfer/rules/rom_files.h"
#include "classic/transfer/rules/symbol_table.h"

namespace classic {

// The text, or a text ending in a ";" line that says where decoding stopped.
std::string DisassembleRules(const RuleImage& image, SymbolTable& symbols);

}  // namespace classic
