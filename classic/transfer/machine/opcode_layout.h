// The operand layout of every opcode of the rule machine, shared by the assembler and the
// disassembler of rule code. Each layout is a string of operand kinds in code order:
//   c continuation          b byte (number)           r node register byte   l letter byte
//   s symbol (u16, or 0xFFFE and an inline name)       t tag (u16)            u raw u16
//   n node operand ("N" reg | "T" tag)                 i input operand        o output operand
//   v call value operand ("N" alone, or an input operand)                     z NUL-ended text
//   R register bytes ended by 0xFF                     B bytes ended by 0xFF
//   S symbols ended by the u16 0xFFFF                  T u16 names ended by the byte 0xFF
//   I items ended by 0xFF ("L" slot symbol, or an input operand)
//   J input operands ended by 0xFF
//   q a symbol present only when the instruction's first operand is the letter "N"
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace classic {

struct OpcodeLayout {
  std::uint8_t opcode = 0;
  std::string_view mnemonic;
  std::string_view operands;
};

// The layout of an opcode, or nothing for a byte that is no opcode.
const OpcodeLayout* FindOpcode(std::uint8_t opcode);
const OpcodeLayout* FindMnemonic(std::string_view mnemonic);

// The names of the continuation codes the assembler and disassembler write.
std::optional<std::uint8_t> ContinuationCode(std::string_view name);
std::string_view ContinuationName(std::uint8_t code);

}  // namespace classic
