/*
 * Reorders, drops, nests or replaces the children of parse nodes as the conversion entries of
 * their grammar lines direct. RunConversionCodes walks the tree bottom-up and looks up the line of
 * each node's rule label; the line's entries are then applied in order, either to the node itself
 * or to an inserted node found below it. ApplyConversionCode does the actual relinking from a
 * record of the fixed table, taking new nodes from the pool and giving dropped ones back. Targets
 * are recognised by the inserted flag, so the grammar fill has to run before entries that name a
 * target.
 */
#include "engine/transfer/rules/conversion_codes.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/rules/tree_matcher.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

constexpr std::uint16_t kInserted = 0x04;  // node flag of nodes the grammar fill inserted
constexpr std::size_t kMaxTakenTargets = 10;

// Items are one-based child positions in their new order, and a position not listed is dropped.
// With ORDER(5, 3, 2, 3, 1) the children A B C become B C A; with ORDER(21, 3, 3, 2) they become C
// B and A is freed.
#define ORDER(code, terms, ...)                          \
  ConversionCode {                                       \
    code, terms, false, false, 0, 0, "", { __VA_ARGS__ } \
  }

const ConversionCode kCodes[] = {
    // 2 terms
    ORDER(1, 2, 2, 1),
    ORDER(19, 2, 1, 2),
    ORDER(30, 2, 1),
    ORDER(35, 2, 2),
    // 3 terms
    ORDER(2, 3, 1, 3, 2),
    ORDER(3, 3, 3, 2, 1),
    ORDER(4, 3, 3, 1, 2),
    ORDER(5, 3, 2, 3, 1),
    ORDER(10, 3, 2, 1, 3),
    ORDER(21, 3, 3, 2),
    ORDER(29, 3, 1, 2),
    ORDER(31, 3, 1, 3),
    ORDER(39, 3, 1),
    ORDER(90, 3, 2, 3),
    ORDER(92, 3, 3, 1),
    ORDER(108, 3, 2, 1),
    ORDER(109, 3, 2),
    ORDER(193, 3, 1, 2, 3),
    // 4 terms
    ORDER(6, 4, 1, 2, 4, 3),
    ORDER(7, 4, 4, 3, 2, 1),
    ORDER(9, 4, 4, 2, 3, 1),
    ORDER(11, 4, 3, 2, 4, 1),
    ORDER(12, 4, 4, 1, 2, 3),
    ORDER(13, 4, 2, 3, 4, 1),
    ORDER(14, 4, 3, 4, 2, 1),
    ORDER(16, 4, 3, 2, 1, 4),
    ORDER(20, 4, 1, 4, 3),
    ORDER(23, 4, 4, 1, 3),
    ORDER(26, 4, 4, 3, 2),
    ORDER(27, 4, 3, 1),
    ORDER(28, 4, 1, 3, 4, 2),
    ORDER(32, 4, 1, 2, 4),
    ORDER(33, 4, 1, 4),
    ORDER(36, 4, 1, 3, 4),
    ORDER(37, 4, 4, 2, 3),
    ORDER(85, 4, 2, 4, 3, 1),
    ORDER(86, 4, 1, 3, 4),
    ORDER(87, 4, 2, 1, 3, 4),
    ORDER(88, 4, 3, 1, 4, 2),
    ORDER(91, 4, 4, 2),
    ORDER(94, 4, 2, 4),
    ORDER(96, 4, 4, 3, 1),
    ORDER(97, 4, 2, 3, 4),
    ORDER(100, 4, 3, 2, 4),
    ORDER(101, 4, 1, 4, 2),
    ORDER(103, 4, 2, 4, 1),
    ORDER(112, 4, 3, 2, 4, 1),
    ORDER(113, 4, 3, 4, 1),
    ORDER(115, 4, 4, 1, 3, 2),
    ORDER(116, 4, 2, 4, 1, 3),
    ORDER(117, 4, 1, 3, 2, 4),
    ORDER(121, 4, 4, 2, 1),
    ORDER(126, 4, 3, 1, 4),
    ORDER(127, 4, 4, 1, 2),
    // 5 terms
    ORDER(15, 5, 3, 5, 4, 2, 1),
    ORDER(17, 5, 4, 3, 2, 1, 5),
    ORDER(18, 5, 5, 1, 2, 3, 4),
    ORDER(22, 5, 5, 2, 4, 1),
    ORDER(24, 5, 5, 1, 3),
    ORDER(25, 5, 1, 5, 3),
    ORDER(34, 5, 1, 3, 5),
    ORDER(38, 5, 5, 1, 2, 4),
    ORDER(89, 5, 3, 1, 4, 5, 2),
    ORDER(95, 5, 2, 5),
    ORDER(98, 5, 1, 4, 5),
    ORDER(99, 5, 5, 4, 2, 3),
    ORDER(104, 5, 1, 2, 3, 5),
    ORDER(105, 5, 1, 5, 4, 3),
    ORDER(107, 5, 1, 2, 4, 5),
    ORDER(110, 5, 5, 3, 4, 2, 1),
    ORDER(111, 5, 5, 3, 2, 4, 1),
    ORDER(114, 5, 4, 5, 2, 1, 3),
    ORDER(124, 5, 5, 4, 2, 1),
    ORDER(125, 5, 4, 2, 5, 1),
    // the other nine
    ConversionCode{900, 99, false, false, 0, 0, "", {1, 2}},
    ConversionCode{41, 3, false, false, 1, 0, "", {1, 2, 3}},
    ConversionCode{60, 1, true, true, 1, 0, "Nom_ga", {1, -1}},
    ConversionCode{61, 1, true, true, 1, 0, "Nom_ha", {1, -1}},
    ConversionCode{62, 1, true, true, 1, 0, "Nom", {1, -1}},
    ConversionCode{64, 2, true, true, 1, 1, "Nom_ga", {1, 2, -1}},
    ConversionCode{65, 2, true, true, 1, 1, "Nom_ha", {1, 2, -1}},
    ConversionCode{66, 1, true, true, 1, 0, "Hodo", {1, -1}},
    ConversionCode{67, 1, true, true, 1, 0, "Dat_ni", {1, -1}},
};
#undef ORDER

