/*
 * Builds the inputs that transfer tests feed to the code under test. Symbol names become grammar
 * codes through Code, for dictionary readings and chart edges alike. TestReadings writes its
 * readings into one dictionary and returns handles to them, which tests store in edges or cells.
 * TestChart then answers the TransferChart queries from what the test put in: edges by address,
 * span data by the pair of spanBefore and spanEnd.
 */
#include "engine/transfer/tree/testing/transfer_fixtures.h"

#include <stdexcept>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej::testing {

// An unknown name throws, so a misspelt symbol stops the test instead of running it with a wrong
// code.
std::int32_t Code(const std::string& symbol) {
  const auto code = FindGrammarSymbol(symbol);
  if (!code) throw std::invalid_argument("no grammar symbol " + symbol);
  return *code;
}

ChartEdgeFacts EdgeOf(const std::string& symbol, std::uint16_t flags, std::uint16_t spanBefore,
                      std::uint16_t spanEnd, const void* firstChild, const void* secondChild,
                      std::uint16_t ruleNumber) {
  ChartEdgeFacts edge;
  edge.grammarCode = Code(symbol);
  edge.flags = flags;
  edge.spanBefore = spanBefore;
  edge.spanEnd = spanEnd;
  edge.firstChild = firstChild;
  edge.secondChild = secondChild;
  edge.ruleNumber = ruleNumber;
  return edge;
}

TestReadings::TestReadings(std::uint16_t kindCode) : dictionary_(CreateTemporaryDictionary()) {
  dictionary_.SetKindCode(kindCode);
}

FinePOS_EX TestReadings::Add(const std::string& headword, const std::string& symbol,
                             std::vector<TestParaphrase> paraphrases, int priorityMark) {
  Entry_EX entry = dictionary_.AddEntry(headword);
  EntryRep_EX& rep = *entry.Rep();
  FinePOS_EX reading = rep.AddFinePOS();
  rep.SetPOSCode(reading.Position(), static_cast<std::int16_t>(Code(symbol)));
  rep.SetFinePOSClass(reading.Position(), priorityMark);
  // New paraphrases go first: add the last one first.
  for (auto it = paraphrases.rbegin(); it != paraphrases.rend(); ++it) {
    Paraphrase_EX p = rep.AddParaphrase(reading.Position());
    rep.SetParaphraseText(p.Position(), it->text);
    rep.SetParaphraseInflectionCode(p.Position(), it->jpPos);
    if (!it->secondText.empty()) rep.SetParaphraseSecondText(p.Position(), it->secondText);
  }
  return reading;
}

NodeReading TestReadings::AddReading(const std::string& headword, const std::string& symbol,
                                     std::vector<TestParaphrase> paraphrases, int priorityMark) {
  NodeReading r;
  r.finePos = Add(headword, symbol, std::move(paraphrases), priorityMark);
  ForwardIterator<Paraphrase_EX> it = r.finePos.Paraphrases();
  if (!it.AtEnd()) r.paraphrase = it.Current();
  return r;
}

FinePOS_EX TestReadings::AddForm(const std::string& symbol, const FinePOS_EX& base) {
  // The form is added through the base's own entry, so both share its headword; it gets no
  // paraphrases here.
  EntryRep_EX& rep = *base.Rep();
  FinePOS_EX form = rep.AddFinePOS();
  rep.SetPOSCode(form.Position(), static_cast<std::int16_t>(Code(symbol)));
  rep.SetBaseFinePOS(form.Position(), base);
  return form;
}

TestChart::TestChart(std::vector<std::string> words) : words_(WordListSentence::FromTexts(words)) {}

const void* TestChart::AddEdge(ChartEdgeFacts edge) {
  // The address serves as the edge's id: push_back on a deque does not move existing elements,
  // where a vector could. Children must be added first, since a parent edge holds their ids.
  edges_.push_back(std::move(edge));
  return &edges_.back();
}

bool TestChart::SpanKeepsEnglish(std::uint16_t spanBefore, std::uint16_t spanEnd) const {
  // Looks up with find, because operator[] would add a cell and cannot be used in a const method.
  const auto it = cells_.find({spanBefore, spanEnd});
  return it != cells_.end() && it->second.keepEnglish;
}

// The grammar code is ignored: a cell gives one answer for all codes.
bool TestChart::IsWordClassCategory(std::uint16_t spanBefore, std::uint16_t spanEnd, std::int32_t) const {
  const auto it = cells_.find({spanBefore, spanEnd});
  return it != cells_.end() && it->second.wordClassCategory;
}

FinePOS_EX TestChart::PreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd) const {
  const auto it = cells_.find({spanBefore, spanEnd});
  return it == cells_.end() ? FinePOS_EX() : it->second.preferred;
}

void TestChart::SetPreferredReading(std::uint16_t spanBefore, std::uint16_t spanEnd,
                                    const FinePOS_EX& reading) {
  // Creates the cell if the span has none, with both its flags false.
  cells_[{spanBefore, spanEnd}].preferred = reading;
}

bool TestChart::HonorsPriorityMark(int mark) const {
  return mark == 2 ? honorPriority2 : mark == 5 ? honorPriority5 : false;
}

std::uint16_t TestChart::RuleLabel(std::uint16_t ruleNumber) const {
  // A rule without an entry is its own label: with only 40 mapped to 7, rule 41 gives 41.
  const auto it = ruleLabels.find(ruleNumber);
  return it == ruleLabels.end() ? ruleNumber : it->second;
}

}  // namespace ej::testing
