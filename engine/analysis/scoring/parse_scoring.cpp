/*
 * Scores parse nodes, readings and chart edges as weighted sums of components held in one
 * process-wide table. NodeScore gives its components the same ScoreNodeInfo, which they read and
 * partly fill in (size, balance, the learned flag), so the order of the calls matters.
 * ReadingScore and EdgeRuleScore add up parts that are known before a node exists, and
 * InstallAnalysisScoring hands them to the chart parser. The learning strength and the dialog
 * domain are process-wide settings too and affect the scores computed after they change.
 */
#include "engine/analysis/scoring/parse_scoring.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/analysis/links/word_links.h"
#include "engine/analysis/parser/chart_parser.h"
#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/analysis/scoring/semantic_scoring.h"
#include "engine/analysis/sentence/sentence_context.h"
#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/kind_codes.h"

namespace ej {
namespace {

// Stored probabilities and ranks are integers in steps of 1/2048: -2048 stands for -1.0 and -617
// for about -0.301.
constexpr float kLogUnit = 1.0f / 2048.0f;
// At or below this weight the usertot term is left out, which spares the lookups of learned
// counts; a learning strength of 0 leads there.
constexpr float kMinUsertotWeight = 1e-7f;
// Marks that no row matched. It lies outside the table, whose values are 0 or negative; 0 could
// not serve, being a real value (key 11869).
constexpr std::int16_t kNoDomainValue = 30000;
// Nodes with codes from here up are inner steps of a rule split into pairs; size balance takes
// them apart to see the rule's real constituents.
constexpr GrammarCode kFirstBinarisedCode = 14999;
// Constituents past this number are left out of the balance, which bounds the two local arrays
// that hold them.
constexpr std::size_t kMaxConstituents = 100;

// The key is compared with field 1 of a rule's probability row, and the value then replaces field
// 2 of that row.
struct DomainProbability {
  std::uint16_t key;
  std::int16_t value;
};
// The "dialog" rows: every one of them belongs to that domain.
constexpr DomainProbability kDialogProbabilities[] = {
    {10763, -2665}, {10864, -2665}, {10874, -2665}, {11652, -2665}, {11654, -2665}, {11656, -2665},
    {11659, -2665}, {11661, -2665}, {11665, -2665}, {11668, -2665}, {11673, -2665}, {11676, -2665},
    {11869, 0},     {11872, -2665}, {11889, -2665}, {11990, -2048}, {11992, -1432}, {11994, -2665},
    {11996, -2665}, {12084, -1071}, {12096, -1071}, {12097, -617},  {12461, -2665}, {12496, -94},
    {12497, -617},  {12499, -617},  {12501, -617},  {12504, -617},  {12566, -94},   {12568, -94},
    {12569, -1432}, {12570, -617},  {13980, -2665}};
constexpr char kDialogDomain[] = "dialog";

// Symbols for which CountsForSizeBalance answers false. Their order here is free, because the
// codes are sorted after the lookup.
constexpr const char* kBalanceExemptNames[] = {"BUT",
                                               "CLOSEQ",
                                               "CMA",
                                               "NCOMP",
                                               "OPENQ",
                                               "PREP",
                                               "VPI",
                                               "CMAHyph",
                                               "PLUS",
                                               "OPENPAREN",
                                               "OPENPARENhtml",
                                               "CLOSEPAREN",
                                               "CLOSEPARENhtml",
                                               "HYPHEN",
                                               "PLUSandorbut",
                                               "ETC",
                                               "PRD",
                                               "ORDINALHYPH",
                                               "PLUSandor",
                                               "ORDINALHYPHNOUN",
                                               "NUMHYPHMEASURE",
                                               "PREPcum",
                                               "NUMHYPH",
                                               "XCO",
                                               "NUMBERHyphPlus",
                                               "more",
                                               "most",
                                               "BULLET",
                                               "OR",
                                               "NEITHER",
                                               "NOR",
                                               "IF",
                                               "DASH",
                                               "BUTNEG",
                                               "PREP3",
                                               "CONJ",
                                               "CONJinitial",
                                               "AS",
                                               "CONJbefore",
                                               "CONJafter",
                                               "CONJ2",
                                               "HOWEVER",
                                               "CONJWHETHER",
                                               "ELLIPCONJ",
                                               "Ago",
                                               "and_a_half",
                                               "and_a_quarter",
                                               "FIRST",
                                               "NEXT",
                                               "SECOND",
                                               "THEREFORE2",
                                               "NPhtml",
                                               "PHANTOMPUNCT",
                                               "COLON",
                                               "OPENPARENcurly",
                                               "CLOSEPARENcurly",
                                               "ENDTITLE2Human",
                                               "ENDTITLE2State",
                                               "ENDTITLEHuman",
                                               "ENDTITLEInc",
                                               "PREDET-ALL",
                                               "QMARK",
                                               "TITLEHuman",
                                               "TITLEHumanpl",
                                               "TITLEPlace",
                                               "TITLEInc",
                                               "PLUS2",
                                               "SEMICOLON",
                                               "THREEDOTS",
                                               "PREDETone",
                                               "PREDET",
                                               "PREDETsgpl",
                                               "EXMRK",
                                               "CRPERIOD",
                                               "THEN",
                                               "XCO3",
                                               "oclock",
                                               "AMPM",
                                               "past",
                                               "quarter",
                                               "minutes",
                                               "before",
                                               "and_three_quarters",
                                               "PREP4",
                                               "PREP2",
                                               "PREPGR",
                                               "TAG",
                                               "AorB",
                                               "SCONJ",
                                               "INTERJ",
                                               "S2",
                                               "XCONJ",
                                               "S3",
                                               "S2b",
                                               "S4",
                                               "please",
                                               "INTERJ2",
                                               "INTERJ3",
                                               "ENDofS",
                                               "NOTTHAT",
                                               "better"};

std::string& Domain() {
  static std::string domain;
  return domain;
}

// Looked up once, on first use, and sorted for the binary search in CountsForSizeBalance. A name
// that has no symbol at that moment stays out for the rest of the process.
const std::vector<GrammarCode>& BalanceExemptCodes() {
  static const std::vector<GrammarCode> codes = [] {
    std::vector<GrammarCode> v;
    for (const char* name : kBalanceExemptNames) {
      if (auto code = FindGrammarSymbol(name)) v.push_back(*code);
    }
    std::sort(v.begin(), v.end());
    return v;
  }();
  return codes;
}

// The cast rounds the sum to float even where the platform evaluates float arithmetic in a wider
// type, so long chains of additions do not pick up extra precision.
float Add(float a, float b) { return static_cast<float>(a + b); }

// The node's count for size balance: its size when it counts, none otherwise.
constexpr std::uint16_t kNoCount = 0xFFFF;
// kNoCount is the largest 16-bit value, so taking minimums passes over it until a real count turns
// up.
std::uint16_t CountOf(const ParseTreeNode* node) {
  return node && node->HasFlag(tree_flag::kCountsForSize) ? node->size : kNoCount;
}

// A rule number outside the table weighs 1, which leaves the imbalance as it is.
float BalanceWeightOf(std::uint16_t rule) {
  const auto& rules = CurrentGrammar().rules;
  return rule < rules.size() ? rules[rule].balance : 1.0f;
}

// Zero unless the earlier part is the larger one; then it falls with both the ratio and the
// difference. For a = 5 and b = 2 it is 1 - 2.5 - 1.5 = -3.
float Imbalance(float a, float b) { return a > b ? 1.0f - a / b - 0.5f * (a - b) : 0.0f; }

// The technical hit (the technical domain of a technical sentence) and the domain hit (an
// active domain), which score differently.
struct DomainHits {
  bool technical = false;
  bool domain = false;
};
// The hits do not add up: with both set, the technical one wins and gives 0.33.
float DomainBonus(DomainHits hits) { return hits.technical ? 0.33f : hits.domain ? 0.32f : 0.0f; }

DomainHits EntryHits(const DomainProfile& profile, const FinePOS_EX& finePos) {
  DomainHits hits;
  for (const CodePair& pair : finePos.CodePairs()) {
    if (pair.domain < 1 || pair.domain > DomainProfile::kDomainCount) continue;  // damaged entry data
    const int d = static_cast<int>(pair.domain);
    if (profile.Kind() == DomainProfile::kTechnical && d == DomainProfile::kTechnicalDomain)
      hits.technical = true;
    if (profile.IsActive(d)) hits.domain = true;
  }
  return hits;
}

DomainHits ParaphraseHits(const DomainProfile& profile, const Paraphrase_EX& paraphrase) {
  DomainHits hits;
  if (paraphrase.IsNull()) return hits;
  DomainWordPair set;
  paraphrase.Rep()->ParaphraseValuePair(set, paraphrase.Position());
  hits.technical =
      profile.Kind() == DomainProfile::kTechnical && DomainSetHas(set, DomainProfile::kTechnicalDomain);
  hits.domain = profile.AnyActiveIn(set);
  return hits;
}

Dictionary_EX DictionaryOf(const FinePOS_EX& finePos) {
  Dictionary_EX dictionary;
  if (!finePos.IsNull()) finePos.Entry().GetDictionary(dictionary);
  return dictionary;
}

// A user entry written as two words joined by " - ".
bool IsDashPair(const std::string& headword) {
  // The first space must open the " - " and no other space may follow it: "a - b" passes, "a b -
  // c" fails at its first space and "a - b c" at its last.
  const std::size_t space = headword.find(' ');
  return space != std::string::npos && headword.compare(space, 3, " - ") == 0 &&
         headword.find(' ', space + 3) == std::string::npos;
}

// A missing link on the way (no paraphrase, dictionary, learning interface or count) gives 0;
// otherwise each count adds 0.7, so 3 give 2.1.
float LearnedParaphraseValue(const FinePOS_EX& finePos, const Paraphrase_EX& paraphrase) {
  if (paraphrase.IsNull()) return 0.0f;
  Dictionary_EX dictionary = DictionaryOf(finePos);
  if (dictionary.IsNull()) return 0.0f;
  DictionaryLearningInterface_EX* learning = dictionary.GetLearningInterface();
  if (!learning) return 0.0f;
  const std::uint32_t count = learning->GetParaphraseCount(paraphrase);
  return count > 0 ? 0.7f * static_cast<float>(count) : 0.0f;
}

// The paraphrase's rank and domain bonus do not depend on `which`, so they enter both dictp and
// dictp2: with weights 0.092 and 0.088, a bonus of 0.33 adds about 0.059 to the node.
float DictpComponent(ScoreNodeInfo& info, int which) {
  if (!info.IsReading() || info.finePos.IsNull()) return 0.0f;
  float v = ReadingPreference(info.finePos, info.extraLength, which);
  if (!info.paraphrase.IsNull()) {
    v = Add(v,
            static_cast<float>(info.paraphrase.Rep()->ParaphraseRank(info.paraphrase.Position())) * kLogUnit);
    if (const SentenceContext* context = CurrentSentence()) {
      v = Add(v, DomainBonus(ParaphraseHits(context->domains, info.paraphrase)));
    }
  }
  return v;
}

float Dictp(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return DictpComponent(info, 0);
}
float Dictp2(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return DictpComponent(info, 1);
}
float Caps(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  return info.IsReading() ? CapsFit(info.finePos, info.extraLength, info.lastWord) : 0.0f;
}
float Usertot(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*, std::uint16_t) {
  if (!info.IsReading()) return 0.0f;
  const float v =
      Add(LearnedFinePOSValue(info.finePos), LearnedParaphraseValue(info.finePos, info.paraphrase));
  // Marks the node as learned as a side effect, which happens only if NodeScore runs this
  // component at all.
  if (v > 0.0f) info.flags |= tree_flag::kLearned;
  return v;
}

}  // namespace

// The rows must stand in the order of the row indices such as kRulep and kUsertot, since NodeScore
// picks them by index.
ScoreComponentTable::ScoreComponentTable()
    : rows_{{{"rulep", 0.178f, &RuleProbabilityComponent},
             {"sbal", 0.015f, &SizeBalanceComponent},
             {"dictp", 0.092f, &Dictp},
             {"dictp2", 0.088f, &Dictp2},
             {"caps", 0.034f, &Caps},
             {"selres", 0.16f, &SelresComponent},
             {"nselres", 0.01f, &NselresComponent},
             {"dist", 0.02f, &DistComponent},
             {"usertot", 0.022f, &Usertot}}} {
  // Same formula as SetLearningStrength, so the table starts at a strength of 20 percent, whatever
  // weight the usertot row lists.
  rows_[kUsertot].weight = 20 * usertotBaseWeight * 0.01f;
}

ScoreComponentTable& CurrentScoreComponents() {
  static ScoreComponentTable table;
  return table;
}

void SetLearningStrength(std::uint16_t percent) {
  ScoreComponentTable& table = CurrentScoreComponents();
  table[ScoreComponentTable::kUsertot].weight = static_cast<float>(percent) * table.usertotBaseWeight * 0.01f;
}

void SetDialogDomain(bool dialog) { Domain() = dialog ? kDialogDomain : ""; }
const std::string& CurrentScoringDomain() { return Domain(); }

bool CountsForSizeBalance(GrammarCode code) {
  if (code >= kFirstInnerNodeCode) return false;
  const auto& exempt = BalanceExemptCodes();
  return !std::binary_search(exempt.begin(), exempt.end(), code);
}

namespace {

// The rule probability of a node of `code` with tree flags `flags`; edges are scored with it too,
// once for every edge the parser makes, so it builds no node record.
float RuleProbability(GrammarCode code, std::uint16_t flags, std::uint16_t rule) {
  float x = 0.0f;
  // Readings, inner codes and uncovered nodes take nothing from the rule table, but the two
  // adjustments at the end still apply to them. kNoRule is compared before the mask below changes
  // the number.
  if (!(flags & (tree_flag::kReading | tree_flag::kInnerCode | tree_flag::kUncovered)) && rule != kNoRule) {
    const CompiledGrammar& grammar = CurrentGrammar();
    const std::uint16_t number = rule & 0x3FFF;
    if (number < grammar.rules.size()) {
      const GrammarRuleRow& row = grammar.rules[number];
      if (row.probabilityRow < grammar.probabilities.size()) {
        const ProbabilityRow& probability = grammar.probabilities[row.probabilityRow];
        // Field 2 is the general value, kept when no dialog row replaces it. A value of -94
        // becomes about -0.046, of which the weight 0.178 lets about -0.008 reach the score.
        std::int16_t value = probability[2];
        if ((row.flags & GrammarRuleRow::kDomainProbabilities) && !Domain().empty()) {
          std::int16_t found = kNoDomainValue;
          for (const DomainProbability& d : kDialogProbabilities) {
            if (d.key == static_cast<std::uint16_t>(probability[1]) && Domain() == kDialogDomain) {
              found = d.value;
              break;
            }
          }
          if (found != kNoDomainValue) value = found;
        }
        x = static_cast<float>(value) * kLogUnit;
      }
    }
  }
  // Both adjustments are added before weighting: at 0.178 they come to 0.356 and -0.89.
  if (code == sym::kCapSeq) x = Add(x, 2.0f);
  if (flags & tree_flag::kCommaPenalty) x = Add(x, -5.0f);
  return x;
}

}  // namespace

float RuleProbabilityComponent(ScoreNodeInfo& info, const ParseTreeNode*, const ParseTreeNode*,
                               std::uint16_t rule) {
  return RuleProbability(info.code, info.flags, rule);
}

float SizeBalanceComponent(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                           std::uint16_t rule) {
  // Cleared first, so a node that returns early below carries no balance upwards.
  info.minimumCount = 0;
  info.balance = 0.0f;
  if (!left || info.code == sym::kGlomTop) return 0.0f;
  info.size = left->size;
  // With a single child there is nothing to compare, but the size is already set for the balance
  // of nodes above.
  if (!right) return 0.0f;
  info.size = static_cast<std::uint16_t>(left->size + right->size);
  if (info.code < kFirstBinarisedCode) {
    // Flatten the binarised rule application into its constituents.
    struct Entry {
      const ParseTreeNode* first;
      const ParseTreeNode* second;
      std::uint16_t rule;
    };
    // One work stack for every call: this runs for every pair the ranking joins.
    static std::vector<Entry> stack;
    stack.assign(1, Entry{left, right, rule});
    std::uint16_t count[kMaxConstituents + 1];
    // Entry k is the rule that joins constituent k to constituent k + 1.
    std::uint16_t rules[kMaxConstituents + 1];
    std::size_t n = 0;
    while (!stack.empty()) {
      Entry& top = stack.back();
      if (top.first && top.first->code >= kFirstBinarisedCode) {
        const ParseTreeNode* inner = top.first;
        // Cleared before the push: push_back may move the entries and leave `top` dangling, and
        // the null tells the loop, on coming back to this entry, that its left side is done.
        top.first = nullptr;
        stack.push_back({inner->Left(), inner->Right(), inner->rule});
        continue;
      }
      if (top.first && n < kMaxConstituents) {
        count[n] = CountOf(top.first);
        rules[n] = top.rule;
        ++n;
      }
      top.first = nullptr;
      if (top.second && top.second->code >= kFirstBinarisedCode) {
        const ParseTreeNode* inner = top.second;
        top = {inner->Left(), inner->Right(), inner->rule};
        continue;
      }
      // For ((a b) c), b was added while the inner rule was on top, yet the outer rule joins it to
      // c, so the outer rule is entered for b here.
      if (n > 0) rules[n - 1] = top.rule;
      if (top.second && n < kMaxConstituents) {
        count[n] = CountOf(top.second);
        ++n;
      }
      stack.pop_back();
    }
    float x = 0.0f;
    std::uint16_t m = kNoCount;
    // Goes from right to left, with m the smallest count to the right of k, and keeps the worst
    // value. Counts 5, 2, 3 with weight 1: 2 against 3 gives 0, then 5 against 2 gives -3. With
    // fewer than two constituents the loop does not run and x stays 0.
    for (std::size_t k = n >= 2 ? n - 1 : 0; k-- > 0;) {
      m = std::min(m, count[k + 1]);
      if (count[k] != kNoCount && m != kNoCount) {
        const float v = Imbalance(count[k], m) * BalanceWeightOf(rules[k]);
        x = std::min(x, v);
      }
    }
    // The cube keeps mild imbalance cheap and makes strong imbalance dear: x = -3 gives -6 * 0.5 *
    // 0.5 * 0.5 = -0.75, x = -6 gives -6 and x = -12 gives -48.
    const float cube = x * (-1.0f / 6.0f);
    const float result = -6.0f * cube * cube * cube;
    return result < -50000.0f ? -50000.0f : result;
  }
  // Part of a binarised rule: carry the smallest count and its balance up to the rule's node.
  std::uint16_t cl = 0, cr = 0;
  float fl = 0.0f, fr = 0.0f;
  // A binarised child passes on what it gathered, while another child brings its own size, or 0 if
  // it does not count.
  if (left->code >= kFirstBinarisedCode) {
    cl = left->minimumCount;
    fl = left->balance;
  } else if (left->HasFlag(tree_flag::kCountsForSize)) {
    cl = left->size;
    fl = BalanceWeightOf(rule) * static_cast<float>(cl - 1);
  }
  if (right->code >= kFirstBinarisedCode) {
    cr = right->minimumCount;
    fr = right->balance;
  } else if (right->HasFlag(tree_flag::kCountsForSize)) {
    cr = right->size;
    fr = static_cast<float>(cr) - 1.0f;
  }
  // 0 means that a side has nothing to count, so the other side's value passes through; a plain
  // minimum would return 0. Left size 4 and right size 2 with weight 1 give minimumCount 2 and
  // balance max(3, 1) = 3.
  info.minimumCount = cl == 0 ? cr : cr == 0 ? cl : std::min(cl, cr);
  info.balance = fl == 0.0f ? fr : fr == 0.0f ? fl : std::max(fl, fr);
  return 0.0f;
}

float ReadingPreference(const FinePOS_EX& finePos, std::uint16_t extraLength, int which) {
  if (finePos.IsNull()) return 0.0f;
  const SentenceContext* context = CurrentSentence();
  Dictionary_EX dictionary = DictionaryOf(finePos);
  const int kind = dictionary.IsNull() ? 0 : dictionary.KindCode();
  const int dictionaryClass = DictionaryClassOf(kind);
  const float base = dictionaryClass == 3 ? -0.5f : dictionaryClass == 4 ? -3.0f : 0.0f;
  const float words = static_cast<float>(extraLength) + 1.0f;
  const double weight = context ? context->weights.WeightOf(static_cast<std::uint16_t>(kind)) : 0.0;
  // The dictionary's weight and class cost are charged for every word covered: weight 2, class 3
  // and one extra word give (-0.2 - 0.5) * 2 = -1.4.
  const float x = static_cast<float>((static_cast<float>(weight) * -0.1f + base) * words);
  float v = static_cast<float>(finePos.Rep()->PValue(finePos.Position(), which != 0)) * kLogUnit;
  // A slight push only, about two steps of kLogUnit.
  if (kind == kUserDictionaryKindCode && IsDashPair(finePos.Entry().Headword())) v = Add(v, 0.001f);
  v = Add(v, static_cast<float>(extraLength) * 0.007f);
  if (context && !context->domains.IsGeneral()) v = Add(v, DomainBonus(EntryHits(context->domains, finePos)));
  return Add(v, x);
}

float CapsFit(const FinePOS_EX& finePos, std::uint16_t extraLength, std::uint16_t lastWord) {
  // Only one-word readings are judged, since the cell flags read below belong to a single word.
  if (extraLength > 0 || finePos.IsNull()) return 0.0f;
  SentenceContext* context = CurrentSentence();
  if (!context || !context->cells || lastWord >= context->wordCount) return 0.0f;
  const std::uint16_t flags = context->Cell(0, lastWord).flags;
  if (!(flags & cell::kCapitalInitial)) return 0.0f;
  const std::string headword = finePos.Entry().Headword();
  const bool upper = !headword.empty() && headword[0] >= 'A' && headword[0] <= 'Z';
  // The sign of b tells which headword is expected: above 0 a small one, below 0 a capital one. A
  // headword that goes against it costs the size of b and one that agrees gets 0, so the result is
  // never positive. With only a small headword flagged and no inner capital, b is 40, and a
  // capital headword loses 40 * 0.034 = 1.36.
  float b;
  if (flags & cell::kInnerCapital) {
    b = (!(flags & cell::kHeadwordCapital) && (flags & cell::kHeadwordSmall)) ? 8.0f : -10.0f;
  } else if (flags & cell::kHeadwordCapital) {
    b = (flags & cell::kHeadwordSmall) ? -1.5f : 0.0f;
  } else {
    b = (flags & cell::kHeadwordSmall) ? 40.0f : -5.0f;
  }
  if (upper && b > 0.0f) return -b;
  if (!upper && b < 0.0f) return b;
  return 0.0f;
}

// Uses the same scale as the learned paraphrase value, 0.7 a count, because Usertot adds the two.
float LearnedFinePOSValue(const FinePOS_EX& finePos) {
  Dictionary_EX dictionary = DictionaryOf(finePos);
  if (dictionary.IsNull()) return 0.0f;
  DictionaryLearningInterface_EX* learning = dictionary.GetLearningInterface();
  if (!learning) return 0.0f;
  const std::uint32_t count = learning->GetFinePOSCount(finePos);
  return count > 0 ? 0.7f * static_cast<float>(count) : 0.0f;
}

float NodeScore(ScoreNodeInfo& info, const ParseTreeNode* left, const ParseTreeNode* right,
                std::uint16_t rule) {
  const ScoreComponentTable& table = CurrentScoreComponents();
  // Each product is rounded to float before it is added, and the component may change info for
  // those that run after it.
  auto term = [&](std::size_t row) {
    return static_cast<float>(table[row].component(info, left, right, rule) * table[row].weight);
  };
  float s = term(ScoreComponentTable::kRulep);
  // Without a left child there is no balance to weigh, and skipping the call leaves the size in
  // info as the caller set it.
  if (left) s = Add(s, term(ScoreComponentTable::kSbal));
  if (info.IsReading()) {
    s = Add(s, term(ScoreComponentTable::kDictp));
    s = Add(s, term(ScoreComponentTable::kDictp2));
    s = Add(s, term(ScoreComponentTable::kCaps));
  }
  // selres computes what nselres and dist return, so it runs first.
  s = Add(s, term(ScoreComponentTable::kSelres));
  s = Add(s, term(ScoreComponentTable::kNselres));
  s = Add(s, term(ScoreComponentTable::kDist));
  if (info.IsReading() && table.Weight(ScoreComponentTable::kUsertot) > kMinUsertotWeight) {
    s = Add(s, term(ScoreComponentTable::kUsertot));
  }
  return s;
}

// An estimate for a reading that has no node yet. The paraphrase is not used, so its rank, domain
// bonus and learned count enter only through NodeScore.
float ReadingScore(std::uint16_t extraLength, std::uint16_t lastWord, const FinePOS_EX& finePos,
                   const Paraphrase_EX&) {
  const ScoreComponentTable& table = CurrentScoreComponents();
  float s = static_cast<float>(ReadingPreference(finePos, extraLength, 0) *
                               table.Weight(ScoreComponentTable::kDictp));
  s = Add(s, static_cast<float>(ReadingPreference(finePos, extraLength, 1) *
                                table.Weight(ScoreComponentTable::kDictp2)));
  s = Add(s, static_cast<float>(CapsFit(finePos, extraLength, lastWord) *
                                table.Weight(ScoreComponentTable::kCaps)));
  if (table.Weight(ScoreComponentTable::kUsertot) > kMinUsertotWeight) {
    s = Add(s,
            static_cast<float>(LearnedFinePOSValue(finePos) * table.Weight(ScoreComponentTable::kUsertot)));
  }
  return s;
}

float EdgeRuleScore(const ChartEdge& edge) {
  // An edge is given no tree flags here, so the inner flag is worked out from its code; with it
  // set, RuleProbability takes nothing from the rule table. The comma penalty cannot arise on this
  // path.
  const std::uint16_t flags =
      (edge.code == 0 || edge.code >= kFirstInnerNodeCode) ? tree_flag::kInnerCode : 0;
  return static_cast<float>(RuleProbability(edge.code, flags, edge.rule & 0x3FFF) *
                            CurrentScoreComponents().Weight(ScoreComponentTable::kRulep));
}

// Has to run before parsing if the chart's scores are to come from here.
void InstallAnalysisScoring() {
  CurrentParseScoring().readingScore = [](const FinePOS_EX& reading, std::uint16_t extraLength,
                                          std::uint16_t lastWord) {
    return ReadingScore(extraLength, lastWord, reading, Paraphrase_EX());
  };
  CurrentParseScoring().edgeRuleScore = [](const GrammarRuleRow& rule, std::uint16_t ruleNumber) {
    // Only the code and the rule are filled in, because EdgeRuleScore reads nothing else of the
    // edge.
    ChartEdge edge;
    edge.code = rule.ResultCode();
    edge.rule = ruleNumber;
    return EdgeRuleScore(edge);
  };
}

}  // namespace ej
