/*
 * Scores how well the semantic classes and literal words of a node's children fit together, and
 * fills the node's own semantic slots on the way. SelresComponent zeroes the shared sums, then
 * either copies a reading's dictionary frame into the node or interprets the semantic operations
 * of the node's rule. Those operations compare child slots through SlotAgreement and SlotUnify,
 * which both rest on BestPair, the search for the best-scoring common ancestor of two code lists.
 * NselresComponent and DistComponent only hand out sums left by that run, so SelresComponent must
 * run first for the same node. The code and text tests use none of these sums.
 */
#include "engine/analysis/scoring/semantic_scoring.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/analysis/features/feature_vector.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace ej {
namespace {

// BestPair answers this when two slots share no usable ancestor. Callers compare with the limit
// below, which lies far under any real pair score, instead of testing floats for equality.
constexpr float kNoPair = -1e30f;
constexpr float kNoPairLimit = -1e29f;
// The idiom classes, in the order a slot's first idiom is looked for.
constexpr std::int16_t kIdiomClasses[] = {432, 433, 434, 435, 436, 437, 438, 439, 440, 442, 443, 444};

// Working state of one node's scoring. The three sums are zeroed by SelresComponent, but scratch
// lives on until an operation overwrites it.
struct Accumulators {
  float agreement = 0.0f;  // "selres"
  float carried = 0.0f;    // "nselres"
  float distance = 0.0f;   // "dist"
  SemanticSlot scratch;
  // Set by SlotUnify before its BestPair call: 0.005 when both slots are roles, otherwise 0.05.
  float factor = 0.05f;  // K of the unification pair function
  // This and level describe the code of X that BestPair is working on; PairA reads them because
  // the pair function's signature has no room for them.
  int currentCode = 0;
  float level = 0.0f;
  // BestPair only ever sets this, so whoever wants to read it must clear it before the call.
  bool anyWasSpecial = false;
};
// One set for the whole process, so nodes have to be scored one after another, with the three
// components of a node not interleaved with another's.
Accumulators& Values() {
  static Accumulators values;
  return values;
}

bool HasNoun(const SemanticSlot& s) { return (s.flags & SemanticSlot::kNounFlag) != 0; }
bool HasRole(const SemanticSlot& s) { return (s.flags & SemanticSlot::kRoleFlag) != 0; }
bool HasCopy(const SemanticSlot& s) { return (s.flags & SemanticSlot::kCarriedFlag) != 0; }

// The ancestor run of a class (itself included), sorted by class number; empty for none.
std::pair<const SemanticAncestor*, const SemanticAncestor*> AncestorsOf(int code) {
  const CompiledGrammar& g = CurrentGrammar();
  // Zero, negative and out-of-range codes get the empty run, so callers can pass slot codes
  // unchecked.
  if (code <= 0 || static_cast<std::size_t>(code) >= g.classes.size()) return {nullptr, nullptr};
  const SemanticClassRecord& r = g.classes[code];
  const std::size_t first = r.firstAncestor, end = first + r.ancestorCount;
  if (end > g.ancestors.size() || first >= end) return {nullptr, nullptr};
  return {g.ancestors.data() + first, g.ancestors.data() + end};
}

float LevelOf(int code) {
  const CompiledGrammar& g = CurrentGrammar();
  if (code <= 0 || static_cast<std::size_t>(code) >= g.classes.size()) return 0.0f;
  const std::uint16_t index = g.classes[code].levelIndex;
  return index < g.levelValues.size() ? static_cast<float>(g.levelValues[index]) : 0.0f;
}

// True for the class itself too when its run lists it. An ancestor entry with a non-zero exclusion
// does not count, here as in BestPair.
bool ClassHasAncestor(int code, int ancestor) {
  auto [begin, end] = AncestorsOf(code);
  for (const SemanticAncestor* a = begin; a != end; ++a)
    if (a->classNumber == ancestor && a->exclusion == 0) return true;
  return false;
}

// Compares the slot's own codes only; ancestors are left out, unlike in SlotHasCode.
bool HasCodeDirectly(const SemanticSlot& s, int code) {
  for (int i = 0; i < s.CodeCount(); ++i)
    if (s.Code(i) == code) return true;
  return false;
}

bool NameBegins(int code, std::string_view prefix) {
  return code > 0 && SemanticClassName(code).substr(0, prefix.size()) == prefix;
}

using PairFunction = float (*)(float a, int e, float c);

float PairA(float a, int e, float c) { return PairScoreA(a, e, c, Values().currentCode, Values().level); }
// For example, weights 40 and 30 give 30 x 0.05 = 1.5, but only 0.15 between two roles.
float PairB(float a, int, float c) { return std::min(a, c) * Values().factor; }

// The best pair score of X's codes against Y's over their common ancestors; the winning ancestor
// in `bestCode`.
float BestPair(const SemanticSlot& x, const SemanticSlot& y, PairFunction pair, int* bestCode = nullptr) {
  Accumulators& v = Values();
  float best = kNoPair;
  for (int i = 0; i < x.CodeCount(); ++i) {
    const int t = x.Code(i);
    v.currentCode = t;
    v.level = LevelOf(t);
    auto [tBegin, tEnd] = AncestorsOf(t);
    const CompiledGrammar& g = CurrentGrammar();
    // A non-empty run proves that t is a valid index into the classes.
    if (tBegin != tEnd && t != sem::kDospeak && !(g.classes[t].flags & 0x01)) v.anyWasSpecial = true;
    for (int j = 0; j < y.CodeCount(); ++j) {
      auto [uBegin, uEnd] = AncestorsOf(y.Code(j));
      // Both runs are sorted by class number: walk them together.
      const SemanticAncestor* p = tBegin;
      const SemanticAncestor* q = uBegin;
      while (p != tEnd && q != uEnd) {
        if (p->classNumber < q->classNumber) {
          ++p;
        } else if (q->classNumber < p->classNumber) {
          ++q;
        } else {
          if (p->exclusion == 0 && q->exclusion == 0) {
            const float score = pair(p->weight, p->classNumber, q->weight);
            // The strict comparison keeps the first ancestor found among equal scores, so the
            // order of codes in the slots decides ties for bestCode.
            if (score > best) {
              best = score;
              if (bestCode) *bestCode = p->classNumber;
            }
          }
          ++p;
          ++q;
        }
      }
    }
  }
  return best;
}

bool SameLiteral(std::string_view a, const SemanticSlot& s, int i) { return !a.empty() && s.Literal(i) == a; }

// Clears the field first, so text must not be a view into that same literal. Longer text is cut at
// kLiteralSize bytes.
void SetLiteral(SemanticSlot& s, int i, std::string_view text) {
  std::memset(s.literals[i], 0, SemanticSlot::kLiteralSize);
  std::memcpy(s.literals[i], text.data(), std::min(text.size(), SemanticSlot::kLiteralSize));
}

// Appends unless the code is present or the slot is full, in which case the code is dropped. The
// zero written after the last code keeps leftovers from being read as part of the list.
void AddCodeOnce(SemanticSlot& s, int& count, int code) {
  if (count >= SemanticSlot::kCodeCount) return;
  for (int i = 0; i < count; ++i)
    if (s.Code(i) == code) return;
  s.SetCode(count++, static_cast<std::int16_t>(code));
  if (count < SemanticSlot::kCodeCount) s.SetCode(count, 0);
}

int FirstIdiom(const SemanticSlot& s) {
  for (std::int16_t idiom : kIdiomClasses)
    if (HasCodeDirectly(s, idiom)) return idiom;
  return 0;
}

// Merges literal idioms of two role slots into the scratch slot. Answers whether a merge took
// place, and adds its score.
bool IdiomMerge(const SemanticSlot& a, const SemanticSlot& b, SemanticSlot& scratch, float& score) {
  // An idiom class or a first literal makes a side count as idiomatic. The scratch slot is written
  // only on the paths that answer true, and before a and b are read for the last time, so it must
  // not be either of them.
  const int ia = FirstIdiom(a), ib = FirstIdiom(b);
  const std::string_view la = a.Literal(0), lb = b.Literal(0);
  const bool hasA = ia != 0 || !la.empty(), hasB = ib != 0 || !lb.empty();
  if (!hasA && !hasB) return false;
  // Only one side is idiomatic: its idiom, first literal and marks pass on alone, without a score.
  // The other codes of both sides are lost, since SlotUnify stops after a merge.
  if (hasA != hasB) {
    const SemanticSlot& side = hasA ? a : b;
    scratch = SemanticSlot{};
    scratch.flags = side.Marks();
    if (const int idiom = hasA ? ia : ib) scratch.SetCode(0, static_cast<std::int16_t>(idiom));
    SetLiteral(scratch, 0, hasA ? la : lb);
    return true;
  }
  // Two different idioms, or below two different first literals, cost 40 and leave scratch as it
  // was; SlotUnify then goes on to the plain intersection.
  if (ia != 0 && ib != 0 && ia != ib) {
    score += -40.0f;
    return false;
  }
  if (la != lb) {
    score += -40.0f;
    return false;
  }
  const int idiom = ia != 0 ? ia : ib;
  scratch = SemanticSlot{};
  // The marks are united here, whereas IntersectSlots keeps only those both sides have.
  scratch.flags = static_cast<std::uint8_t>(a.Marks() | b.Marks());
  SetLiteral(scratch, 0, la);
  if (idiom != 0) {
    scratch.SetCode(0, static_cast<std::int16_t>(idiom));
  } else {
    const SemanticSlot common = IntersectSlots(a, b);
    for (int i = 0; i < SemanticSlot::kCodeCount; ++i) scratch.SetCode(i, common.Code(i));
  }
  score += 20.0f;
  return true;
}

// A reading's frame goes into the node's slots; a noun also keeps its last word as a literal.
void CopyReadingFrame(ScoreNodeInfo& info) {
  // Done before the null test, so a reading without a frame ends with empty slots.
  for (SemanticSlot& slot : info.semantic) slot = SemanticSlot{};
  // The frame is kept with the paraphrase of the reading.
  if (info.finePos.IsNull() || info.paraphrase.IsNull()) return;
  SemanticFrame source;
  EntryRep_EX* rep = info.paraphrase.Rep();
  const SemanticSlot* inPlace = rep->SemanticSlotsInPlace(info.paraphrase.Position());
  // Slots that cannot be used in place are fetched into the local frame instead.
  if (inPlace && inPlace != ClearedSemanticSlots()) {
    for (int k = 0; k < 3; ++k) source.slots[k].Assign(inPlace[k]);
  } else {
    rep->SemanticSlots(source.slots, info.paraphrase.Position());
  }
  SemanticFrame frame;
  frame.CopyFrom(source);
  for (int k = 0; k < 3; ++k) info.semantic[k] = frame.slots[k];
  SemanticSlot& first = info.semantic[0];
  if (!HasNoun(first)) return;
  const std::string headword = info.finePos.Entry().Headword();
  const std::size_t space = headword.rfind(' ');
  std::string last = space == std::string::npos ? headword : headword.substr(space + 1);
  // Ten characters are kept, or eleven when the first is '!', so the mark does not use up a
  // letter. "refrigerator" becomes "refrigerat"; "New York" gives "York".
  if (last.size() > 11) last.resize(11);
  if (last.size() > 10 && last[0] != '!') last.resize(10);
  const bool hadLiteral = first.literals[0][0] != '\0';
  SetLiteral(first, 0, last);
  // The headword replaces literal 0. Literal 1 survives only if the frame had a literal 0 of its
  // own.
  if (!hadLiteral) std::memset(first.literals[1], 0, SemanticSlot::kLiteralSize);
}

// Static, because ChildSlot hands out a reference that must outlive the call.
const SemanticSlot& EmptySlot() {
  static const SemanticSlot empty;
  return empty;
}

const SemanticSlot& ChildSlot(const ParseTreeNode* node, unsigned k) {
  return node && k < kTreeSemanticSlotCount ? node->semantic[k] : EmptySlot();
}

// The free feature number of a node's vector slot 0, or -1 when that slot is not a free feature.
int FreeFeatureOf(const ParseTreeNode* node) {
  const SentenceContext* context = CurrentSentence();
  // These tests keep the cell index inside the sentence's chart; offset 0 is taken as having no
  // features.
  if (!node || !context || !context->cells || node->featureOffset == 0 ||
      node->lastWord >= context->wordCount || node->extraLength > node->lastWord)
    return -1;
  const ChartCell& cell = context->cells[ChartCellIndex(node->extraLength, node->lastWord)];
  const FeatureSlot slot = FeatureSlotAt(cell.features.At(node->featureOffset), 0);
  return slot.type == kFreeFeatureSlotType && slot.words ? slot.words[0] : -1;
}

void RunSemanticOps(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                    std::uint16_t rule) {
  const CompiledGrammar& grammar = CurrentGrammar();
  // The low 14 bits are the rule's row number; the upper two are masked off.
  const std::uint16_t number = rule & 0x3FFF;
  if (number >= grammar.rules.size()) return;
  const GrammarRuleRow& row = grammar.rules[number];
  Accumulators& v = Values();
  const std::size_t first = 4u * row.opNumber;
  // opNumber counts groups of four pool words. The end is clipped to the pool, so a row's word
  // count cannot lead the loop past it.
  const std::size_t end = std::min(grammar.pool.size(), first + row.opWordCount);
  for (std::size_t at = first; at < end;) {
    const std::uint16_t op = grammar.pool[at];
    // For example, 0x1222 splits into kind 1, g 4, h 1, s 2: the agreement of the left child's
    // slot 1 with the right child's slot 2.
    const unsigned kind = (op >> 12) & 0x7, g = (op >> 7) & 0x1F, h = (op >> 5) & 0x3, s = op & 0x3;
    at += g == 1 ? 3 : g == 11 ? 2 : 1;  // the feature pass's three-word operations are skipped whole
    if (g < 4) continue;
    const SemanticSlot& a = ChildSlot(left, h);
    const SemanticSlot& b = ChildSlot(right, s);
    switch (kind) {
      case 1:
        switch (g) {
          case 4: {
            // If either slot carries the copy mark, the result goes to the "nselres" sum, which
            // has its own weight, instead of "selres".
            const float agreement = SlotAgreement(a, b);
            (HasCopy(a) || HasCopy(b) ? v.carried : v.agreement) += agreement;
            break;
          }
          case 8:
            v.scratch = SemanticSlot{};
            [[fallthrough]];
          case 5: {
            v.distance += SlotUnify(a, b, v.scratch);
            const int fl = FreeFeatureOf(left), fr = FreeFeatureOf(right);
            // Both children having the same free feature number earns a fixed 5; -1 on both sides
            // does not count as equal.
            if (fl >= 0 && fl == fr) v.distance += 5.0f;
            break;
          }
          case 6:
            // Wanted for the scratch slot only; the score is dropped.
            SlotUnify(a, b, v.scratch);
            break;
          // The left slot passes on, unless it has the partitive class and the right one has
          // content. g 9 is the mirror image.
          case 7:
            v.scratch = SlotHasCode(a, sem::kPartitive, true) && !b.IsEmpty() ? b : a;
            break;
          case 9:
            v.scratch = SlotHasCode(b, sem::kPartitive, true) && !a.IsEmpty() ? a : b;
            break;
          default:
            break;
        }
        break;
      case 2:
      case 3: {
        // A copy, so that filtering its codes leaves the child node untouched.
        SemanticSlot copy = ChildSlot(kind == 2 ? left : right, s);
        if (g == 14) {
          // Compacts in place: kept never runs ahead of i, so no code is overwritten before it is
          // read. Marks and literals stay.
          int kept = 0;
          for (int i = 0; i < copy.CodeCount(); ++i)
            if (NameBegins(copy.Code(i), "vsf_")) copy.SetCode(kept++, copy.Code(i));
          if (kept < SemanticSlot::kCodeCount) copy.SetCode(kept, 0);
        }
        info.semantic[h] = copy;
        break;
      }
      case 4:
        // Stores what the latest kind 1 operation left in scratch, so that operation has to come
        // earlier in the rule's list.
        info.semantic[h] = v.scratch;
        break;
      case 5:
        if (g == 10) {
          // Tests the node's own slot 0, so the result depends on the operations that have filled
          // it by now.
          v.agreement += SlotHasCode(info.semantic[0], sem::kPlace, true) ? 0.001f : -0.01f;
        } else if (g == 12) {
          for (const SemanticSlot& slot : info.semantic) {
            if (SlotHasCode(slot, sem::kVsfNonagent, false) || SlotHasCode(slot, sem::kAsfStative, false)) {
              v.agreement -= 1.5f;
              // Leaves the slot loop, so the 1.5 is taken off once however many slots match.
              break;
            }
          }
        }
        // g 11 (constant slot sets) names constraint texts the grammar does not carry; its extra
        // word was skipped above.
        break;
      default:
        break;
    }
  }
}

}  // namespace

