// Entry operations on temporary entries: records, conjugated-form chains, paraphrases and the
// learned values that go with them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/model/reading_boxes.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/dictionary/model/temporary_learning.h"

namespace ej {
namespace {

// Walks an iterator to its end and keeps the handles, so a test compares contents and order in one
// step. The iterator comes by value, so the caller's own handle stays where it was.
template <class T>
std::vector<T> All(ForwardIterator<T> it) {
  std::vector<T> items;
  for (; !it.AtEnd(); it.Advance()) {
    items.push_back(it.Current());
  }
  return items;
}

// gtest builds a new fixture object for each test, so a test starts with one entry and no records.
// The members depend on each other in the order they are declared: the dictionary makes the entry,
// and the entry gives the rep.
class TemporaryEntryTest : public ::testing::Test {
 protected:
  Dictionary_EX dictionary = CreateTemporaryDictionary();
  Entry_EX entry = dictionary.AddEntry("word");
  // A plain reference that holds nothing. The tests that let go of both dictionary and entry do
  // not use it afterwards and go through their record handles instead.
  EntryRep_EX& rep = *entry.Rep();

  FinePOS_EX Add() { return rep.AddFinePOS(); }
  // Adds the paraphrase first and sets its text afterwards, since a text can be set only at a
  // position that exists. The record must not be a conjugated form, for which AddParaphrase
  // throws.
  Paraphrase_EX AddParaphrase(const FinePOS_EX& record, const char* text) {
    Paraphrase_EX p = rep.AddParaphrase(record.Position());
    rep.SetParaphraseText(p.Position(), text);
    return p;
  }
  // Reached through the dictionary handle, so it may be used only while that handle is set.
  DictionaryLearningInterface_EX& Learning() { return *dictionary.GetLearningInterface(); }
};

TEST_F(TemporaryEntryTest, NewRecordsComeFirstWithEveryFieldZero) {
  const FinePOS_EX older = Add();
  const FinePOS_EX newer = Add();
  // A new record goes to the front, so the one added last is listed first. Paraphrases, checked
  // below, follow the same rule.
  EXPECT_EQ(All(entry.FinePOSes()), (std::vector<FinePOS_EX>{newer, older}));
  const RecordPosition pos = newer.Position();
  EXPECT_EQ(rep.POSCode(pos), 0);
  EXPECT_EQ(rep.PValue(pos, false), 0);
  EXPECT_EQ(rep.PValue(pos, true), 0);
  EXPECT_EQ(rep.FinePOSClass(pos), 0);
  EXPECT_EQ(rep.CodePairCount(pos), 0u);
  EXPECT_TRUE(All(newer.Paraphrases()).empty());
  // The form strings can be read in place before any were set, and they read as empty.
  EXPECT_EQ(rep.FormStringsInPlace(pos)->field[0][0], '\0');

  const Paraphrase_EX first = AddParaphrase(newer, "ichi");
  const Paraphrase_EX second = AddParaphrase(newer, "ni");
  EXPECT_EQ(All(newer.Paraphrases()), (std::vector<Paraphrase_EX>{second, first}));
  EXPECT_EQ(first.Text(), "ichi");
  EXPECT_EQ(first.SecondText(), "");
  EXPECT_TRUE(first.FinePOS() == newer);
  EXPECT_FALSE(first.FinePOS() == older);
}

TEST_F(TemporaryEntryTest, SixFlagsAreIndependent) {
  using Getter = bool (EntryRep_EX::*)(RecordPosition) const;
  using Setter = void (EntryRep_EX::*)(RecordPosition, bool);
  // Getter and setter stand side by side as member pointers, so the loops below can set one flag
  // and read all six.
  const std::vector<std::pair<Getter, Setter>> flags = {
      {&EntryRep_EX::FinePOSFlagA, &EntryRep_EX::SetFinePOSFlagA},
      {&EntryRep_EX::FinePOSFlagB, &EntryRep_EX::SetFinePOSFlagB},
      {&EntryRep_EX::FinePOSPreferred, &EntryRep_EX::SetFinePOSPreferred},
      {&EntryRep_EX::FinePOSHidden, &EntryRep_EX::SetFinePOSHidden},
      {&EntryRep_EX::CannotBeginSent, &EntryRep_EX::SetCannotBeginSent},
      {&EntryRep_EX::CannotEndSent, &EntryRep_EX::SetCannotEndSent},
  };
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // A new record for each flag, so nothing from the round before can hide a mistake.
    const RecordPosition pos = Add().Position();
    (rep.*flags[i].second)(pos, true);
    // Reading all six after setting one catches two flags that share a bit; only the one just set
    // may read true.
    for (std::size_t j = 0; j < flags.size(); ++j) {
      EXPECT_EQ((rep.*flags[j].first)(pos), i == j) << "set " << i << " read " << j;
    }
    (rep.*flags[i].second)(pos, false);
    EXPECT_FALSE((rep.*flags[i].first)(pos));
  }
}

TEST_F(TemporaryEntryTest, ValuesKeepTheirInMemoryWidths) {
  const FinePOS_EX record = Add();
  const RecordPosition pos = record.Position();
  const Paraphrase_EX p = AddParaphrase(record, "x");
  // The bool picks one of two separate PValues: true stores 5 in one while the other still reads
  // 0, and -3 then goes into the other.
  rep.SetPValue(pos, 5, true);
  EXPECT_EQ(rep.PValue(pos, true), 5);
  EXPECT_EQ(rep.PValue(pos, false), 0) << "PValue 0 untouched";
  rep.SetPValue(pos, -3, false);
  EXPECT_EQ(rep.PValue(pos, false), -3);

  // Values are cut to the field's low bits and the top bit becomes the sign. 9 is 1001 in binary:
  // four bits read -7, ten bits 9, and three bits keep 001, which is 1. 512 needs ten bits, so the
  // widest field reads -512 and the other two 0.
  const std::vector<std::tuple<int, int, int, int>> widths = {
      // value, class (4-bit signed), inflection code (10-bit signed), variant (3-bit signed)
      {3, 3, 3, 3}, {7, 7, 7, -1}, {9, -7, 9, 1}, {511, -1, 511, -1}, {512, 0, -512, 0},
  };
  for (const auto& [value, asClass, asInflection, asVariant] : widths) {
    rep.SetFinePOSClass(pos, value);
    rep.SetParaphraseInflectionCode(p.Position(), value);
    rep.SetParaphraseVariant(p.Position(), value);
    EXPECT_EQ(rep.FinePOSClass(pos), asClass) << value;
    EXPECT_EQ(rep.ParaphraseInflectionCode(p.Position()), asInflection) << value;
    EXPECT_EQ(rep.ParaphraseVariant(p.Position()), asVariant) << value;
  }
}

TEST_F(TemporaryEntryTest, FormStringsAreCutTo24BytesAndPaddedWithNul) {
  const RecordPosition pos = Add().Position();
  FormStringSet in{};
  // Fills the field to its last byte, so storing has to cut one x to make room for the terminator:
  // 24 remain.
  std::memset(in.field[0].data(), 'x', kFormStringFieldSize);  // 25 bytes, no terminator
  std::memcpy(in.field[1].data(), "ab\0junk", 7);
  rep.SetFormStrings(pos, in);
  FormStringSet out;
  // Fills the buffer with question marks, so a byte that FormStrings fails to write would show.
  std::memset(static_cast<void*>(&out), '?', sizeof out);
  rep.FormStrings(out, pos);
  EXPECT_EQ(std::string(out.field[0].data()), std::string(24, 'x'));
  EXPECT_EQ(out.field[0][24], '\0');
  EXPECT_EQ(std::string(out.field[1].data()), "ab");
  // The input had a 'j' at index 3, behind the terminator. It must not be stored, or equal texts
  // could differ when compared byte by byte.
  EXPECT_EQ(out.field[1][3], '\0') << "bytes after the text are NUL";
  EXPECT_EQ(out.field[2][0], '\0');
  // The copied and the in-place reading must agree in every byte, padding included.
  EXPECT_EQ(std::memcmp(rep.FormStringsInPlace(pos), &out, sizeof out), 0);
}

TEST_F(TemporaryEntryTest, ParaphraseSlotsTextsAndValuePair) {
  const FinePOS_EX record = Add();
  const RecordPosition p = AddParaphrase(record, "x").Position();

  SemanticSlot slots[3];
  // Fills the slots with a value that is not zero, so the checks below show that SemanticSlots
  // overwrites the buffer even though nothing was stored.
  std::memset(static_cast<void*>(slots), 0x7F, sizeof slots);
  rep.SemanticSlots(slots, p);
  for (const SemanticSlot& slot : slots) {
    EXPECT_EQ(slot.Marks(), 0);
    EXPECT_EQ(slot.Code(0), 0);
    EXPECT_EQ(slot.literals[0][0], '\0');
  }
  SemanticSlot stored[3] = {};
  stored[1].flags = SemanticSlot::kRoleFlag;
  stored[1].SetCode(0, -18);
  rep.SetSemanticSlots(p, stored);
  EXPECT_EQ(rep.SemanticSlotsInPlace(p)[1].Code(0), -18);
  EXPECT_EQ(rep.SemanticSlotsInPlace(p)[1].Marks(), SemanticSlot::kRoleFlag);

  DomainWordPair pair{9, 9};
  // With no pair stored the caller's 9, 9 is overwritten with zeros, while the in-place reader
  // says null. Only null tells a missing pair from a stored one.
  EXPECT_EQ(rep.ParaphraseValuePair(pair, p), (DomainWordPair{0, 0}));
  EXPECT_EQ(rep.ParaphraseValuePairInPlace(p), nullptr);
  // One value other than zero is enough for the pair to be kept.
  rep.SetParaphraseValuePair(p, {0, 0x2000000});
  ASSERT_NE(rep.ParaphraseValuePairInPlace(p), nullptr);
  EXPECT_EQ(rep.ParaphraseValuePair(pair, p), (DomainWordPair{0, 0x2000000}));
  rep.SetParaphraseValuePair(p, {0, 0});
  EXPECT_EQ(rep.ParaphraseValuePairInPlace(p), nullptr) << "two zeros remove the pair";

  rep.SetParaphraseSecondText(p, "second");
  EXPECT_EQ(rep.ParaphraseSecondText(p), "second");
  rep.SetParaphraseSecondText(p, "");
  EXPECT_EQ(rep.ParaphraseSecondText(p), "");
  // -70000 lies below the sixteen-bit minimum of -32768, so it comes back whole only from a wider
  // field.
  rep.SetParaphraseValue(p, -70000);
  EXPECT_EQ(rep.ParaphraseValue(p), -70000);
  rep.SetParaphraseRank(p, 4);
  EXPECT_EQ(rep.ParaphraseRank(p), 4);
  // The call is accepted and the stored text stays "x"; the display text is derived from it, as
  // the next test shows.
  rep.SetParaphraseTranslationText(p, "ignored");
  EXPECT_EQ(rep.ParaphraseText(p), "x");
}

TEST_F(TemporaryEntryTest, DisplayTextOfRomajiAndOfNonRomaji) {
  const FinePOS_EX record = Add();
  const Paraphrase_EX kana = AddParaphrase(record, "toukyou");
  const Paraphrase_EX marker = AddParaphrase(record, "xxabc");
  const Paraphrase_EX name = AddParaphrase(record, "Tokyo");
  // The test fixes only that the display text exists and differs from the romaji, not its exact
  // wording. A text that is not taken for romaji, such as "xxabc" or the capitalised "Tokyo",
  // gives an empty one.
  EXPECT_NE(rep.ParaphraseTranslationText(kana.Position()), "");
  EXPECT_NE(rep.ParaphraseTranslationText(kana.Position()), "toukyou");
  EXPECT_EQ(rep.ParaphraseTranslationText(marker.Position()), "");
  EXPECT_EQ(rep.ParaphraseTranslationText(name.Position()), "");

  // Codes outside the tables (negative after the narrow fields) still give a text, no fault.
  rep.SetPOSCode(record.Position(), -5);
  // -1 fits the ten-bit field and reads back as -1, so the derivation really meets a negative code
  // and must not use it as an index.
  rep.SetParaphraseInflectionCode(kana.Position(), -1);
  EXPECT_NE(rep.ParaphraseTranslationText(kana.Position()), "");
}

TEST_F(TemporaryEntryTest, ConjugatedFormsReadTheirBaseAndRefuseBaseOnlyChanges) {
  const FinePOS_EX base = Add();
  const FinePOS_EX cf1 = Add();
  const FinePOS_EX cf2 = Add();
  // A record without forms is a chain of one, with itself as its base.
  EXPECT_EQ(All(base.CFs()), (std::vector<FinePOS_EX>{base}));
  const Paraphrase_EX p = AddParaphrase(base, "base text");
  rep.SetCodePairs(base.Position(), {{3, 7}, {58, -1}});

  rep.SetBaseFinePOS(cf1.Position(), base);
  rep.SetBaseFinePOS(cf2.Position(), base);  // inserted directly after the base
  // After the first call the chain is base, cf1. The second form goes in directly behind the base,
  // which gives base, cf2, cf1.
  EXPECT_EQ(All(cf1.CFs()), (std::vector<FinePOS_EX>{base, cf2, cf1}));
  EXPECT_TRUE(cf1.BaseFinePOS() == base);
  EXPECT_TRUE(base.BaseFinePOS() == base);
  // Paraphrases and code pairs belong to the base; a form stores none of these and reads through
  // to it.
  EXPECT_EQ(All(cf1.Paraphrases()), (std::vector<Paraphrase_EX>{p}));
  EXPECT_EQ(cf1.CodePairs(), (CodePairList{{3, 7}, {58, -1}}));
  EXPECT_EQ(rep.CodePairCount(cf2.Position()), 2u);

  // These three change what the base owns. Called on a form they throw, since the change would
  // otherwise reach all records of the chain.
  const std::vector<std::pair<const char*, std::function<void()>>> refused = {
      {"AddParaphrase", [&] { rep.AddParaphrase(cf1.Position()); }},
      {"RemoveParaphrase", [&] { rep.RemoveParaphrase(cf1.Position(), p); }},
      {"SetCodePairs", [&] { rep.SetCodePairs(cf1.Position(), {}); }},
  };
  for (const auto& [name, change] : refused) {
    EXPECT_THROW(change(), CannotSetThatOnCF) << name;
  }
  // The refusal must come before any change, so the base still has its one paraphrase and both
  // code pairs.
  EXPECT_EQ(All(base.Paraphrases()).size(), 1u) << "nothing changed";
  EXPECT_EQ(base.CodePairs().size(), 2u);

  rep.SetBaseFinePOS(cf1.Position(), base);  // already a CF of base: no change
  // Had cf1 been taken out and put in again, it would now stand before cf2.
  EXPECT_EQ(All(base.CFs()), (std::vector<FinePOS_EX>{base, cf2, cf1}));
}

TEST_F(TemporaryEntryTest, MovingAChainHeadHandsItsChainToItsFirstForm) {
  const FinePOS_EX a = Add();
  const FinePOS_EX b = Add();
  const FinePOS_EX c = Add();
  const FinePOS_EX other = Add();
  // c goes in before b because each form lands directly behind the base; the reverse calls would
  // give a, c, b.
  rep.SetBaseFinePOS(c.Position(), a);
  rep.SetBaseFinePOS(b.Position(), a);  // chain: a, b, c

  // a can join another chain only without its forms. b, the first of them, becomes the base and
  // keeps c, so c's base changes although c was not named.
  rep.SetBaseFinePOS(a.Position(), other);
  EXPECT_EQ(All(other.CFs()), (std::vector<FinePOS_EX>{other, a}));
  EXPECT_EQ(All(b.CFs()), (std::vector<FinePOS_EX>{b, c}));
  EXPECT_TRUE(c.BaseFinePOS() == b);

  // A base given as a CF record is first made a base of its own.
  rep.SetBaseFinePOS(b.Position(), c);
  // The two have changed places: c left b's chain before b joined it, so neither ends up as the
  // base of the other's base.
  EXPECT_EQ(All(c.CFs()), (std::vector<FinePOS_EX>{c, b}));
}

TEST_F(TemporaryEntryTest, RemovingRecordsKeepsChainsWhole) {
  const FinePOS_EX base = Add();
  const FinePOS_EX cf1 = Add();
  const FinePOS_EX cf2 = Add();
  rep.SetBaseFinePOS(cf2.Position(), base);
  rep.SetBaseFinePOS(cf1.Position(), base);  // base, cf1, cf2

  // Takes out the middle of the chain; the base must then lead on to cf2.
  rep.RemoveFinePOS(cf1);
  EXPECT_EQ(All(base.CFs()), (std::vector<FinePOS_EX>{base, cf2}));
  // With the base gone the remaining form becomes a base of its own, or it would go on pointing at
  // a removed record.
  rep.RemoveFinePOS(base);
  EXPECT_EQ(All(cf2.CFs()), (std::vector<FinePOS_EX>{cf2}));
  EXPECT_TRUE(cf2.BaseFinePOS() == cf2);
  EXPECT_EQ(All(entry.FinePOSes()), (std::vector<FinePOS_EX>{cf2}));

  Dictionary_EX elsewhere = CreateTemporaryDictionary();
  // Same headword but another dictionary, so the record belongs to a different entry, and this
  // entry must not touch it.
  const FinePOS_EX foreign = elsewhere.AddEntry("word").Rep()->AddFinePOS();
  rep.RemoveFinePOS(foreign);  // not held: left alone
  EXPECT_EQ(All(entry.FinePOSes()).size(), 1u);
  EXPECT_EQ(All(foreign.Entry().FinePOSes()).size(), 1u);
}

TEST_F(TemporaryEntryTest, LearnedCountsAndMarksReadZeroUntilSetAndZeroErases) {
  const FinePOS_EX record = Add();
  const Paraphrase_EX p = AddParaphrase(record, "x");
  auto& learning = Learning();
  EXPECT_EQ(learning.GetFinePOSCount(record), 0u);
  learning.SetFinePOSCount(record, 3);
  // Adds to the count set before, 3 and 1 giving 4. A count that was never set starts from 0, as
  // the two increments of the paraphrase show.
  learning.IncrementFinePOSCount(record);
  EXPECT_EQ(learning.GetFinePOSCount(record), 4u);
  learning.IncrementParaphraseCount(p);
  learning.IncrementParaphraseCount(p);
  EXPECT_EQ(learning.GetParaphraseCount(p), 2u);
  learning.SetFinePOSMark(record, 1);
  learning.SetParaphraseMark(p, 5);
  EXPECT_EQ(learning.GetFinePOSMark(record), 1u);
  EXPECT_EQ(learning.GetParaphraseMark(p), 5u);
  // A record made just now reads 0 although another record of the same entry has a count.
  EXPECT_EQ(learning.GetFinePOSCount(Add()), 0u) << "keys are per record";

  learning.SuppressFinePOSCount(record);
  EXPECT_EQ(learning.GetFinePOSCount(record), 0u);
  EXPECT_EQ(learning.GetFinePOSMark(record), 1u) << "only the count is suppressed";
  learning.SetParaphraseCount(p, 0);
  EXPECT_EQ(learning.GetParaphraseCount(p), 0u);
  // Unlike the suppression above, this drops the marks as well as the counts.
  learning.ClearAll();
  EXPECT_EQ(learning.GetFinePOSMark(record), 0u);
  EXPECT_EQ(learning.GetParaphraseMark(p), 0u);
}

TEST_F(TemporaryEntryTest, RemovingARecordForgetsItsOwnLearnedValuesOnly) {
  const FinePOS_EX base = Add();
  const FinePOS_EX cf = Add();
  const FinePOS_EX kept = Add();
  const Paraphrase_EX p = AddParaphrase(base, "base");
  const Paraphrase_EX q = AddParaphrase(kept, "kept");
  rep.SetBaseFinePOS(cf.Position(), base);
  auto& learning = Learning();
  for (const FinePOS_EX& r : {base, cf, kept}) {
    learning.SetFinePOSCount(r, 2);
    learning.SetFinePOSMark(r, 1);
  }
  learning.SetParaphraseCount(p, 7);
  learning.SetParaphraseMark(p, 1);
  learning.SetParaphraseCount(q, 8);

  // A CF record reads its base's paraphrases but does not own them: they keep their values.
  rep.RemoveFinePOS(cf);
  // The form showed p through its base. Removing the form must not take p's count of 7 with it.
  EXPECT_EQ(learning.GetParaphraseCount(p), 7u);
  EXPECT_EQ(learning.GetFinePOSCount(base), 2u);

  rep.RemoveFinePOS(base);
  // Removing base forgets p, which it owned, but must leave the values of the other record and its
  // paraphrase.
  EXPECT_EQ(learning.GetParaphraseCount(q), 8u);
  EXPECT_EQ(learning.GetFinePOSCount(kept), 2u);
  // q still has a count of 8 here, so the removal has to forget that as well.
  rep.RemoveParaphrase(kept.Position(), q);
  EXPECT_TRUE(All(kept.Paraphrases()).empty());
  // Only kept's own count and mark remain: nothing of the removed records or paraphrase.
  learning.SetFinePOSCount(kept, 0);
  learning.SetFinePOSMark(kept, 0);
  const Paraphrase_EX fresh = AddParaphrase(kept, "fresh");
  // A count left behind for a removed paraphrase could turn up here if the new one were given the
  // same position.
  EXPECT_EQ(learning.GetParaphraseCount(fresh), 0u);
}

TEST_F(TemporaryEntryTest, RemovingAFormThatHadParaphrasesForgetsThemToo) {
  const FinePOS_EX base = Add();
  const FinePOS_EX former = Add();
  const Paraphrase_EX own = AddParaphrase(former, "own");
  const Paraphrase_EX other = AddParaphrase(base, "other");
  auto& learning = Learning();
  // KeyCount is read through the concrete class. The cast is to a reference, so a service of
  // another class would throw instead of giving null.
  auto& maps = dynamic_cast<TempDict_EX_DictionaryLearningInterface&>(learning);
  learning.SetParaphraseCount(own, 3);
  learning.SetParaphraseMark(own, 1);
  learning.SetParaphraseCount(other, 4);
  rep.SetBaseFinePOS(former.Position(), base);  // its own paraphrase is hidden, not gone
  // As a form, former now shows the base's paraphrases, but it still holds its own, and the
  // learned count stays with it.
  EXPECT_EQ(learning.GetParaphraseCount(own), 3u);

  rep.RemoveFinePOS(former);
  // Before the removal there were values for two paraphrases, own and other. Removing former has
  // to reach the hidden one, which listing its paraphrases would not show.
  EXPECT_EQ(maps.KeyCount(), 1u) << "only the base's paraphrase keeps a value";
  // The maps stay usable: no key refers to a freed record.
  const Paraphrase_EX fresh = AddParaphrase(base, "fresh");
  learning.SetParaphraseCount(fresh, 1);
  EXPECT_EQ(learning.GetParaphraseCount(other), 4u);
  EXPECT_EQ(maps.KeyCount(), 2u);
}

TEST_F(TemporaryEntryTest, HandlesKeepTheirRecordsAfterTheDictionaryIsGone) {
  const FinePOS_EX record = Add();
  rep.SetPOSCode(record.Position(), 22);
  const Paraphrase_EX p = AddParaphrase(record, "nokoru");
  // Drops the fixture's two handles, which leaves record and p as the holders of the entry. The
  // fixture's rep reference is not used from here on.
  dictionary = Dictionary_EX();
  entry = Entry_EX();
  EXPECT_EQ(record.Rep()->POSCode(record.Position()), 22);
  EXPECT_EQ(p.Text(), "nokoru");
  EXPECT_EQ(All(record.Paraphrases()).size(), 1u);
}

TEST_F(TemporaryEntryTest, ReadingBoxesHoldTheirEntryCounted) {
  // Make refuses a null handle by returning null, so a box that exists has an entry behind it.
  EXPECT_EQ(FinePOSHandleBox::Make(FinePOS_EX()), nullptr) << "no rep, no box";
  const FinePOS_EX record = Add();
  const Paraphrase_EX p = AddParaphrase(record, "erabu");
  // Taken after record and p were made, so their references are already in the number and only the
  // boxes are measured.
  const std::int32_t before = rep.ReferenceCount();
  auto box = FinePOSHandleBox::Make(record);
  auto* pair = new FinePOSParaphrasePair(record, p);
  auto* copy = new FinePOSParaphrasePair(*pair);
  // The box adds 1, the pair 2 and its copy 2, as record handle and paraphrase handle each count.
  // Copying a pair must add references of its own, or deleting the first pair would take them from
  // the copy.
  EXPECT_EQ(rep.ReferenceCount(), before + 5) << "one for the box, two for each pair";
  delete pair;
  EXPECT_EQ(rep.ReferenceCount(), before + 3);
  dictionary = Dictionary_EX();
  entry = Entry_EX();
  // The fixture's handles are gone, and the copy still reads its paraphrase after the pair it was
  // made from was deleted.
  EXPECT_EQ(copy->paraphrase.Text(), "erabu");
  EXPECT_TRUE(box->Handle() == copy->finePOS);
  delete copy;
}

TEST_F(TemporaryEntryTest, RankingPrefersMarksThenPValueThenRankThenTheSecond) {
  // The fields stand in the order in which the rows of the table give them; the ranking looks at
  // the two marks together before the numbers.
  struct Reading {
    bool paraphrasePreferred;
    bool recordPreferred;
    std::int16_t pValue;
    std::int16_t rank;
  };
  // Builds a reading from a record of its own with one paraphrase, so the marks and numbers of one
  // reading cannot leak into the other.
  auto make = [&](const Reading& r) {
    const FinePOS_EX record = Add();
    rep.SetFinePOSPreferred(record.Position(), r.recordPreferred);
    // false selects PValue 0, the one the ranking compares; the other stays 0 in all cases.
    rep.SetPValue(record.Position(), r.pValue, false);
    const Paraphrase_EX p = AddParaphrase(record, "x");
    rep.SetParaphrasePreferred(p.Position(), r.paraphrasePreferred);
    rep.SetParaphraseRank(p.Position(), r.rank);
    return std::make_pair(record, p);
  };
  // Third row traced: the first reading has a preferred paraphrase and the second a preferred
  // record. Either mark counts as preferred, so the marks cancel out and PValue decides, 4 against
  // 5, for the second. Smaller wins for PValue and rank alike, and the last row shows that a full
  // tie goes to the second reading, so the order of the arguments matters.
  const std::vector<std::tuple<Reading, Reading, bool>> cases = {
      {{false, false, 0, 0}, {true, false, 9, 9}, true},     // preferred paraphrase wins
      {{false, true, 0, 0}, {false, false, -9, -9}, false},  // preferred record wins
      {{true, false, 5, 0}, {false, true, 4, 0}, true},      // both preferred: smaller PValue 0
      {{false, false, 1, 9}, {false, false, 2, 0}, false},
      {{false, false, 1, 2}, {false, false, 1, 1}, true},  // then the smaller rank
      {{false, false, 1, 1}, {false, false, 1, 2}, false},
      {{false, false, 1, 1}, {false, false, 1, 1}, true},  // full tie: the second
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& [a, b, secondWins] = cases[i];
    // The records of earlier cases stay in the entry; this does no harm, since only the two
    // readings passed in are compared.
    const auto [ar, ap] = make(a);
    const auto [br, bp] = make(b);
    EXPECT_EQ(SecondReadingWins(ar, ap, br, bp), secondWins) << "case " << i;
  }
}

}  // namespace
}  // namespace ej
