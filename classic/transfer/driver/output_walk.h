// Builds the English sentence from the finished tree: the leaves in depth-first order, each
// leaf's E_LEX narrowed (full-width letters, digits, symbols and blanks to ASCII) and split into
// pieces at blanks, joined by one blank unless the leaf's DEL_SPACE
// joins it to its neighbour, user-dictionary words marked when asked; one word record per
// leaf.
//
// The result and the record table are bounded: the walk stops once the result passes its limit
// (the caller then reports the over-long sentence) and never keeps more records than the table
// holds, however the pieces fall.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classic/transfer/driver/output_word.h"
#include "classic/transfer/rules/property_table.h"

namespace classic {

class OutputWalk {
 public:
  static constexpr std::size_t kResultLimit = 310;
  static constexpr std::size_t kWordRecords = 155;
  static constexpr std::size_t kLongestValue = 100;
  // The first byte of a result whose output stopped on an over-long value.
  static constexpr char kOverLongWord = 1;

  OutputWalk(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols,
             std::function<void(const std::string&)> report);

  // Writes the English of the tree below root into result (Shift-JIS) and its word records,
  // the length of each being the output length after the word. Returns the result's length.
  std::size_t OutputTranslation(std::uint16_t root, bool markUserWords, std::string& result,
                                std::vector<OutputWord>& records);

 private:
  struct Spacing {
    char current = 0;
    char previous = 0;
    bool previousEndsWithDot = false;
  };
  // False when the output has to stop.
  bool OutputLeaf(std::uint16_t n, bool markUserWords, Spacing& spacing, std::string& result);
  void RecordWord(std::uint16_t n, std::size_t outputLength, std::vector<OutputWord>& records);
  // The single element of n's property, or kNoSymbol.
  std::uint16_t Element(std::uint16_t n, const char* property, bool* declared = nullptr);
  std::uint16_t Number(std::uint16_t n, const char* property);
  void ReportUndeclared(const char* property);

  TreeNodes& nodes_;
  PropertyTable& properties_;
  SymbolTable& symbols_;
  std::function<void(const std::string&)> report_;
  std::vector<std::string> reported_;
};

}  // namespace classic
