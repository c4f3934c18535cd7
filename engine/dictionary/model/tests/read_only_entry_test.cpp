// The read-only entry base and the dictionary handle's guards, over a small read-only fake kind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/model_exceptions.h"

namespace ej {
namespace {

// One record at position 1, nothing stored.
class FakeReadOnlyEntry final : public ReadOnlyEntryRep_EX {
 public:
  using ReadOnlyEntryRep_EX::ReadOnlyEntryRep_EX;
  // Has to agree with CopyHeadword: four bytes of text, not counting a NUL.
  std::uint32_t HeadwordLength() const override { return 4; }
  // strncpy fills what is left of the buffer with NUL, so a size above 4 gives a terminated text.
  void CopyHeadword(char* buffer, std::size_t size) const override { std::strncpy(buffer, "fake", size); }
  // Null says there is no text in place, which sends the entry handle to CopyHeadword; the
  // headword test below depends on it.
  const char* HeadwordText() const override { return nullptr; }
  // Identity decides, so two fakes are different entries although both have the headword "fake".
  bool IsSameEntry(const EntryRep_EX& other) const override { return &other == this; }
  ForwardIterator<FinePOS_EX> FinePOSes() override { return MakeSingleElementIterator(FinePOS_EX(this, 1)); }
  // Gives back the position asked about, so a record is its own base, and CFs yields a chain of
  // that one record to match.
  FinePOS_EX BaseFinePOS(RecordPosition pos) override { return FinePOS_EX(this, pos); }
  ForwardIterator<FinePOS_EX> CFs(RecordPosition pos) override {
    return MakeSingleElementIterator(FinePOS_EX(this, pos));
  }
  std::int16_t POSCode(RecordPosition) const override { return 22; }
  bool FinePOSFlagA(RecordPosition) const override { return false; }
  bool FinePOSFlagB(RecordPosition) const override { return false; }
  int FinePOSClass(RecordPosition) const override { return 0; }
  bool ParaphrasePreferred(RecordPosition) const override { return false; }
  bool FinePOSPreferred(RecordPosition) const override { return false; }
  bool FinePOSHidden(RecordPosition) const override { return false; }
  bool CannotBeginSent(RecordPosition) const override { return false; }
  bool CannotEndSent(RecordPosition) const override { return false; }
  std::int16_t ParaphraseRank(RecordPosition) const override { return 0; }
  std::int16_t PValue(RecordPosition, bool) const override { return 0; }
  // Leaves the caller's buffer as it came; readers that want the empty strings go through
  // FormStringsInPlace.
  FormStringSet& FormStrings(FormStringSet& buffer, RecordPosition) const override { return buffer; }
  const FormStringSet* FormStringsInPlace(RecordPosition) const override { return &forms_; }
  std::uint32_t CodePairCount(RecordPosition) const override { return 0; }
  CodePairList CodePairs(RecordPosition) const override { return {}; }
  ForwardIterator<Paraphrase_EX> Paraphrases(RecordPosition) override {
    return MakeEmptyIterator<Paraphrase_EX>();
  }
  FinePOS_EX ParaphraseFinePOS(RecordPosition) override { return FinePOS_EX(this, 1); }
  std::string ParaphraseTranslationText(RecordPosition) override { return {}; }
  std::string ParaphraseText(RecordPosition) const override { return {}; }
  int ParaphraseInflectionCode(RecordPosition) const override { return 0; }
  std::int32_t ParaphraseValue(RecordPosition) const override { return 0; }
  SemanticSlot* SemanticSlots(SemanticSlot* buffer, RecordPosition) const override { return buffer; }
  // Borrows the model's cleared slots, so the fake needs no slot storage of its own.
  const SemanticSlot* SemanticSlotsInPlace(RecordPosition) const override { return ClearedSemanticSlots(); }
  // Sets the caller's pair to its empty value before returning it, unlike FormStrings and
  // SemanticSlots, which leave their buffer alone.
  DomainWordPair& ParaphraseValuePair(DomainWordPair& out, RecordPosition) const override { return out = {}; }
  std::string ParaphraseSecondText(RecordPosition) const override { return {}; }
  int ParaphraseVariant(RecordPosition) const override { return 0; }

