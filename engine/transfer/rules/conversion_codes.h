// The conversion codes of the grammar lines: each constituent's children put in Japanese order,
// dropped, given particle nodes, or the constituent replaced by its English words.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"
#include "engine/transfer/tree/transfer_sentence.h"

namespace ej {

/// One record of the conversion-code table.
struct ConversionCode {
  std::uint16_t code;
  std::uint16_t termCount;  // 1 to 5, or 99: the node becomes its English text
  bool allowExtra;
  bool demoteHead;
  std::int16_t innerCount;
  std::uint16_t headIndex;
  const char* name;  // what an item -1 makes: a symbol name, or a text in lower case
  std::array<std::int16_t, 21> items;
};

inline constexpr std::uint16_t kConversionSeparator = 0xFFFF;
inline constexpr std::uint16_t kEnglishTextTerms = 99;

/// The 83 records.
std::span<const ConversionCode> ConversionCodeTable();
/// The first record of a code, or null.
const ConversionCode* FindConversionCode(std::uint16_t code);

// ConversionEntry (a code and its target: 0 the node itself, else the grammar code of an
// inserted node below it) is the compiled grammar's own record.

/// What the conversion codes read of a grammar line.
struct GrammarLineConversions {
  std::uint16_t lineNumber = 0;
  std::vector<ConversionEntry> entries;
};

/// The grammar lines by rule label; the English grammar supplies them.
class GrammarLineSource {
 public:
  virtual ~GrammarLineSource() = default;
  /// The line of a label, or null.
  virtual const GrammarLineConversions* Line(std::uint16_t ruleLabel) const = 0;
};

/// Applies the entries of every node's grammar line, children first, in mode 0 (the entries
/// before the first separator) or 1 (those after it).
void RunConversionCodes(ParseNode* tree, int mode, const GrammarLineSource& lines,
                        const TransferSentence& sentence, ParseNodePool& pool = ProcessParseNodePool());

/// One code on one node; false when it changed nothing (unknown code, wrong number of children).
bool ApplyConversionCode(ParseNode& node, std::uint16_t code, const TransferSentence& sentence,
                         std::uint16_t lineNumber = 0, ParseNodePool& pool = ProcessParseNodePool());

/// The last problem the interpreter met ("Too many data terms for conv code 3", ...).
std::string LastConversionProblem();

}  // namespace ej
