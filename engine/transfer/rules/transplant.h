// Word-order instructions that a dictionary paraphrase carries in its second text: each entry
// describes one of the words before the anchor word and what to do at it.
//
//   entry   := ["??" | "?"] subject [":" op [symbol | text] ["<" text ">"] [":" jp-name]]
//   subject := ":" jp-name | Name | word      a Name begins upper case, a digit or "*" (symbol);
//                                             a word lower case (headword, "_" for a blank);
//                                             "*" before or after: ends or begins with;
//                                             then "'" (the node's flag 0x01) and "{text}"
//   op      := "@" new node after | "+" demote, new node beside the copy | "=" last child | "#" itself
//
// "??" lets the entry's word come after a gap, "?" lets it repeat. Blanks between parts are
// skipped. Limits: ten entries, 31 name characters, 84 characters in braces; longer texts are
// refused whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/transfer/rules/tree_matcher.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

struct TransplantEntry {
  enum class Subject { kJapanesePos, kSymbol, kHeadword };
  int kind = 0;  // 0 single, 1 with gap, 2 repeatable
  Subject subject = Subject::kSymbol;
  std::string name;  // with its "*" marks
  bool primed = false;
  std::optional<std::string> braced;
  /// The operation character, or 0 for none.
  char operation = 0;
  std::string newSymbol;
  std::string newText;
  std::optional<std::string> angled;
  std::optional<std::string> newJapanesePos;
};

inline constexpr std::size_t kMaxTransplantEntries = 10;
inline constexpr std::size_t kMaxTransplantName = 31;
inline constexpr std::size_t kMaxTransplantBraces = 84;

/// The entries of an instruction; nothing when it breaks the syntax or a limit.
std::optional<std::vector<TransplantEntry>> ParseTransplant(std::string_view text);

/// The actor of the transplant pass (a reverse walk: the entries describe the words before the
/// anchor, the last entry the nearest).
class TransplantMatcherActor : public AnalyzeMatcherActor {
 public:
  explicit TransplantMatcherActor(ParseNodePool& pool) : pool_(pool) {}
  std::uint16_t Match(ParseNode& node, int element, MatcherState& state) override;
  void Apply(MatcherState& state) override;
  int ElementKind(int element) const override;
  int SameNodeMode(int) const override { return 0; }

 private:
  const TransplantEntry* EntryOf(int element) const;
  ParseNodePool& pool_;
  std::vector<TransplantEntry> entries_;
};

/// The transplant pass over a tree.
void RunTransplantPass(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());

}  // namespace ej