 private:
  // Value-initialised, because FormStringsInPlace hands out its address and readers look at the
  // contents directly.
  FormStringSet forms_{};
};

// Derives from the service base but not from the learning interface, so a checked cast to the
// learning class has to fail on it.
class OtherService : public DictionaryInterface_ {};

// Holds one entry; records the keys it is asked about; offers one service of a foreign class
// under the learning name.
class FakeReadOnlyDictionary final : public DictionaryRep_EX {
 public:
  // The kind code 7 is read back through the caught exception in the refusal test, to show which
  // dictionary the exception carries.
  FakeReadOnlyDictionary() : DictionaryRep_EX(7) {}
  DictionaryStamp Stamp() const override { return {}; }
  void SetStamp(const DictionaryStamp&) override {
    // The exception carries a handle to this dictionary, so whoever catches it can ask which
    // dictionary refused.
    throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
  }
  // Logs the key and answers it with a new entry, whatever the key is. An iterator at its end
  // therefore shows that the handle never asked. The callback is ignored here.
  ForwardIterator<Entry_EX> Lookup(const char* key, std::size_t length, MaybeAnyLongerCallback*) override {
    // Built from pointer and length, so the key needs no terminator.
    asked.emplace_back(key, length);
    return MakeSingleElementIterator(Entry_EX(new FakeReadOnlyEntry(this)));
  }
  // Finds nothing for any prefix, so tests have to look at the log and not at the result.
  ForwardIterator<Entry_EX> LookupPrefix(const std::string& key) override {
    asked.push_back(key);
    return EmptyEntryIterator();
  }
  // The service is a member, so the returned pointer is good only as long as this dictionary
  // lives.
  DictionaryInterface_* GetInterface(const std::string& name) override {
    return name == kLearningInterfaceName ? &other_ : nullptr;
  }
  bool IsWritable() const override { return false; }
  // Begin, End and Find return handles without a rep, which are at both ends, so a walk over this
  // fake stops at once.
  BidirectionalIterator<Entry_EX> Begin() override { return {}; }
  BidirectionalIterator<Entry_EX> End() override { return {}; }
  BidirectionalIterator<Entry_EX> Find(const Entry_EX&) override { return {}; }
  Entry_EX AddEntry(const std::string&) override {
    throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
  }
  void RemoveEntry(const Entry_EX&) override {
    throw NotSupportedOnReadOnlyDictionary<Dictionary_EX>(Dictionary_EX(this));
  }

  // Keys from both kinds of lookup in call order; an empty list means the handle stopped the keys
  // itself.
  std::vector<std::string> asked;

