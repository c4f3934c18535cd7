/*
 * Rewrites a parse tree by trying a table of rules on it in index order. RunTreeRules gathers the
 * key codes of the tree's nodes in a TreeFeatureSet, lists the rules filed under those codes and
 * hands one actor for each rule it tries to RunMatcher. The actor's Match judges nodes, and its
 * Apply edits the tree and adds the changed nodes' codes to the same set, which can bring further
 * rules into the list. Codes are added but not removed when a node changes, so a key in the set
 * merely allows a try; the tests decide.
 */
#include "engine/transfer/rules/rule_actor.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/analysis/scoring/semantic_scoring.h"
#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/conjugation/inflection.h"
#include "engine/transfer/output/sentence_text.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/tree/reading_facts.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

// Test passes node.semantic.data() on without a length, so both sides have to agree on the slot
// count.
static_assert(kNodeSemanticSlotCount == kTreeSemanticSlotCount,
              "semantic tests read a node's slots as the analysis's");

namespace {

constexpr std::string_view kGlomSeparator = "\x81\x61";  // ∥

bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

// Reads the leading digits and stops at the first other character, so "3+" gives 3. Text without a
// leading number, or with one too large for an int, gives 0.
int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The words are views into the list, which must outlive them. Runs of spaces yield no empty words.
std::vector<std::string_view> Words(std::string_view list) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < list.size() && list[i] != ' ') ++i;
    if (i > start) words.push_back(list.substr(start, i - start));
  }
  return words;
}

// Here only a trailing star is a wildcard; "*" alone fits every name, and a leading star before
// other letters is compared literally, unlike in MatchesRulePattern.
bool NameMatches(std::string_view name, std::string_view pattern) {
  if (pattern.ends_with('*')) return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}

// Feature strings: lower-case strings compare whole; otherwise position by position.
bool FeatureMatches(std::string_view subject, std::string_view pattern) {
  if ((!subject.empty() && IsLowerAscii(subject[0])) || (!pattern.empty() && IsLowerAscii(pattern[0])))
    return subject == pattern;
  // Position by position needs equal lengths. C in the pattern accepts C, P or S, while P and S
  // accept themselves or C but not each other: "*P" fits "1C" and "1P" but not "1S".
  if (subject.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i], s = subject[i];
    if (std::strchr("&*@XYZ", p)) continue;
    if (p == 'C' && (s == 'C' || s == 'P' || s == 'S')) continue;
    if (p == 'P' && (s == 'P' || s == 'C')) continue;
    if (p == 'S' && (s == 'S' || s == 'C')) continue;
    if (p != s) return false;
  }
  return true;
}