// A positive code asks for the class or a descendant of it; a negative one asks that no code of
// the slot be either. An empty slot therefore satisfies any negative code. With exclusionTest, a
// noun slot that also has the role or carried mark answers false for both signs.
bool SlotHasCode(const SemanticSlot& slot, int code, bool exclusionTest) {
  const bool positive = code > 0;
  const int c = positive ? code : -code;
  if (exclusionTest && HasNoun(slot) && (HasRole(slot) || HasCopy(slot))) return false;
  bool match = false;
  for (int i = 0; i < slot.CodeCount() && !match; ++i) {
    const int u = slot.Code(i);
    match = u == c || (u > 0 && ClassHasAncestor(u, c));
  }
  return positive ? match : !match;
}

// A positive code needs one slot that has it, a negative one needs all slots to be without it.
bool NodeHasSemanticCode(const SemanticSlot* slots, int code) {
  if (code > 0) {
    for (int k = 0; k < kTreeSemanticSlotCount; ++k)
      if (SlotHasCode(slots[k], code, false)) return true;
    return false;
  }
  for (int k = 0; k < kTreeSemanticSlotCount; ++k)
    if (!SlotHasCode(slots[k], code, false)) return false;
  return true;
}

namespace {

// The signed code of one word of a semantic text, or 0 when it names no class.
int CodeOfWord(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  int code = 0;
  if (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos) {
    // Five digits or more are refused before conversion, which also keeps the sum from
    // overflowing. "-12" gives -12, "+12" gives 12, and "0" counts as no class.
    if (word.size() > 4) return 0;
    for (char c : word) code = code * 10 + (c - '0');
    if (code >= static_cast<int>(kSemanticClassCount)) return 0;
  } else {
    code = SemanticClassNumber(word);
    if (code <= 0) return 0;
  }
  return negative ? -code : code;
}

template <class Test>
bool EveryCode(std::string_view text, Test test) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t", begin), text.size());
    const int code = CodeOfWord(text.substr(begin, end - begin));
    // A word that names no class fails the whole text, while a blank text passes.
    if (code == 0 || !test(code)) return false;
    at = end;
  }
  return true;
}

}  // namespace

