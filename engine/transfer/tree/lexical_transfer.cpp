/*
 * Turns the first top-level chart edge into a tree of pool nodes by following first and second
 * children. A lexical node gets its Japanese text and part of speech from a paraphrase as it is
 * built. A second pass over the finished tree puts bracketed source words on the spans flagged to
 * stay English and frees what lies below them. The flags are set during the build, so that pass
 * has to run last. Choosing a paraphrase can also change the span's preferred reading in the
 * chart.
 */
#include "engine/transfer/tree/lexical_transfer.h"

#include <stdexcept>

#include "engine/analysis/grammar/word_classes.h"
#include "engine/transfer/tree/reading_facts.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/transfer_settings.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

// Bounds the recursion of BuildAt, so that a very deep or cyclic chain of edges ends in an
// exception and not in a stack overflow.
constexpr int kMaxBuildDepth = 1000;
constexpr int kNounCode = 22;
constexpr int kKanaGrammarSymbol = 31;  // readings whose preferred paraphrase is taken as is
constexpr int kNounWordClass = 12;

bool HasHighByte(std::string_view text) {
  // Plain char may be signed, and then a byte such as 0x82 would compare as negative without the
  // cast.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool SameSpan(const ParseNode& a, const ParseNode& b) {
  return a.spanBefore == b.spanBefore && a.spanEnd == b.spanEnd;
}

ParseNode* BuildAt(TransferChart& chart, const void* edgeId, ParseNodePool& pool, int depth) {
  if (depth > kMaxBuildDepth) throw std::length_error("analysis nested too deeply");
  const ChartEdgeFacts edge = chart.Edge(edgeId);
  ParseNode* node = pool.NewParseNode();
  try {
    node->grammarCode = edge.grammarCode;
    node->features = edge.features;
    if (edge.flags & edge_flag::kBit0) node->flags |= node_flag::kEdgeBit0;
    if (edge.flags & edge_flag::kBit1) node->flags |= node_flag::kEdgeBit1;
    if (edge.flags & edge_flag::kCapitalised) node->flags |= node_flag::kCapitalised;
    node->spanBefore = edge.spanBefore;
    node->spanEnd = edge.spanEnd;
    const bool lexical = (edge.flags & edge_flag::kLexical) != 0;
    if (chart.SpanKeepsEnglish(edge.spanBefore, edge.spanEnd) &&
        (lexical || chart.IsWordClassCategory(edge.spanBefore, edge.spanEnd, edge.grammarCode)))
      node->flags |= node_flag::kKeepEnglish;
    node->edge = edgeId;
    // spanBefore counts the words before the last one, so spanEnd 2 with spanBefore 1 covers words
    // 1 to 2. If spanBefore is the larger, the first word is taken as 0, since the difference
    // would wrap to a huge index.
    const std::size_t first = edge.spanEnd >= edge.spanBefore ? edge.spanEnd - edge.spanBefore : 0;
    if (lexical) {
      node->flags |= node_flag::kHasReading;
      node->reading = edge.reading;
      // Code, span and reading must be set by now: the preferred reading is looked up by span, and
      // the fallback for an empty paraphrase reads the code and the reading.
      ChooseParaphrase(*node, edge.reading.finePos, edge.reading.paraphrase, chart);
      node->sourceStart = chart.Word(first).sourceStart;
      node->sourceEnd = chart.Word(edge.spanEnd).sourceEnd;
    } else if (edge.flags & edge_flag::kOutsideAnalyses) {
      node->text = chart.Bracket(first, edge.spanEnd);
      node->jpPos = jp_pos::kNoun;
      node->sourceStart = chart.Word(first).sourceStart;
      node->sourceEnd = chart.Word(edge.spanEnd).sourceEnd;
    }
    for (int i = 0; i < kNodeSemanticSlotCount; ++i) node->semantic[i].Assign(edge.semantic[i]);
    node->ruleLabel = (edge.ruleNumber == 0 || edge.ruleNumber == 0xFFFF) ? edge.ruleNumber
                                                                          : chart.RuleLabel(edge.ruleNumber);
    if (edge.firstChild) {
      // The first child is linked before the second is built, so when the second throws, freeing
      // this node gives the first back as well.
      node->firstChild = BuildAt(chart, edge.firstChild, pool, depth + 1);
      if (edge.secondChild) node->firstChild->next = BuildAt(chart, edge.secondChild, pool, depth + 1);
    }
  } catch (...) {
    FreeParseTree(node, pool);
    throw;
  }
  return node;
}

void KeepEnglishAt(ParseNode* node, const TransferSentence& sentence, ParseNodePool& pool) {
  for (; node; node = node->next) {
    if (node->HasFlag(node_flag::kKeepEnglish)) {
      ParseNode* target = node;
      // Without ShowArts the words go to the deepest node over exactly the same span, taking the
      // first such child at each level. With it the flagged node itself gets them.
      if (!ShowArtsSetting()) {
        for (bool deeper = true; deeper;) {
          deeper = false;
          for (ParseNode* child = target->firstChild; child; child = child->next) {
            if (SameSpan(*child, *target)) {
              target = child;
              deeper = true;
              break;
            }
          }
        }
      }
      const std::size_t first =
          target->spanEnd >= target->spanBefore ? target->spanEnd - target->spanBefore : 0;
      std::string text = sentence.Bracket(first, target->spanEnd);
      target->ruleLabel = kEnglishSpanLabel;
      if (IsVerbSymbolCode(target->grammarCode)) {
        text += "su-";
        target->jpPos = jp_pos::kSuruVerb;
      }
      if (IsAdverbSymbolCode(target->grammarCode)) text += "ni";
      // Negative and inner-node codes are kept out of the word-class lookup. As this test comes
      // last, a code that is both verb and noun ends up with the noun's part of speech.
      if (target->grammarCode >= 0 && target->grammarCode < kFirstInnerNodeCode &&
          IsCodeInWordClass(kNounWordClass, static_cast<GrammarCode>(target->grammarCode)))
        target->jpPos = jp_pos::kNoun;
      // The text is built afresh from the sentence, so a node reached twice, first from a flagged
      // ancestor and then through its own flag, gets the same text and no second suffix.
      target->text = std::move(text);
      FreeParseTree(target->firstChild, pool);
      // The link must be cleared, because the recursion below would otherwise walk into the freed
      // nodes.
      target->firstChild = nullptr;
    }
    KeepEnglishAt(node->firstChild, sentence, pool);
  }
}

}  // namespace