// Guards lastProblem, which is shared by all callers in the process and keeps only the latest
// message.
std::mutex problemMutex;
std::string lastProblem;

void Problem(std::string text) {
  const std::lock_guard lock(problemMutex);
  lastProblem = std::move(text);
}

// Searches depth-first, a node before its children, and returns the first inserted node with the
// target code that is not yet in taken. A node without the inserted flag is passed over together
// with everything below it. Because taken lasts for one line, two entries with the same target
// reach two different nodes.
ParseNode* FindTarget(ParseNode* first, std::uint16_t target, std::vector<ParseNode*>& taken, int depth = 0) {
  if (depth > kMaxMatchDepth) throw HitLimitException();
  for (ParseNode* n = first; n; n = n->next) {
    if (!(n->flags & kInserted)) continue;
    if (n->grammarCode == target && std::find(taken.begin(), taken.end(), n) == taken.end()) {
      if (taken.size() < kMaxTakenTargets) taken.push_back(n);
      return n;
    }
    if (ParseNode* found = FindTarget(n->firstChild, target, taken, depth + 1)) return found;
  }
  return nullptr;
}

// Mode 0 runs the entries up to the first separator, mode 1 those after it; a line without a
// separator therefore does nothing in mode 1. Further separators are skipped in mode 1. A code
// that fails on its node does not stop the entries after it.
void ApplyLine(ParseNode& node, const GrammarLineConversions& line, int mode,
               const TransferSentence& sentence, ParseNodePool& pool) {
  std::vector<ParseNode*> taken;
  bool passed = false;
  for (const ConversionEntry& entry : line.entries) {
    if (entry.code == kConversionSeparator) {
      if (mode == 0) return;
      passed = true;
      continue;
    }
    if (mode == 1 && !passed) continue;
    if (entry.target == 0) {
      ApplyConversionCode(node, entry.code, sentence, line.lineNumber, pool);
      continue;
    }
    ParseNode* target = FindTarget(node.firstChild, entry.target, taken);
    // A missing target ends the line: the remaining entries are not tried.
    if (!target) return;
    ApplyConversionCode(*target, entry.code, sentence, line.lineNumber, pool);
  }
}

// Children are converted before their parent, so a parent's code moves subtrees that are already
// finished. A code relinks only what lies below its node, which keeps n->next usable after
// ApplyLine. Depth counts levels, not siblings.
void RunAt(ParseNode* first, int mode, const GrammarLineSource& lines, const TransferSentence& sentence,
           ParseNodePool& pool, int depth) {
  if (depth > kMaxMatchDepth) throw HitLimitException();
  for (ParseNode* n = first; n; n = n->next) {
    RunAt(n->firstChild, mode, lines, sentence, pool, depth + 1);
    if (n->ruleLabel == 0 || n->ruleLabel == 0xFFFF) continue;
    if (const GrammarLineConversions* line = lines.Line(n->ruleLabel))
      ApplyLine(*n, *line, mode, sentence, pool);
  }
}

}  // namespace

std::span<const ConversionCode> ConversionCodeTable() { return kCodes; }

const ConversionCode* FindConversionCode(std::uint16_t code) {
  for (const ConversionCode& c : kCodes)
    if (c.code == code) return &c;
  return nullptr;
}

std::string LastConversionProblem() {
  const std::lock_guard lock(problemMutex);
  return lastProblem;
}