bool SemanticCodesMatchNode(const SemanticSlot* slots, std::string_view text) {
  return EveryCode(text, [&](int code) { return NodeHasSemanticCode(slots, code); });
}

bool SemanticCodesMatchSlot(const SemanticSlot* slots, int slot, std::string_view text) {
  // An invalid slot number fails even for a blank text.
  if (slot < 0 || slot >= kTreeSemanticSlotCount) return false;
  return EveryCode(text, [&](int code) { return SlotHasCode(slots[slot], code, false); });
}

// f is the smaller of the two weights. A shared own code scores f x 0.005 but at least 0.1, so f
// 40 gives 0.2. Any other ancestor costs at least 1: level 50 with f 10 gives 40 x -0.035 = -1.4.
// kDospeak is tested first and so wins even as the own code; it starts at 0.4 and reaches zero at
// a gap of about 9.6.
float PairScoreA(float a, int e, float c, int currentCode, float level) {
  const float f = std::min(a, c);
  if (e == sem::kDospeak) return (level - f) * -0.0416667f + 0.4f;
  if (e == currentCode) return std::max(f * 0.005f, 0.1f);
  return std::min((level - f) * -0.035f, -1.0f);
}

float SlotAgreement(const SemanticSlot& a, const SemanticSlot& b) {
  // r becomes the slot marked as role but not noun, t the other one. Two such slots, or none,
  // leave r null and score 0.
  const SemanticSlot* r = nullptr;
  const SemanticSlot* t = nullptr;
  if (HasNoun(a)) {
    if (HasRole(b) && !HasNoun(b)) r = &b, t = &a;
  } else if (HasRole(a)) {
    if (!HasRole(b) || HasNoun(b)) r = &a, t = &b;
  } else if (HasRole(b) && !HasNoun(b)) {
    r = &b, t = &a;
  }
  if (!r) return 0.0f;
  float sum = 0.0f;
  struct Negative {
    bool matched;
  };
  Negative negatives[SemanticSlot::kLiteralCount];
  int negativeCount = 0;
  for (int i = 0; i < r->LiteralCount(); ++i) {
    const std::string_view literal = r->Literal(i);
    // A literal with '!' is a demand on the other slot: "!up" earns 20 against "up" and costs 40
    // when no literal of t matches. A plain literal only adds 1.5 for a match and costs nothing
    // otherwise.
    if (literal[0] == '!') {
      bool matched = false;
      for (int j = 0; j < t->LiteralCount(); ++j) matched = matched || t->Literal(j) == literal.substr(1);
      negatives[negativeCount++] = {matched};
    } else {
      for (int j = 0; j < t->LiteralCount(); ++j)
        if (SameLiteral(literal, *t, j)) sum += 1.5f;
    }
  }
  if (HasCodeDirectly(*r, sem::kReflex)) {
    if (!HasNoun(*t)) {
      sum += -40.0f;
    } else {
      sum += HasCodeDirectly(*t, sem::kReflex) ? 1.0f : -40.0f;
    }
  }
  for (int i = 0; i < negativeCount; ++i) sum += negatives[i].matched ? 20.0f : -40.0f;
  if (!HasNoun(*t)) return sum;
  Values().anyWasSpecial = false;
  const float best = BestPair(*r, *t, &PairA);
  // Without a common ancestor the result is 0, and the literal and reflex amounts in sum are not
  // used.
  if (best <= kNoPairLimit) return 0.0f;
  if (best >= 0.0f) return sum + best;
  // Forgives the negative pair score when t is as general as this; for the nonhuman class,
  // BestPair must also have met a code of r that sets anyWasSpecial.
  if (SlotHasCode(*t, sem::kAny, false) || (SlotHasCode(*t, sem::kNonhuman, false) && Values().anyWasSpecial))
    return sum;
  return sum + best;
}