ParseNode* BuildParseNode(TransferChart& chart, const void* edge, ParseNodePool& pool) {
  return BuildAt(chart, edge, pool, 0);
}

ParseNode* BuildParseTree(TransferChart& chart, ParseNodePool& pool) {
  const void* top = chart.FirstTopLevelEdge();
  if (!top) return nullptr;
  ParseNode* tree = BuildParseNode(chart, top, pool);
  KeepEnglishSpans(tree, chart, pool);
  return tree;
}

// The edge's own paraphrase is applied unless the preferred reading has grammar symbol 31 and
// either carries an honoured top mark or passes the derived-class test against the edge's reading.
// Then the preferred reading's first paraphrase is taken.
void ChooseParaphrase(ParseNode& node, const FinePOS_EX& finePos, const Paraphrase_EX& paraphrase,
                      TransferChart& chart) {
  const FinePOS_EX preferred = chart.PreferredReading(node.spanBefore, node.spanEnd);
  if (preferred.IsNull()) {
    ApplyParaphrase(node, paraphrase, chart);
    return;
  }
  const Paraphrase_EX preferredParaphrase = FirstParaphrase(preferred);
  const bool same = preferred == finePos;
  // On equal dictionary weight the edge's reading becomes the span's preferred one for later
  // lookups. The choice below still works with the reading fetched above.
  if (!same && chart.CompareReadingsByDictionaryWeight(finePos, preferred) == 0)
    chart.SetPreferredReading(node.spanBefore, node.spanEnd, finePos);
  int mark = ReadingPriorityMark(preferred);
  // A mark other than 2 or 5, or one the chart does not honour, counts as 0, so the first branch
  // below needs an honoured 5.
  if ((mark != kPartOfSpeechPriorityMark && mark != kTopPriorityMark) || !chart.HonorsPriorityMark(mark))
    mark = 0;
  const bool kana = ReadingGrammarSymbol(preferred) == kKanaGrammarSymbol;
  if (mark == kTopPriorityMark) {
    ApplyParaphrase(node, kana ? preferredParaphrase : paraphrase, chart);
    node.flags |= node_flag::kPriorityReading;
  } else if (IsSymbolOfDerivedClass(ReadingGrammarSymbol(finePos), ReadingGrammarSymbol(preferred))) {
    ApplyParaphrase(node, kana ? preferredParaphrase : paraphrase, chart);
    if (!same) node.flags |= node_flag::kNotPreferredReading;
  } else {
    ApplyParaphrase(node, paraphrase, chart);
  }
}

std::string SurfaceFormText(std::string_view text, const ParseNode& node, const TransferSentence& sentence) {
  // The text must begin with the marker, whose length is cut off unchecked.
  const std::string_view rest = text.substr(kSurfaceFormMarker.size());
  const std::string word = sentence.Word(node.spanEnd).text;
  std::string out = "{" + word;
  // With the word "cars" and the rest "no" the result is "{cars }no"; without a rest it is
  // "{cars}".
  if (!HasHighByte(word) && !rest.empty()) out.push_back(' ');
  out.push_back('}');
  out += rest;
  return out;
}

void ApplyParaphrase(ParseNode& node, const Paraphrase_EX& paraphrase, const TransferSentence& sentence) {
  std::string text = ParaphraseRawText(paraphrase);
  // The fallback leaves secondText and jpPosOfParaphrase as they were.
  if (text.empty()) {
    UntranslatedWordText(node);
    return;
  }
  if (std::string_view(text).starts_with(kSurfaceFormMarker)) text = SurfaceFormText(text, node, sentence);
  node.text = std::move(text);
  node.jpPos = node.jpPosOfParaphrase = ParaphraseJapanesePos(paraphrase);
  const std::string second = ParaphraseSecondText(paraphrase);
  if (!second.empty()) node.secondText = second;
}

// A verb shows its base reading's headword, so a conjugated form of "walk" gives "{ walk }su-". A
// code that is no noun, verb, adjective or adverb keeps the jpPos it had.
void UntranslatedWordText(ParseNode& node) {
  const std::string_view name = SymbolNameOfCode(node.grammarCode);
  const bool verb = !name.empty() && name[0] == 'V';
  const FinePOS_EX& reading = node.reading.finePos;
  node.text = "{ " + ReadingHeadword(verb ? ReadingBase(reading) : reading) + " }";
  if (node.grammarCode == kNounCode) {
    node.jpPos = jp_pos::kNoun;
  } else if (verb) {
    node.text += "su-";
    node.jpPos = jp_pos::kSuruVerb;
  } else if (IsAdjectiveSymbolCode(node.grammarCode)) {
    node.jpPos = jp_pos::kAdjective;
  } else if (IsAdverbSymbolCode(node.grammarCode)) {
    node.text += "-ni";
    node.jpPos = jp_pos::kAdverbWithNi;
  }
}

void KeepEnglishSpans(ParseNode* tree, const TransferSentence& sentence, ParseNodePool& pool) {
  KeepEnglishAt(tree, sentence, pool);
}

}  // namespace ej
