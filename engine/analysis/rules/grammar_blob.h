// The file form of a compiled grammar: a little-endian blob of tables behind a directory.
//
// Layout: "QGRM", u32 version, u32 table count, then per table {u32 tag, u32 offset, u32 bytes};
// tables hold fixed-size records in the layouts the analysis reads (rule rows of 42 bytes, index
// records of 14, pair entries of 4, probability rows of 20, ...). Every table of the format is
// present, possibly empty.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/rules/compiled_grammar.h"

namespace ej {

inline constexpr std::uint32_t kGrammarBlobVersion = 1;

/// A blob that is not a well-formed grammar: the message says which table and why.
class BadGrammarBlob : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Serialises a grammar.
std::vector<std::uint8_t> WriteGrammarBlob(const CompiledGrammar& grammar);

/// Reads and checks a blob: every table's size, every cross-reference (rule index to rules and
/// pair lists, rules to the pool and probability rows, constraints to their slot widths, lines
/// to elements, template nodes and conversion entries, the hierarchy's runs). Throws
/// BadGrammarBlob; never reads outside the bytes given.
CompiledGrammar ReadGrammarBlob(std::span<const std::uint8_t> bytes);

/// Words of each slot type (0 to 15).
std::uint16_t SlotTypeWords(std::uint16_t type);

}  // namespace ej