float SlotUnify(const SemanticSlot& a, const SemanticSlot& b, SemanticSlot& scratch) {
  Accumulators& v = Values();
  // Cleared before a and b are read, so scratch must not be one of them.
  scratch = SemanticSlot{};
  const bool roleA = HasRole(a), roleB = HasRole(b);
  v.factor = roleA && roleB ? 0.005f : 0.05f;
  int winner = 0;
  float s = BestPair(a, b, &PairB, &winner);
  if (s <= kNoPairLimit) {
    s = 0.0f;
  } else if (winner != 0) {
    // The shared ancestor stands as the result for now; a merge or intersection of two roles below
    // replaces it.
    scratch.SetCode(0, static_cast<std::int16_t>(winner));
  }
  if (!roleA && !roleB) {
    for (int i = 0; i < a.LiteralCount(); ++i)
      for (int j = 0; j < b.LiteralCount(); ++j)
        if (SameLiteral(a.Literal(i), b, j)) s += 10.0f;
    return s;
  }
  // Past this point both slots are roles; a role with a non-role has only the pair score.
  if (roleA != roleB) return s;
  for (int i = 0; i < a.CodeCount(); ++i) {
    const int code = a.Code(i);
    if ((NameBegins(code, "vsf_") || NameBegins(code, "asf_")) && HasCodeDirectly(b, code)) s += 1.25f;
  }
  float merge = 0.0f;
  const bool merged = IdiomMerge(a, b, scratch, merge);
  s += merge;
  if (merged) return s;
  const SemanticSlot common = IntersectSlots(a, b);
  if (!common.IsEmpty()) {
    scratch = common;
    return s;
  }
  float ab = BestPair(a, b, &PairA), ba = BestPair(b, a, &PairA);
  if (ab <= kNoPairLimit) ab = 0.0f;
  if (ba <= kNoPairLimit) ba = 0.0f;
  // Charged only when both directions are negative, and then only the milder one: -1.4 and -1.0
  // cost 1.0.
  if (ab < 0.0f && ba < 0.0f) s += std::max(ab, ba);
  return s;
}

