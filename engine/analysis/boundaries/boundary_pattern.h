// The word patterns that recognise phrase boundaries in long sentences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ej {

/// A row as written in a table: its text, flags and cut offset.
struct BoundaryPatternRow {
  const char* text;
  std::uint16_t flags;
  std::uint16_t cutOffset;
};

/// A row cut into its tokens.
struct BoundaryPattern {
  static constexpr std::uint16_t kMain = 0;
  static constexpr std::uint16_t kBefore = 2;  // a condition on the words before the main match
  static constexpr std::uint16_t kAfter = 4;   // a condition on the words after it
  static constexpr std::size_t kMaxText = 31;
  static constexpr std::size_t kMaxTokens = 6;

  std::string text;
  std::uint16_t flags = kMain;
  std::uint16_t value = 0;  // added to the position of the boundary the row finds
  std::uint16_t cutOffset = 0;
  std::vector<std::string> tokens;
};

/// The written rows of the main table.
const std::vector<BoundaryPatternRow>& MainBoundaryTableRows();

/// Cuts a written table into tokens. Throws std::logic_error on a row that breaks the table's
/// shape (text too long, too many tokens, a main row's cut offset outside 1-5, a condition row
/// with an offset or before any main row).
std::vector<BoundaryPattern> CutBoundaryTable(const std::vector<BoundaryPatternRow>& rows);

/// Cuts the tables once per process; later calls do nothing.
void BuildBoundaryPatterns();

/// The main table, cut (building it on first use).
const std::vector<BoundaryPattern>& MainBoundaryPatterns();

}  // namespace ej
