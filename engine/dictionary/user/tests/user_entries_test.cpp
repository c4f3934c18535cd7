// The user dictionary as the engine reads it: lookups, readings by part of speech and flag,
// base readings and conjugated forms, form strings, paraphrases and the entry iterator.
#include <gtest/gtest.h>

#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/lookup/derived/derived_form_table.h"
#include "user_dict_view_fixture.h"

namespace ej::testing {
namespace {

using Names = std::vector<std::vector<std::string>>;

// Checks what the engine gets from a user dictionary after an editor has filled it. The fixture
// writes words through a writable handle, closes it and reopens the file read-only, and the tests
// then go from lookup to entry, from entry to readings, and from a reading to its base, its
// conjugated forms and its paraphrases. Readings are compared by the name of their table row,
// taken from the high half of the position. The last tests cover the calls a read-only handle
// refuses, the iteration over records, and the lock a live entry holds against a writer.
class CountingCallback : public MaybeAnyLongerCallback {
 public:
  void MaybeAnyLonger() override { ++calls; }
  int calls = 0;
};

std::string RowName(const FinePOS_EX& reading) { return UDFinePOSTable[reading.Position() >> 16].reading; }

class UserEntries : public ::testing::Test {
 protected:
  // The editor stores the words; the engine then opens the file read-only.
  void Store(const std::vector<UDEntryGroupInfo_EX>& words) {
    // Each call starts from the words already in the file and adds to them; a word the group
    // facility refuses ends the test with the thrown status.
    Dictionary_EX editor = OpenDictionary(path_, true);
    for (const auto& word : words) {
      GroupsOf(editor).AddGroup(word, true);
    }
    // Assigning an empty dictionary lets go of the writable handle before the engine opens the
    // same file, so the engine reads what the editor left on disk.
    editor = Dictionary_EX();
    engine_ = OpenDictionary(path_, false);
  }
  std::string path_ = TempPath("ud-entries");
  Dictionary_EX engine_;
};

// Without a gerund form the past form carries the combined reading and the participle record none:
// "taken" is found as an entry but has an empty reading list.
TEST_F(UserEntries, PastFormsReadByTheGerundFlag) {
  Store({Verb({"take", "took", "taken", "", ""})});
  EXPECT_EQ(ReadingNames(engine_, "take"), (Names{{"intr.", "trans."}}));
  EXPECT_EQ(ReadingNames(engine_, "took"), (Names{{"INTR_PPL", "TRANS_PPL"}}));
  EXPECT_EQ(ReadingNames(engine_, "taken"), (Names{{}}));
}

// The same verb with its gerund stored splits the readings: "took" is past and nothing else,
// "taken" participle and nothing else.
TEST_F(UserEntries, PastFormsWithTheFlagReadAsPastAndParticipleOnly) {
  Store({Verb({"take", "took", "taken", "takes", "taking"})});
  EXPECT_EQ(ReadingNames(engine_, "took"), (Names{{"INTR_PAST", "TRANS_PAST"}}));
  EXPECT_EQ(ReadingNames(engine_, "taken"), (Names{{"INTR_PPL_ONLY", "TRANS_PPL_ONLY"}}));
  // The key is in capitals while the stored form is "taking", so this also checks that lookup
  // folds case.
  EXPECT_EQ(ReadingNames(engine_, "TAKING"), (Names{{"INTR_GERUND", "TRANS_GERUND"}}));

  Entry_EX took = engine_.Lookup("took").Current();
  auto readings = took.FinePOSes();
  // Verb type 2 gives each record an intransitive reading followed by a transitive one, so one
  // step reaches the transitive reading.
  readings.Advance();
  const FinePOS_EX transPast = readings.Current();
  ASSERT_EQ(RowName(transPast), "TRANS_PAST");
  // The base reading belongs to another entry: from "took" it leads back to the record of "take",
  // keeping the transitive side.
  const FinePOS_EX base = transPast.BaseFinePOS();
  EXPECT_EQ(RowName(base), "trans.");
  EXPECT_EQ(base.Entry().Headword(), "take");
  std::vector<std::string> chain;
  // The walk over the forms starts at the base, not at the reading it was asked from, and stays
  // transitive throughout.
  for (auto cfs = transPast.CFs(); !cfs.AtEnd(); cfs.Advance()) {
    chain.push_back(cfs.Current().Entry().Headword() + ":" + RowName(cfs.Current()));
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"take:trans.", "took:TRANS_PAST", "taken:TRANS_PPL_ONLY",
                                             "takes:TRANS_3RD", "taking:TRANS_GERUND"}));
  EXPECT_EQ(took.Rep()->POSCode(transPast.Position()), 54);
}

