/*
 * Checks the copying of readings and paraphrases between dictionaries. The first test fills a
 * reading and a paraphrase in one temporary dictionary and reads the copies back from another,
 * learned values included. The second starts from a compiled dictionary and looks at what differs
 * there: conjugated forms, missing learned values, paraphrase order and empty code pairs. Both
 * copy the reading first and then hang the paraphrases on the copy.
 */
#include "engine/lookup/reading_copy/reading_copy.h"

#include <gtest/gtest.h>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// Takes a snapshot of the list in its own order, so that a test can index it and can go on adding
// paraphrases while it loops over the result.
std::vector<Paraphrase_EX> ParaphrasesOf(const FinePOS_EX& f) {
  std::vector<Paraphrase_EX> out;
  for (auto it = f.Paraphrases(); !it.AtEnd(); it.Advance()) out.push_back(it.Current());
  return out;
}

// The values are chosen to differ from one another, such as -100 and -200 for the p values or 9
// and 5 for the counts, so that a copy which mixed up two of them would fail.
TEST(CopyReadings, CarryEveryFieldAndTheLearnedCountsAndMarks) {
  Dictionary_EX source = CreateTemporaryDictionary();
  Dictionary_EX target = CreateTemporaryDictionary();
  Entry_EX e = source.AddEntry("run");
  FinePOS_EX f = e.Rep()->AddFinePOS();
  EntryRep_EX& r = *f.Rep();
  const RecordPosition at = f.Position();
  r.SetPOSCode(at, 54);
  r.SetFinePOSFlagA(at, true);
  r.SetFinePOSClass(at, 4);
  r.SetFinePOSPreferred(at, true);
  r.SetCannotEndSent(at, true);
  r.SetPValue(at, -100, false);
  r.SetPValue(at, -200, true);
  FormStringSet strings;
  // The size given to snprintf includes the terminating null, so at most 24 characters would be
  // written.
  std::snprintf(strings.field[1].data(), 25, "%s", "P1I0");
  r.SetFormStrings(at, strings);
  r.SetCodePairs(at, {{20, 3}, {32, 5}});
  Paraphrase_EX q = r.AddParaphrase(at);
  r.SetParaphraseText(q.Position(), "hashiru");
  r.SetParaphraseRank(q.Position(), -617);
  r.SetParaphraseValue(q.Position(), 77);
  r.SetParaphraseSecondText(q.Position(), "second");
  r.SetParaphraseVariant(q.Position(), 2);
  r.SetParaphraseValuePair(q.Position(), {4, 8});
  source.GetLearningInterface()->SetFinePOSCount(f, 9);
  source.GetLearningInterface()->SetFinePOSMark(f, 1);
  source.GetLearningInterface()->SetParaphraseCount(q, 5);
  source.GetLearningInterface()->SetParaphraseMark(q, 3);

  Entry_EX te = target.AddEntry("run");
  FinePOS_EX n = CopyFinePOSReading(f, te);
  Paraphrase_EX p = CopyParaphraseReading(q, n);
  EntryRep_EX& t = *n.Rep();
  EXPECT_EQ(t.POSCode(n.Position()), 54);
  EXPECT_TRUE(t.FinePOSFlagA(n.Position()));
  EXPECT_EQ(t.FinePOSClass(n.Position()), 4);
  EXPECT_TRUE(t.FinePOSPreferred(n.Position()));
  EXPECT_TRUE(t.CannotEndSent(n.Position()));
  // Never set on the source: false must come across too, and must not be confused with the flag
  // for the sentence end, which is true.
  EXPECT_FALSE(t.CannotBeginSent(n.Position()));
  EXPECT_EQ(t.PValue(n.Position(), false), -100);
  EXPECT_EQ(t.PValue(n.Position(), true), -200);
  FormStringSet copied;
  EXPECT_STREQ(t.FormStrings(copied, n.Position()).field[1].data(), "P1I0");
  EXPECT_EQ(t.CodePairs(n.Position()), (CodePairList{{20, 3}, {32, 5}}));
  // The source paraphrase is copied by its own call only; a reading copy that brought paraphrases
  // along would make this two.
  EXPECT_TRUE(ParaphrasesOf(n).size() == 1u);
  EXPECT_EQ(p.Text(), "hashiru");
  EXPECT_EQ(t.ParaphraseRank(p.Position()), -617);
  EXPECT_EQ(t.ParaphraseValue(p.Position()), 77);
  EXPECT_EQ(p.SecondText(), "second");
  EXPECT_EQ(t.ParaphraseVariant(p.Position()), 2);
  DomainWordPair pair;
  EXPECT_EQ(t.ParaphraseValuePair(pair, p.Position()), (DomainWordPair{4, 8}));
  DictionaryLearningInterface_EX* learned = target.GetLearningInterface();
  EXPECT_EQ(learned->GetFinePOSCount(n), 9u);
  EXPECT_EQ(learned->GetFinePOSMark(n), 1u);  // an excluded reading stays excluded
  EXPECT_EQ(learned->GetParaphraseCount(p), 5u);
  EXPECT_EQ(learned->GetParaphraseMark(p), 3u);
}

TEST(CopyReadings, FromACompiledDictionaryWithoutStatisticsCarryNoLearnedValues) {
  Dictionary_EX compiled = dictc::testing::OpenLexicon(R"(@dict kind=1
walk
  VT01 p=-50
    = aruku :VV
    = ayumu :VV
    domain 20=2
    cf walked
)");
  Dictionary_EX target = CreateTemporaryDictionary();
  // The lexicon defines walked only as a cf line under walk, so this reading is a conjugated form
  // that leans on a base record.
  Entry_EX walked = compiled.Lookup("walked").Current();
  FinePOS_EX cf = walked.FinePOSes().Current();
  Entry_EX te = target.AddEntry("walked");
  FinePOS_EX n = CopyFinePOSReading(cf, te);
  // A conjugated form becomes a base record of its own, with its base's code pairs.
  EXPECT_EQ(n.BaseFinePOS(), n);
  EXPECT_EQ(n.CodePairs(), (CodePairList{{20, 2}}));
  // The target does have a learning service, so the zero shows that nothing was written to it, not
  // that nothing could be.
  EXPECT_EQ(target.GetLearningInterface()->GetFinePOSCount(n), 0u);
  // Copied one by one, the paraphrases come out in reverse order.
  for (const Paraphrase_EX& q : ParaphrasesOf(cf)) CopyParaphraseReading(q, n);
  // Each copy goes to the front of the list, so the source's second paraphrase, copied last, now
  // stands first.
  const auto copies = ParaphrasesOf(n);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].Text(), ParaphrasesOf(cf)[1].Text());
  // A reading without code pairs leaves the copy's list empty.
  Entry_EX plain = target.AddEntry("plain");
  // The new reading gets no code pairs, which takes the copy through the branch that never calls
  // SetCodePairs.
  FinePOS_EX none = plain.Rep()->AddFinePOS();
  EXPECT_TRUE(CopyFinePOSReading(none, te).CodePairs().empty());
}

}  // namespace
}  // namespace ej