// The child count is checked before anything is unlinked, so a false return leaves the node as it
// was. An unknown code is reported through RecordGenerationProblem, a wrong child count through
// LastConversionProblem.
bool ApplyConversionCode(ParseNode& node, std::uint16_t code, const TransferSentence& sentence,
                         std::uint16_t lineNumber, ParseNodePool& pool) {
  const ConversionCode* record = FindConversionCode(code);
  if (!record) {
    RecordGenerationProblem(
        "Unknown Conversion Code " + std::to_string(code) + " at line " + std::to_string(lineNumber),
        std::to_string(code) + ", " + std::to_string(lineNumber));
    return false;
  }
  if (record->termCount == kEnglishTextTerms) {
    // The start is the end minus the length before it, held at 0 if that would be negative:
    // spanEnd 5 and spanBefore 2 give Bracket(3, 5).
    const std::size_t first = node.spanEnd >= node.spanBefore ? node.spanEnd - node.spanBefore : 0;
    node.text = sentence.Bracket(first, node.spanEnd);
    FreeParseTree(node.firstChild, pool);
    node.firstChild = nullptr;
    return true;
  }
  std::vector<ParseNode*> terms;
  // After the loop this points to the first child beyond the record's terms, or is null. When
  // extras are allowed, that tail stays linked and is put back behind the new children.
  ParseNode* extra = node.firstChild;
  while (extra && terms.size() < record->termCount) {
    terms.push_back(extra);
    extra = extra->next;
  }
  if (terms.size() < record->termCount) {
    Problem("Data lacks enough terms for conv code " + std::to_string(code));
    return false;
  }
  if (extra && !record->allowExtra) {
    Problem("Too many data terms for conv code " + std::to_string(code));
    return false;
  }
  // The terms are cut apart first, so an old sibling link cannot survive into the new order.
  for (ParseNode* t : terms) t->next = nullptr;
  std::vector<bool> used(terms.size(), false);
  std::vector<ParseNode*> items;
  // The array is padded with zeros, so the first 0 ends the list. A position that is repeated is
  // taken once only, which keeps a node from being linked in two places.
  for (std::int16_t item : record->items) {
    if (item == 0) break;
    if (item == -1) {
      ParseNode* made = pool.NewParseNode();
      made->flags = kInserted;
      const std::string_view name = record->name;
      // A name starting with a lower-case letter becomes the new node's text; another name is
      // looked up as a grammar symbol, with code 0 if there is none.
      if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
        made->text = record->name;
      } else {
        made->grammarCode = FindGrammarSymbol(name).value_or(0);
      }
      items.push_back(made);
    } else if (item >= 1 && static_cast<std::size_t>(item) <= terms.size() && !used[item - 1]) {
      used[item - 1] = true;
      items.push_back(terms[item - 1]);
    }
  }
  // Chains the half-open range from..to, ends it with null and returns its first node, or null for
  // an empty range.
  auto link = [](const std::vector<ParseNode*>& list, std::size_t from, std::size_t to) -> ParseNode* {
    for (std::size_t i = from; i + 1 < to; ++i) list[i]->next = list[i + 1];
    if (to > from) list[to - 1]->next = nullptr;
    return to > from ? list[from] : nullptr;
  };
  std::vector<ParseNode*> children;
  if (record->innerCount == 0) {
    children = items;
  } else {
    // The items right after the head move below it, and the rest stay as children. Code 64 has the
    // items child 1, child 2 and a new Nom_ga node, with headIndex 1 and innerCount 1: the new
    // node goes under child 2, and the children are 1 and 2. Code 41 puts child 2 under child 1
    // and leaves 1 and 3.
    const std::size_t head = std::min<std::size_t>(record->headIndex, items.empty() ? 0 : items.size() - 1);
    ParseNode* headNode = items[head];
    if (record->demoteHead) DemoteNode(headNode, nullptr, pool);
    const std::size_t count =
        static_cast<std::size_t>(record->innerCount < 0 ? -record->innerCount : record->innerCount);
    const std::size_t innerEnd = std::min(items.size(), head + 1 + count);
    ParseNode* inner = link(items, head + 1, innerEnd);
    if (inner) {
      // A positive count puts the inner items after the head's existing children, a negative count
      // before them.
      if (record->innerCount > 0) {
        headNode->AppendChild(inner);
      } else {
        ParseNode* last = inner;
        while (last->next) last = last->next;
        last->next = headNode->firstChild;
        headNode->firstChild = inner;
      }
    }
    children.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head + 1));
    children.insert(children.end(), items.begin() + static_cast<std::ptrdiff_t>(innerEnd), items.end());
  }
  node.firstChild = link(children, 0, children.size());
  if (extra) {
    if (ParseNode* last = node.LastChild()) {
      last->next = extra;
    } else {
      node.firstChild = extra;
    }
  }
  // Terms that no item named are no longer linked to the tree, so they are freed here, after the
  // new list is complete.
  for (std::size_t i = 0; i < terms.size(); ++i)
    if (!used[i]) FreeParseTree(terms[i], pool);
  return true;
}

void RunConversionCodes(ParseNode* tree, int mode, const GrammarLineSource& lines,
                        const TransferSentence& sentence, ParseNodePool& pool) {
  RunAt(tree, mode, lines, sentence, pool, 0);
}

}  // namespace ej
