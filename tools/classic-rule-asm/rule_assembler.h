// The rule assembler: a readable rule text into the compiled rule code of the transfer engine.
//
//   rule NAME            starts a rule (its code starts with one byte the machine skips)
//   label:               names the position of the next instruction (jumps are relative to the
//                        rule's code base)
//   mnemonic operands    one instruction a line; ";" starts a comment
//   bytes n ...          raw bytes
//
// Operands: continuations "next", "go" (250), "return" (251), "third" (252), "repeat" (253),
// "first" (254), "second" (255), a code number, "@label" or "@offset"; registers "r5"; bytes as
// decimal numbers; letters as one character or "#number"; symbols as bare names or quoted texts
// (\" \\ \xNN), "!name" for a name written inline; tags and variable names as symbols or
// "#number"; node operands "N r1" or "T tag"; input operands "E sym", "S ( syms )", "P r1 sym",
// "T tag sym", "V name", "W"; output operands the same but "E #n" and no "S"; lists in "( )".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

struct AssembledGrammar {
  // Symbol names by id: the engine's well-known names first, then in order of first use.
  std::vector<std::string> symbols;
  std::vector<std::uint8_t> code;
  struct Rule {
    std::string name;
    std::uint32_t offset = 0;
  };
  std::vector<Rule> rules;
};

// The grammar, or nothing with one "file:line: message" per fault in errors.
std::optional<AssembledGrammar> AssembleRules(std::string_view source, std::string_view fileName,
                                              std::vector<std::string>& errors);

}  // namespace classic