SemanticSlot IntersectSlots(const SemanticSlot& a, const SemanticSlot& b) {
  // An empty slot places no limit, so the other comes back whole, marks included.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  SemanticSlot out;
  out.flags = static_cast<std::uint8_t>(a.Marks() & b.Marks());
  int count = 0;
  for (int i = 0; i < a.CodeCount(); ++i) {
    const int code = a.Code(i);
    bool keep = HasCodeDirectly(b, code);
    // Of two related classes the narrower one is kept: a's code stays if b holds it or one of its
    // ancestors. The second pass does the same for b's codes.
    for (int j = 0; j < b.CodeCount() && !keep; ++j) keep = code > 0 && ClassHasAncestor(code, b.Code(j));
    if (keep) AddCodeOnce(out, count, code);
  }
  for (int j = 0; j < b.CodeCount(); ++j) {
    const int code = b.Code(j);
    bool keep = false;
    for (int i = 0; i < a.CodeCount() && !keep; ++i)
      keep = code > 0 && code != a.Code(i) && ClassHasAncestor(code, a.Code(i));
    if (keep) AddCodeOnce(out, count, code);
  }
  int literals = 0;
  for (int i = 0; i < a.LiteralCount(); ++i) {
    bool keep = false;
    for (int j = 0; j < b.LiteralCount(); ++j) keep = keep || SameLiteral(a.Literal(i), b, j);
    if (keep) SetLiteral(out, literals++, a.Literal(i));
  }
  return out;
}

float SelresComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                      std::uint16_t rule) {
  Accumulators& v = Values();
  // Reset before the early returns, so that readings and nodes without a rule do not pass on the
  // previous node's "nselres" and "dist".
  v.agreement = v.carried = v.distance = 0.0f;
  if (info.IsReading()) {
    CopyReadingFrame(info);
    return 0.0f;
  }
  if (!info.HasFlag(tree_flag::kUncovered) && rule != kNoRule) RunSemanticOps(info, left, right, rule);
  return v.agreement;
}

float NselresComponent(ScoreNodeInfo&, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return Values().carried;
}

float DistComponent(ScoreNodeInfo&, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return Values().distance;
}

}  // namespace ej