// One key finds both spellings as two entries, and the capital in the stored headword, not in the
// key, decides between proper noun and common noun.
TEST_F(UserEntries, CapitalisedNounsReadAsProperNouns) {
  Store({Noun("Tokyo", "", Sjis("東京")), Noun("tokyo", "", Sjis("東京"))});
  EXPECT_EQ(ReadingNames(engine_, "Tokyo"), (Names{{"PN_SING"}, {"sb."}}));
  Entry_EX upper = engine_.Lookup("Tokyo").Current();
  const FinePOS_EX reading = upper.FinePOSes().Current();
  SemanticSlot slots[3];
  upper.Rep()->SemanticSlots(slots, reading.Position());
  SemanticSlot expected[3];
  for (int i = 0; i < 3; ++i) {
    // The expected slots are filled from the named-thing frame through the same Assign type, so
    // the comparison covers marks and code counts without listing them here.
    expected[i].Assign(NamedThingNounFrame().slots[i]);
    EXPECT_EQ(slots[i].Marks(), expected[i].Marks());
    EXPECT_EQ(slots[i].CodeCount(), expected[i].CodeCount());
  }
}

// "take off" begins with the key "take" but is not among the results of a plain lookup; its
// presence shows through the callback instead.
TEST_F(UserEntries, LookupMatchesWholeHeadwordsAndReportsLongerOnes) {
  Store({Verb({"take", "", "", "", ""}), Verb({"take off", "", "", "", ""})});
  CountingCallback callback;
  auto entries = engine_.Lookup("take", &callback);
  ASSERT_FALSE(entries.AtEnd());
  EXPECT_EQ(entries.Current().Headword(), "take");
  entries.Advance();
  EXPECT_TRUE(entries.AtEnd());
  EXPECT_EQ(callback.calls, 2);
  EXPECT_EQ(engine_.Lookup("take off").Current().Headword(), "take off");
  // A token of 80 letters cannot be a key, and lookup answers with an empty result instead of
  // raising an error.
  EXPECT_TRUE(engine_.Lookup(std::string(80, 'k')).AtEnd());
  std::vector<std::string> prefixed;
  // The prefix lookup includes the exact match and gives it before the longer headword.
  for (auto it = engine_.LookupPrefix("take"); !it.AtEnd(); it.Advance()) {
    prefixed.push_back(it.Current().Headword());
  }
  EXPECT_EQ(prefixed, (std::vector<std::string>{"take", "take off"}));
}

// Verb type 0 gives a transitive reading alone, so the first reading of "rely" is the one to
// examine.
TEST_F(UserEntries, ParaphrasesCarryTranslationParticleAndForms) {
  Store({Verb({"rely", "", "", "", ""}, 0, Sjis("に"), Sjis("泳ぐ")), Simple(7, "at once", Sjis("すぐに")),
         Simple(6, "Near", Sjis("近く"))});
  Entry_EX rely = engine_.Lookup("rely").Current();
  const FinePOS_EX reading = rely.FinePOSes().Current();
  EXPECT_EQ(RowName(reading), "trans.");
  const Paraphrase_EX p = reading.Paraphrases().Current();
  EXPECT_EQ(p.Position(), reading.Position());
  // The particle に comes back in romanised form inside the pattern, as "+ni".
  EXPECT_EQ(p.SecondText(), "(NP* : +ni:PostP)");
  EXPECT_EQ(rely.Rep()->ParaphraseTranslationText(p.Position()), Sjis("泳ぐ"));
  EXPECT_NE(rely.Rep()->ParaphraseText(p.Position()), Sjis("泳ぐ")) << "coded by the form rules";
  EXPECT_NE(rely.Rep()->ParaphraseInflectionCode(p.Position()), 0);
  EXPECT_EQ(rely.Rep()->FinePOSClass(reading.Position()), 1);
  // The value is the first unit of the entry's first record. The static_cast relies on the entry
  // coming from a user dictionary, as its rep has no other type here.
  EXPECT_EQ(rely.Rep()->ParaphraseValue(p.Position()),
            static_cast<std::int32_t>(static_cast<EntryRep_EJ_35UserDict*>(rely.Rep())->Units()[0]));

  const struct {
    const char* key;
    const char* first;
  } forms[] = {{"at once", "at_once"}, {"Near", "near"}};
  // Form strings are normalised from the headword: the space in "at once" becomes an underscore
  // and the capital of "Near" is lowered.
  for (const auto& c : forms) {
    Entry_EX e = engine_.Lookup(c.key).Current();
    FormStringSet set;
    e.Rep()->FormStrings(set, e.FinePOSes().Current().Position());
    EXPECT_STREQ(set.field[0].data(), c.first) << c.key;
  }
  FormStringSet set;
  rely.Rep()->FormStrings(set, reading.Position());
  // For a verb the form string comes from row 2 of the derived form table, not from the headword
  // "rely".
  EXPECT_STREQ(set.field[0].data(), DerivedFormTable()[2].formStrings[0]);
}