// Gives -1 for an unknown name and the lowest index for a name that occurs twice.
std::int32_t JapanesePosOfName(std::string_view name) {
  const auto table = TargetSymbolTable();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (name == table[i]) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace

void TreeFeatureSet::AddNode(const ParseNode& node) {
  // The set is compared with its copy once the codes are asked for, not for every node added.
  if (noting_ && !changed_) {
    // Later adds keep this first snapshot until TakeNewCodes runs, so the difference covers all of
    // them together.
    before_ = bits_;
    changed_ = true;
  }
  AddNodeKeyCodes(tries_, node, bits_);
}

void TreeFeatureSet::TakeNewCodes(std::vector<std::uint16_t>& codes) {
  if (!changed_) return;
  changed_ = false;
  // Bits are never cleared from the set, so what is in bits_ and not in before_ is exactly what
  // was added. Each round takes the lowest set bit and then drops it: bit 5 of word 2 is code 2 *
  // 32 + 5 = 69.
  for (std::size_t w = 0; w < bits_.size(); ++w)
    for (std::uint32_t fresh = bits_[w] & ~before_[w]; fresh != 0; fresh &= fresh - 1)
      codes.push_back(static_cast<std::uint16_t>(w * 32 + static_cast<std::size_t>(std::countr_zero(fresh))));
}

void TreeFeatureSet::AddTree(ParseNode* tree) {
  ForEachNode(tree, [&](ParseNode& n) { AddNode(n); });
}

// The leading star is looked at first, so "*x*" asks for the literal ending "x*". KeyOfPattern and
// AnchorOf read patterns in the same order; if they differed, rules or nodes could be filtered out
// although the tests would hold.
bool MatchesRulePattern(std::string_view subject, std::string_view pattern) {
  // A text that does not end with the bytes cannot end with the characters.
  if (pattern.starts_with('*'))
    return subject.ends_with(pattern.substr(1)) && EndsWithCharacters(subject, pattern.substr(1));
  if (pattern.ends_with('*')) return subject.starts_with(pattern.substr(0, pattern.size() - 1));
  return subject == pattern;
}

int AnalyzeCodesMatcherActor::ElementKind(int element) const {
  return element < static_cast<int>(rule_.elements.size()) ? rule_.elements[element].Kind() : 0;
}

int AnalyzeCodesMatcherActor::SameNodeMode(int element) const {
  return element < static_cast<int>(rule_.elements.size()) ? rule_.elements[element].SameNodeMode() : 0;
}

// Returns 0 when a test fails, otherwise the rule's element count, whichever element was asked
// about. The tests run in the order written and stop at the first failure, which matters because
// kAncestorSet and kNoSkip leave state behind: one that stands after a failed test has no effect.
std::uint16_t AnalyzeCodesMatcherActor::Match(ParseNode& node, int element, MatcherState& state) {
  if (element >= static_cast<int>(rule_.elements.size())) return 0;
  state.skip5Skip = true;
  for (const RuleCondition& c : rule_.elements[element].conditions)
    if (!c.IsAction() && !Test(c, node, state)) return 0;
  return static_cast<std::uint16_t>(rule_.elements.size());
}

bool AnalyzeCodesMatcherActor::Test(const RuleCondition& c, ParseNode& node, MatcherState& state) {
  // The path ends with the node; its ancestors come before it.
  const std::vector<ParseNode*>& path = state.path;
  const std::size_t at = path.empty() ? 0 : path.size() - 1;
  // Ancestors reached going up while the node below is its parent's first (or last) child.
  auto edgeAncestors = [&](bool last) {
    // Nearest ancestor first. The climb ends at the first parent whose edge child is not the node
    // below: with the path S, NP, N, where N opens NP but NP is the second child of S, the result
    // is NP alone.
    std::vector<ParseNode*> found;
    for (std::size_t i = at; i > 0; --i) {
      ParseNode* parent = path[i - 1];
      const ParseNode* edge = last ? parent->LastChild() : parent->firstChild;
      if (edge != path[i]) break;
      found.push_back(parent);
    }
    return found;
  };
  auto ancestorMatches = [](const ParseNode& a, std::string_view name) {
    if (name == "*") return true;
    // A trailing prime asks for kEdgeBit0 to be set, and a name without one asks for it to be
    // clear, so "NP" and "NP'" never fit the same node.
    const bool primed = name.ends_with('\'');
    const std::string_view bare = primed ? name.substr(0, name.size() - 1) : name;
    return SymbolNameOfCode(a.grammarCode) == bare && a.HasFlag(node_flag::kEdgeBit0) == primed;
  };
  switch (c.opcode) {
    case rule_op::kSymbol:
      return MatchesRulePattern(SymbolNameOfCode(node.grammarCode), c.first);
    case rule_op::kFeature:
      return c.secondNumber < 3 && FeatureMatches(node.features[c.secondNumber], c.first);
    case rule_op::kJapanesePos:
      return MatchesRulePattern(JapanesePosNameOf(node.jpPos), c.first);
    case rule_op::kAncestors:
    case rule_op::kAncestors2: {
      // The names are looked for going upward, each from where the last was found. An ancestor
      // that does not fit may be passed over only if it has the symbol of the node below it and
      // carries kEdgeBit0. For "VP S" on the path S, VP, VP, V, the lower VP answers the first
      // name, and the upper one must carry the flag for S to be reached.
      std::size_t i = at;
      const ParseNode* below = &node;
      for (std::string_view name : Words(c.first)) {
        bool found = false;
        while (i > 0) {
          const ParseNode* ancestor = path[--i];
          if (NameMatches(SymbolNameOfCode(ancestor->grammarCode), name)) {
            found = true;
            below = ancestor;
            break;
          }
          if (ancestor->grammarCode != below->grammarCode || !ancestor->HasFlag(node_flag::kEdgeBit0))
            return false;
          below = ancestor;
        }
        if (!found) return false;
      }
      return true;
    }
    case rule_op::kText:
      // A node without text satisfies nothing but the pattern "*".
      return node.text.empty() ? c.first == "*" : MatchesRulePattern(node.text, c.first);
    case rule_op::kHeadword:
      return node.HasReading() && MatchesRulePattern(ReadingHeadword(node.reading.finePos), c.first);
    case rule_op::kBaseHeadword:
      return node.HasReading() &&
             MatchesRulePattern(ReadingHeadword(ReadingBase(node.reading.finePos)), c.first);
    case rule_op::kSemanticCode:
      return SemanticCodesMatchNode(node.semantic.data(), c.first);
    case rule_op::kFirstOf:
    case rule_op::kLastOf: {
      if (c.opcode == rule_op::kFirstOf && c.first.empty()) return state.atStart;
      for (ParseNode* a : edgeAncestors(c.opcode == rule_op::kLastOf))
        if (ancestorMatches(*a, c.first)) return true;
      return false;
    }
    case rule_op::kAncestorSet: {
      // Leaves the name and the fitting ancestors in the actor for a later kAncestorShare,
      // replacing what an earlier kAncestorSet left. The pointers are borrowed from the tree.
      remembered_ = c.first;
      rememberedAncestors_.clear();
      for (ParseNode* a : edgeAncestors(false))
        if (ancestorMatches(*a, c.first)) rememberedAncestors_.push_back(a);
      return !rememberedAncestors_.empty();
    }
    case rule_op::kAncestorShare:
      // Holds when this node closes an ancestor that the remembered node opens, so both lie at the
      // two ends of the same subtree. With nothing remembered it fails.
      for (ParseNode* a : edgeAncestors(true))
        if (ancestorMatches(*a, remembered_) &&
            std::find(rememberedAncestors_.begin(), rememberedAncestors_.end(), a) !=
                rememberedAncestors_.end())
          return true;
      return false;
    // These put no demand on the node; Apply does the register work of kKeep and kTake once the
    // rule has matched.
    case rule_op::kKeep:
    case rule_op::kTake:
    case rule_op::kTrue:
      return true;
    case rule_op::kChildCount: {
      int count = 0;
      for (const ParseNode* k = node.firstChild; k; k = k->next) ++count;
      const std::string_view arg = c.first;
      // The signs are strict: with three children "2+" holds because 3 > 2, while "3+" does not.
      if (arg.ends_with('+')) return count > Number(arg);
      if (arg.ends_with('-')) return count < Number(arg);
      return count == Number(arg);
    }
    case rule_op::kNoSkip:
      state.skip5Skip = false;
      return true;
    case 50:
    case 51:
    case 52:
      // Opcodes 50 to 52 test semantic slots 0 to 2.
      return SemanticCodesMatchSlot(node.semantic.data(), c.opcode - 50, c.first);
    default:
      return true;  // a test of an opcode outside the table holds
  }
}

// Carries out one action on a node. An opcode that tests a value in Test writes it here. Each
// change to a value that rule keys are drawn from is followed by AddNode, without which later
// rules asking for the new value could be passed over.
void AnalyzeCodesMatcherActor::Act(const RuleCondition& c, ParseNode& node) {
  switch (c.opcode) {
    case rule_op::kSymbol:
      if (c.first == "GONE") {
        FreeParseTree(node.firstChild, pool_);
        // Kept across the clearing so that the following siblings stay attached to the tree.
        ParseNode* next = node.next;
        ClearParseNode(node);
        node.next = next;
        // Dereferenced without a check: the symbol table has to contain GONE. Other names are
        // looked up first, and an unknown one leaves the node as it is.
        node.grammarCode = *FindGrammarSymbol("GONE");
        // Its keys too: a later rule that tests for GONE must not be filtered out.
        features_.AddNode(node);
      } else if (const auto code = FindGrammarSymbol(c.first)) {
        node.grammarCode = *code;
        features_.AddNode(node);
      }
      return;
    case rule_op::kFeature:
      if (c.secondNumber < 3) {
        std::string& f = node.features[c.secondNumber];
        // Pads with spaces up to the pattern's length; a longer string keeps its tail. The
        // wildcard letters leave their positions alone: "AB" under "&3X9" becomes "A3 9". No
        // AddNode follows, since feature strings give no key codes.
        if (f.size() < c.first.size()) f.resize(c.first.size(), ' ');
        for (std::size_t i = 0; i < c.first.size(); ++i)
          if (!std::strchr("&*@XYZ", c.first[i])) f[i] = c.first[i];
      }
      return;
    case rule_op::kJapanesePos:
      if (const std::int32_t pos = JapanesePosOfName(c.first); pos >= 0) {
        node.jpPos = pos;
        features_.AddNode(node);
      }
      return;
    case rule_op::kReplaceEnding:
      node.text = ReplaceEnding(node.text, c.first, c.secondText);
      features_.AddNode(node);
      return;
    case rule_op::kSetText:
      // With GLOMs not shown, the separator is not written and the node keeps the text it had.
      if (ShowGLOMs() == 0 && c.first == kGlomSeparator) return;
      node.text = c.first;
      features_.AddNode(node);
      return;
    case rule_op::kReplacePrefix:
      // With "ab" to be replaced by "x", "abc" becomes "xc". A text with another beginning stays
      // unchanged and is recorded as a problem.
      if (std::string_view(node.text).starts_with(c.first)) {
        node.text = c.secondText + node.text.substr(c.first.size());
        features_.AddNode(node);
      } else {
        RecordGenerationProblem(
            "In synthesis, word " + node.text + " should start with " + c.first + " but does not",
            node.text + ", " + c.first);
      }
      return;
    case 14:
    case 15:
    case 17:
    case 18:
    case 24:
    case 25:
    case 26:
    case 53: {
      // Mark n (1 to 6) is one form feature, bit 16 - n: 1 the -IP forms (0x8000) down to 6
      // Gerund-Co (0x0400).
      const int n = std::atoi(c.first.c_str());
      // Marks add up, since bits are only set here: n = 2 sets 1 << 14 = 0x4000. An argument that
      // is not a number reads as 0 and is ignored.
      if (n >= 1 && n <= 6) node.ruleMarks |= static_cast<std::uint16_t>(1u << (16 - n));
      return;
    }
    default:
      return;
  }
}

// Edits the tree for a full match in two passes: first every kKeep copies its subtree into a
// register, then the actions run. Copying first means that a register holds the subtree as it was
// matched, even if an action of an earlier element changes it.
void AnalyzeCodesMatcherActor::Apply(MatcherState& state) {
  auto slot = [&](const RuleCondition& c) -> ParseNode** {
    // Registers are numbered from 1; any other number gives no register, and the keep or take then
    // finds none.
    const int r = std::atoi(c.first.c_str());
    return (r >= 1 && r <= kMatcherRegisterCount) ? &state.registers[static_cast<std::size_t>(r)] : nullptr;
  };
  for (std::size_t e = 0; e < rule_.elements.size() && e < state.matched.size(); ++e) {
    ParseNode* node = state.matched[e];
    if (!node) continue;
    for (const RuleCondition& c : rule_.elements[e].conditions) {
      if (c.opcode != rule_op::kKeep || c.IsAction()) continue;
      if (ParseNode** r = slot(c)) {
        // The register owns its copy, so an earlier one is freed before it is overwritten.
        FreeParseTree(*r, pool_);
        // The node is unlinked while it is copied, so that its following siblings cannot get into
        // the copy.
        ParseNode* saved = node->next;
        node->next = nullptr;
        *r = CopyParseTree(node, pool_);
        node->next = saved;
      }
    }
  }
  for (std::size_t e = 0; e < rule_.elements.size() && e < state.matched.size(); ++e) {
    ParseNode* node = state.matched[e];
    if (!node) continue;
    ParseNode* parent = state.matchedParents[e];
    // Each action works on the node the one before it left. After an insertion that is the new
    // node, so plain actions that follow fill it in, and two kInsertAfter actions on n give n,
    // first, second. Without a parent, the first insertion ends this element's remaining actions.
    for (const RuleCondition& c : rule_.elements[e].conditions) {
      if (!c.IsAction()) continue;
      if (c.flags & (condition_flag::kInsertAfter | condition_flag::kInsertBefore)) {
        // The root stays the root: nothing is put beside it.
        if (!parent) break;
        ParseNode* fresh = nullptr;
        if (c.opcode == rule_op::kTake) {
          // Ownership passes from the register to the tree. The emptied register keeps Finish from
          // freeing the subtree, and a second take of the same register gets a new node instead.
          if (ParseNode** r = slot(c)) fresh = std::exchange(*r, nullptr);
        }
        if (!fresh) fresh = pool_.NewParseNode();
        if (c.flags & condition_flag::kInsertAfter) {
          fresh->next = node->next;
          node->next = fresh;
        } else if (ParseNode** link = matcher::LinkTo(node, parent, state.top)) {
          fresh->next = node;
          *link = fresh;
        }
        // The inserted node already has siblings linked to it, so its children and the node itself
        // are added separately. This comes before Act, which adds the codes of whatever it
        // changes.
        features_.AddTree(fresh->firstChild);
        features_.AddNode(*fresh);
        node = fresh;
      }
      Act(c, *node);
    }
  }
}

void AnalyzeCodesMatcherActor::Finish(MatcherState& state) {
  for (ParseNode*& r : state.registers) {
    FreeParseTree(r, pool_);
    r = nullptr;
  }
}

bool RuleFitsSettings(const TreeRule& rule, std::int32_t politeness, std::int32_t translationOfYou) {
  // A rule without politeness bits fits any mode. With a mode other than the three known ones,
  // current is 0 and a rule that lists any politeness is refused.
  const std::uint8_t polite = rule.flags & rule_flag::kPolitenessMask;
  if (polite) {
    const std::uint8_t current = politeness == kPolitenessDesu    ? rule_flag::kDesu
                                 : politeness == kPolitenessDa    ? rule_flag::kDa
                                 : politeness == kPolitenessDearu ? rule_flag::kDearu
                                                                  : 0;
    if ((polite & current) == 0) return false;
  }
  if ((rule.flags & rule_flag::kYouInclude) && translationOfYou != 0) return false;
  if ((rule.flags & rule_flag::kYouRemove) && translationOfYou != 1) return false;
  return true;
}

namespace {

// Codes whose names hold "NUMBER": the number rules run only on a tree with one of them.
bool IsNumberCode(std::int32_t code) {
  // Filled on the first call, so the search through the names is not repeated for each node.
  static const std::vector<bool> numbers = [] {
    std::vector<bool> n(kGrammarSymbolCount);
    for (std::size_t i = 0; i < n.size(); ++i)
      n[i] = std::string_view(SymbolNameOfCode(static_cast<std::int32_t>(i))).find("NUMBER") !=
             std::string_view::npos;
    return n;
  }();
  // Other codes are nameless.
  return code >= 0 && static_cast<std::size_t>(code) < numbers.size() &&
         numbers[static_cast<std::size_t>(code)];
}

// The rules still to be looked at in a pass, by index: a bit for each rule whose filing key the
// tree has, or that has no key.
class PendingRules {
 public:
  // Rounds up to whole words: 65 rules take two.
  explicit PendingRules(std::size_t count) : words_((count + 63) / 64), count_(count) {}
  void Add(std::uint32_t rule) { words_[rule / 64] |= std::uint64_t{1} << (rule % 64); }
  void Add(std::span<const std::uint32_t> rules) {
    for (std::uint32_t r : rules) Add(r);
  }
  // The first pending rule from `from` on, or the count.
  std::size_t Next(std::size_t from) const {
    if (from >= count_) return count_;
    std::size_t w = from / 64;
    // Masks off the rules before `from`: for 70 it starts in word 1 and drops that word's lowest 6
    // bits, rules 64 to 69.
    std::uint64_t word = words_[w] & (~std::uint64_t{0} << (from % 64));
    while (word == 0) {
      if (++w == words_.size()) return count_;
      word = words_[w];
    }
    return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
  }

 private:
  std::vector<std::uint64_t> words_;
  std::size_t count_;
};

}  // namespace

void RunTreeRules(ParseNode** tree, const RuleTable& rules, bool quickPass, ParseNodePool& pool) {
  if (!tree || !*tree) return;
  RuleIndex own;
  // A table whose stored index does not fit gets one built for this run, held in `own` because the
  // reference and the actors' anchors point into it.
  const RuleIndex& index = rules.index.Fits(rules) ? rules.index : (own = IndexRules(rules));
  bool hasNumber = false;
  // Settled once, before any rule runs: a number symbol that a rule writes during the pass does
  // not let the number rules in.
  ForEachNode(*tree, [&](ParseNode& n) { hasNumber = hasNumber || IsNumberCode(n.grammarCode); });
  TreeFeatureSet features(rules.keyTries);
  features.AddTree(*tree);
  // A rule is looked at when its filing key is in the tree by the time its turn comes; the keys
  // that the rules before it bring in put their rules in the list as they come.
  PendingRules pending(rules.size());
  pending.Add(index.keyless);
  features.ForEachCode([&](std::uint16_t code) { pending.Add(index.RulesFiledUnder(code)); });
  std::vector<std::uint16_t> newCodes;
  // Noting starts after the tree's own codes have been listed, so that only codes brought in by
  // rules are reported.
  features.NoteNewCodes();
  WalkOrder order;
  const std::int32_t politeness = GetPolitenessMode();
  const std::int32_t you = TranslationOfYou();
  // The next rule is looked up after the body has run, so rules that this one added are found.
  for (std::size_t i = pending.Next(0); i < rules.size(); i = pending.Next(i + 1)) {
    const TreeRule& rule = rules[i];
    // Leaves the loop instead of skipping one rule, so the number rules have to stand together at
    // the end of the table.
    if (!hasNumber && i >= index.firstNumberRule) break;
    if (quickPass && rule.elements.size() > 1) continue;
    bool keys = true;
    // Being listed vouches for the filing key alone; the rule's other keys may be missing from the
    // tree.
    for (std::uint16_t k : KeyCodesOf(rule)) keys = keys && features.Has(k);
    if (!keys || !RuleFitsSettings(rule, politeness, you)) continue;
    // A new actor for each rule, so ancestors remembered for one rule cannot reach the next.
    AnalyzeCodesMatcherActor actor(rule, features, pool, &index.anchors[i]);
    RunMatcher(tree, false, actor, &order);
    features.TakeNewCodes(newCodes);
    // Only rules after this one are added; the pass does not go back. If rule 10 brings in a code
    // under which rules 4 and 25 are filed, 25 gets its turn and 4 does not. A rule waiting for a
    // key other than its filing key needs no entry here, as it is checked against the set when its
    // turn comes.
    for (std::uint16_t code : newCodes)
      for (std::uint32_t r : index.RulesFiledUnder(code))
        if (r > i) pending.Add(r);
    newCodes.clear();
  }
}

}  // namespace ej