 private:
  OtherService other_;
};

class CallbackSpy : public MaybeAnyLongerCallback {
 public:
  void MaybeAnyLonger() override { ++calls; }
  int calls = 0;
};

TEST(ReadOnlyEntry, EveryChangeIsRefusedWithTheOwningDictionary) {
  // The raw pointer is kept to build the entry with; the handle on the next line takes over the
  // rep and has to stay in scope while the pointer is used.
  auto* rep = new FakeReadOnlyDictionary;
  Dictionary_EX dictionary(rep);
  Entry_EX entry(new FakeReadOnlyEntry(rep));
  EntryRep_EX& e = *entry.Rep();
  // Handles are built from a rep and a bare position. Position 2 names no paraphrase of the fake,
  // which is enough here because the changes are to be refused whatever they name.
  const FinePOS_EX record(&e, 1);
  const Paraphrase_EX paraphrase(&e, 2);
  const FormStringSet forms{};
  const SemanticSlot slots[3] = {};

  // Pairing a name with each call lets one loop check them all and still report which one went
  // through. The closures capture by reference, so they must run while the locals above exist. A
  // new setter on the entry base needs a row here to be covered.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"AddFinePOS", [&] { e.AddFinePOS(); }},
      {"RemoveFinePOS", [&] { e.RemoveFinePOS(record); }},
      {"SetBaseFinePOS", [&] { e.SetBaseFinePOS(1, record); }},
      {"SetPOSCode", [&] { e.SetPOSCode(1, 3); }},
      {"SetFinePOSFlagA", [&] { e.SetFinePOSFlagA(1, true); }},
      {"SetFinePOSFlagB", [&] { e.SetFinePOSFlagB(1, true); }},
      {"SetFinePOSClass", [&] { e.SetFinePOSClass(1, 2); }},
      {"SetParaphrasePreferred", [&] { e.SetParaphrasePreferred(2, true); }},
      {"SetFinePOSPreferred", [&] { e.SetFinePOSPreferred(1, true); }},
      {"SetFinePOSHidden", [&] { e.SetFinePOSHidden(1, true); }},
      {"SetCannotBeginSent", [&] { e.SetCannotBeginSent(1, true); }},
      {"SetCannotEndSent", [&] { e.SetCannotEndSent(1, true); }},
      {"SetParaphraseRank", [&] { e.SetParaphraseRank(2, 1); }},
      {"SetPValue", [&] { e.SetPValue(1, 1, true); }},
      {"SetFormStrings", [&] { e.SetFormStrings(1, forms); }},
      {"SetCodePairs", [&] { e.SetCodePairs(1, {}); }},
      {"AddParaphrase", [&] { e.AddParaphrase(1); }},
      {"RemoveParaphrase", [&] { e.RemoveParaphrase(1, paraphrase); }},
      {"SetParaphraseTranslationText", [&] { e.SetParaphraseTranslationText(2, "x"); }},
      {"SetParaphraseText", [&] { e.SetParaphraseText(2, "x"); }},
      {"SetParaphraseInflectionCode", [&] { e.SetParaphraseInflectionCode(2, 1); }},
      {"SetParaphraseValue", [&] { e.SetParaphraseValue(2, 1); }},
      {"SetSemanticSlots", [&] { e.SetSemanticSlots(2, slots); }},
      {"SetParaphraseValuePair",
       [&] {
         e.SetParaphraseValuePair(2, {1, 2});
       }},
      {"SetParaphraseSecondText", [&] { e.SetParaphraseSecondText(2, "x"); }},
      {"SetParaphraseVariant", [&] { e.SetParaphraseVariant(2, 1); }},
  };
  for (const auto& [name, change] : changes) {
    // A try block instead of EXPECT_THROW, because the caught exception is examined. A change that
    // returns normally is recorded as a failure and the loop goes on with the next; an exception
    // of another type would end the test.
    try {
      change();
      ADD_FAILURE() << name << " was not refused";
    } catch (const NotSupportedOnReadOnlyDictionary<Dictionary_EX>& refusal) {
      // Equality with the handle shows that the entry found its owner by itself, as the calls
      // above pass no dictionary.
      EXPECT_TRUE(refusal.GetDictionary() == dictionary) << name;
      EXPECT_EQ(refusal.GetDictionary().KindCode(), 7) << name;
    }
  }
  // Reading is not refused: the fake does not override this reader, and the base answers null for
  // no stored pair.
  EXPECT_EQ(e.ParaphraseValuePairInPlace(2), nullptr);
  // These two refusals start in the fake dictionary's own overrides and must come through the
  // handle unchanged.
  EXPECT_THROW(dictionary.SetStamp({1, 0}), NotSupportedOnReadOnlyDictionary<Dictionary_EX>);
  EXPECT_THROW(dictionary.AddEntry("x"), NotSupportedOnReadOnlyDictionary<Dictionary_EX>);
}

TEST(ReadOnlyEntry, HeadwordFallsBackToACopyOfAtMost255Bytes) {
  auto* rep = new FakeReadOnlyDictionary;
  Dictionary_EX dictionary(rep);
  Entry_EX entry(new FakeReadOnlyEntry(rep));
  // HeadwordText gives null, so the string is built from the four bytes that CopyHeadword writes.
  EXPECT_EQ(entry.Headword(), "fake");
  // GetDictionary fills a handle passed in by the caller; starting from a null one shows that it
  // was really set.
  Dictionary_EX owner;
  entry.GetDictionary(owner);
  EXPECT_TRUE(owner == dictionary);
}

TEST(DictionaryHandle, KeysOver255BytesNeverReachTheRep) {
  auto* rep = new FakeReadOnlyDictionary;
  Dictionary_EX dictionary(rep);
  CallbackSpy spy;

  // 256 bytes is the shortest key refused, and 255, tried further down, the longest let through.
  // The fake would have returned an entry, so an end here means it was not asked.
  EXPECT_TRUE(dictionary.Lookup(std::string(256, 'a'), &spy).AtEnd());
  EXPECT_TRUE(dictionary.LookupText(std::string(300, 'a').c_str(), &spy).AtEnd());
  // The fake's prefix lookup is empty in any case, so only the check of the log below proves that
  // this key was stopped.
  EXPECT_TRUE(dictionary.LookupPrefix(std::string(256, 'a')).AtEnd());
  EXPECT_TRUE(rep->asked.empty());
  // A refused key does not reach the callback either.
  EXPECT_EQ(spy.calls, 0);

  EXPECT_FALSE(dictionary.Lookup(std::string(255, 'a')).AtEnd());
  EXPECT_FALSE(dictionary.LookupText("abc").AtEnd());
  // The result is dropped on purpose: the call is made for its line in the log, the third of the
  // three counted next.
  dictionary.LookupPrefix(std::string(255, 'b'));
  // ASSERT, because the lines after it index into the log and must not run on a shorter one.
  ASSERT_EQ(rep->asked.size(), 3u);
  EXPECT_EQ(rep->asked[0], std::string(255, 'a'));
  EXPECT_EQ(rep->asked[1], "abc");
}

TEST(DictionaryHandle, ServiceGettersGiveNullForMissingOrForeignServices) {
  Dictionary_EX dictionary(new FakeReadOnlyDictionary);
  // The learning name answers a service of another class: the checked cast refuses it.
  EXPECT_NE(dictionary.GetInterface(kLearningInterfaceName), nullptr);
  EXPECT_EQ(dictionary.GetLearningInterface(), nullptr);
  // The fake answers null for this name, and the getter passes that on instead of failing.
  EXPECT_EQ(dictionary.GetLockingInterface(), nullptr);
  // The name picks the service and the class is checked afterwards, so both must fit: the right
  // class under a name without a service gives null, and the same class under the learning name
  // succeeds.
  EXPECT_EQ(dictionary.GetInterfaceAs<OtherService>(kAlmightyIdiomInterfaceName), nullptr);
  EXPECT_NE(dictionary.GetInterfaceAs<OtherService>(kLearningInterfaceName), nullptr);
}

}  // namespace
}  // namespace ej