TEST_F(UserEntries, TheDictionaryIsReadOnlyThroughTheEngineInterfaces) {
  Store({Noun("dog", "dogs")});
  EXPECT_EQ(engine_.KindCode(), 10000);
  EXPECT_FALSE(engine_.IsWritable());
  // The learning facility is absent because statistics are off in a dictionary opened read-only,
  // while the locking and lower-case facilities remain.
  EXPECT_EQ(engine_.GetInterface(kLearningInterfaceName), nullptr);
  EXPECT_NE(engine_.GetInterfaceAs<ud_t>(kUserDictionaryLockingInterfaceName), nullptr);
  EXPECT_NE(engine_.GetInterface(kLowerCaseWordsInterfaceName), nullptr);
  EXPECT_EQ(engine_.GetInterface("NoSuchInterface"), nullptr);
  EXPECT_THROW(engine_.SetStamp({}), NotSupportedOnDictionary<Dictionary_EX>);
  EXPECT_THROW(engine_.AddEntry("cat"), NotSupportedOnDictionary<Dictionary_EX>);
  Entry_EX dog = engine_.Lookup("dog").Current();
  // Entries refuse changes too, with an exception type of their own: the dictionary as a whole
  // lacks the first two operations, whereas this one fails because of the read-only handle.
  EXPECT_THROW(dog.Rep()->SetPOSCode(0, 1), NotSupportedOnReadOnlyDictionary<Dictionary_EX>);
  EXPECT_THROW(OpenUserDictionary(-1, false), FileException);
}

// Two nouns give three stops, since the plural "dogs" is a record of its own, written right after
// its singular.
TEST_F(UserEntries, TheEntryIteratorStopsAtEveryRecordInUnitOrder) {
  Store({Noun("dog", "dogs"), Noun("cat")});
  std::vector<std::string> seen;
  auto it = engine_.Begin();
  EXPECT_TRUE(it.AtBegin());
  for (; !it.AtEnd(); it.Advance()) {
    seen.push_back(it.Current().Headword());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"dog", "dogs", "cat"}));
  EXPECT_TRUE(it == engine_.End());
  // Stepping back from the end position lands on the last record, which is what makes End usable
  // as a start for walking backwards.
  it.Retreat();
  EXPECT_EQ(it.Current().Headword(), "cat");
  auto found = engine_.Find(engine_.Lookup("dogs").Current());
  EXPECT_EQ(found.Current().Headword(), "dogs");
}

TEST_F(UserEntries, EntriesHoldOffAWriterInAnotherHandle) {
  Store({Noun("dog")});
  Dictionary_EX editor = OpenDictionary(path_, true);
  {
    // A live entry keeps its hold on the file, so the inner scope matters: the entry is destroyed
    // at its closing brace, and the same addition then succeeds.
    Entry_EX held = engine_.Lookup("dog").Current();
    EXPECT_THROW(GroupsOf(editor).AddGroup(Noun("cat"), true), LockAttemptFailed);
  }
  GroupsOf(editor).AddGroup(Noun("cat"), true);
  // The engine's handle was open all along; the changed counter in the file makes it reload its
  // index when it next locks for reading.
  EXPECT_FALSE(engine_.Lookup("cat").AtEnd()) << "the engine sees the editor's word at its next lookup";
}

}  // namespace
}  // namespace ej::testing
