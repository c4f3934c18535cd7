// Word groups: storing, reading back, refusing, removing and replacing user words.
#include <gtest/gtest.h>

#include "user_dict_view_fixture.h"

namespace ej::testing {
namespace {

// Exercises the group facility on one writable dictionary per test, checking each result both
// through the group interface and in the raw records of the file. Adding a word writes one record
// for each form that is given and chains them, so the raw view shows the links, the order and
// anything left over after a failure. Iterators returned by adding, replacing and removing are
// used for the next step. Reopening the dictionary within a test shows that a word really reached
// the file.
class UserGroups : public ::testing::Test {
 protected:
  void SetUp() override { dictionary_ = OpenDictionary(path_, true); }
  UDEntryGroupInterface_EX_& groups() { return GroupsOf(dictionary_); }
  ud_t& file() { return *dictionary_.GetInterfaceAs<ud_t>(kUserDictionaryLockingInterfaceName); }
  // Walks the units from 1, because unit 0 holds the unit count, and picks out those that start a
  // record; free and continuation units are skipped. The read lock is held throughout so that the
  // unit count and the records belong to the same state of the file.
  std::vector<udrec_t> RecordsInUnitOrder() {
    std::vector<udrec_t> out;
    file().AddReadLock();
    for (std::uint32_t unit = 1; unit < file().UnitCount(); ++unit) {
      if (file().ReadUnitState(unit) == ud_t::kFirstUnit) {
        udrec_t r;
        EXPECT_EQ(file().ReadRecord(unit, r), 0);
        out.push_back(r);
      }
    }
    file().DropReadLock();
    return out;
  }
  // Statuses are thrown as plain values, so they are caught as UDStatus; 0 stands for success.
  // Other exception types pass through and fail the test.
  UDStatus StatusOfAdding(const UDEntryGroupInfo_EX& info, bool allowDefault = true) {
    try {
      groups().AddGroup(info, allowDefault);
    } catch (UDStatus status) {
      return status;
    }
    return 0;
  }

  std::string path_ = TempPath("ud-groups");
  Dictionary_EX dictionary_;
};

TEST_F(UserGroups, AVerbIsStoredAsFiveChainedRecordsAndReadsBackTheSame) {
  const UDEntryGroupInfo_EX take = Verb({"take", "took", "taken", "takes", "taking"});
  // Compared as a difference here, while the facility's own count below is compared with 1; both
  // have to agree that five records make one group.
  const std::uint32_t groupsBefore = file().GroupCount();
  UDGroupIterator it = groups().AddGroup(take, true);
  EXPECT_EQ(file().GroupCount(), groupsBefore + 1);
  EXPECT_EQ(groups().GroupCount(), 1u);

  const std::vector<udrec_t> records = RecordsInUnitOrder();
  ASSERT_EQ(records.size(), 5u);
  const char* names[] = {"V_INF", "V_PAST", "V_PASTP", "V_3RD", "V_GER"};
  for (std::size_t i = 0; i < 5; ++i) {
    // Unit order equals form order because the file was empty and the units were handed out
    // upwards.
    EXPECT_EQ(records[i].text[0], take.forms[i]);
    EXPECT_EQ(records[i].text[1], names[i]);
    EXPECT_EQ(records[i].text[4], "NY");
    // The particle を is stored romanised, yet the description read back below has the original
    // character again.
    EXPECT_EQ(records[i].text[5], "wo");
    // Links hold the first unit of the neighbouring record. Unit 0 can never be a record, so 0
    // marks both ends of the chain.
    EXPECT_EQ(records[i].previousLink, i == 0 ? 0 : records[i - 1].firstUnit);
    EXPECT_EQ(records[i].nextLink, i == 4 ? 0 : records[i + 1].firstUnit);
  }
  UDEntryGroupInfo_EX back = it.Current();
  EXPECT_EQ(back.kind, 4);
  EXPECT_EQ(back.verbType, 2);
  EXPECT_EQ(back.forms, take.forms);
  EXPECT_EQ(back.japanese, take.japanese);
  EXPECT_EQ(back.particle, take.particle);
  EXPECT_EQ(back.priority, 0);

  // A second editor session sees the same word.
  dictionary_ = Dictionary_EX();
  // The old handle was dropped one line earlier, so this one has to load header, bitmap and key
  // index from the file.
  dictionary_ = OpenDictionary(path_, true);
  ASSERT_EQ(groups().GroupCount(), 1u);
  EXPECT_EQ(groups().Begin().Current().forms, take.forms);
}

// Sameness covers the translation as well as the forms: "dog" with another Japanese text is a
// second group beside the first.
TEST_F(UserGroups, TheSameWordTwiceIsRefusedButAnotherTranslationIsNot) {
  const UDEntryGroupInfo_EX dog = Noun("dog", "dogs");
  groups().AddGroup(dog, true);
  EXPECT_EQ(StatusOfAdding(dog), ud_status::kDuplicate);
  UDEntryGroupInfo_EX other = dog;
  other.japanese = Sjis("ワンちゃん");
  EXPECT_EQ(StatusOfAdding(other), 0);
  EXPECT_EQ(groups().GroupCount(), 2u);
}

// Each row breaks one rule and names the status it must raise. Blank counts as empty even when it
// consists of a full-width and an ordinary space, and a lone lead byte of a double-byte character
// is reported apart from text that is too long.
TEST_F(UserGroups, DescriptionsTheEditorMustNotStoreAreRefusedWithTheirStatus) {
  std::string longToken(85, 'x');
  const struct {
    const char* what;
    UDEntryGroupInfo_EX info;
    UDStatus status;
  } cases[] = {
      {"intransitive verb with a particle", Verb({"go", "went", "gone", "", ""}, 1), 310},
      {"transitive verb with an unknown particle", Verb({"take", "", "", "", ""}, 0, Sjis("ぞ")), 310},
      {"noun with a particle",
       [] {
         auto n = Noun("dog");
         n.particle = Sjis("を");
         return n;
       }(),
       310},
      {"a form with a Japanese character", Verb({Sjis("取"), "", "", "", ""}), 311},
      {"no form", Noun("", ""), 206},
      {"blank Japanese", Noun("dog", "", Sjis("　 ")), 206},
      {"Japanese too long", Noun("dog", "", std::string(1024, 'a')), 206},
      {"broken Shift-JIS", Noun("dog", "", "\x82"), 306},
      {"case frame too long",
       [] {
         auto n = Noun("dog");
         n.caseFrame = std::string(1040, 'c');
         return n;
       }(),
       203},
      {"form too long", Noun(std::string(256, 'a')), 206},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StatusOfAdding(c.info), c.status) << c.what;
  }
  // All rows share one dictionary, so this shows that none of the refusals left a record or a
  // group behind.
  EXPECT_TRUE(RecordsInUnitOrder().empty());
  EXPECT_EQ(groups().GroupCount(), 0u);
}

TEST_F(UserGroups, AFailureAfterTheFirstRecordTakesBackTheWholeGroup) {
  // The plural's token is too long for a key: the singular, already stored, must go again.
  const UDEntryGroupInfo_EX info = Noun("dog", "dogs" + std::string(80, 's'));
  // Taken from the file's header count, which the failed addition must bring back to the same
  // number.
  const std::uint32_t before = file().GroupCount();
  EXPECT_EQ(StatusOfAdding(info), ud_status::kTooLong);
  EXPECT_TRUE(RecordsInUnitOrder().empty());
  EXPECT_EQ(file().GroupCount(), before);
  EXPECT_EQ(groups().GroupCount(), 0u);
  // The singular must also be gone from the key index, not merely from the units.
  EXPECT_TRUE(groups().FindGroup("dog").AtEnd());
}

// Three removals cover the three outcomes. Without "ant" the next group is "bee"; "cat" is last,
// so the previous one, "bee", is returned; after "bee" nothing is left and the iterator is at its
// end. "cat" also has a plural record, which must go with it.
TEST_F(UserGroups, RemovingAGroupReturnsTheNextThePreviousOrTheEnd) {
  groups().AddGroup(Noun("ant"), true);
  groups().AddGroup(Noun("bee"), true);
  groups().AddGroup(Noun("cat", "cats"), true);
  EXPECT_EQ(groups().IndexOf(groups().Begin()), 0u);
  EXPECT_TRUE(groups().GroupAt(0) == groups().Begin());
  // Groups are numbered in key order from 0, so "cat" follows "ant" and "bee" at 2.
  EXPECT_EQ(groups().IndexOf(groups().FindGroup("cat")), 2u);

  UDGroupIterator after = groups().RemoveGroup(groups().FindGroup("ant"));
  EXPECT_EQ(after.Current().forms[0], "bee");
  after = groups().RemoveGroup(groups().FindGroup("cat"));
  EXPECT_EQ(after.Current().forms[0], "bee");
  after = groups().RemoveGroup(after);
  EXPECT_TRUE(after.AtEnd());
  EXPECT_TRUE(RecordsInUnitOrder().empty());
  EXPECT_EQ(file().GroupCount(), 0u);
}

// The replaced plural must disappear from lookups and the new one appear, with two records in
// total rather than three or four.
TEST_F(UserGroups, ReplacingAGroupKeepsOneGroupWithTheNewWords) {
  UDGroupIterator it = groups().AddGroup(Noun("mouse", "mouses"), true);
  it = groups().ReplaceGroup(it, Noun("mouse", "mice"));
  EXPECT_EQ(groups().GroupCount(), 1u);
  EXPECT_EQ(it.Current().forms[1], "mice");
  EXPECT_EQ(RecordsInUnitOrder().size(), 2u);
  EXPECT_TRUE(dictionary_.Lookup("mouses").AtEnd());
  EXPECT_FALSE(dictionary_.Lookup("mice").AtEnd());
}

TEST_F(UserGroups, ResettingLearnedValuesLeavesTheChangeCounterAlone) {
  UDEntryGroupInfo_EX dog = Noun("dog", "dogs");
  dog.learned[0] = {7, 8};
  dog.learned[1] = {9, 10};
  UDGroupIterator it = groups().AddGroup(dog, true);
  EXPECT_EQ(it.Current().learned[1], (std::pair<std::uint32_t, std::uint32_t>{9, 10}));
  // Read from the bytes on disk, not through the open handle, so a change made by the reset would
  // show.
  const std::uint32_t counter = WordAt(ReadFileBytes(path_), 36);
  groups().ResetLearnedValues(it);
  // Learned values live in the records' own units. The bitmap and key index stay valid, so other
  // handles have no reason to reload them.
  EXPECT_EQ(WordAt(ReadFileBytes(path_), 36), counter);
  for (const auto& pair : it.Current().learned) {
    EXPECT_EQ(pair, (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
  }
}

// Learned pairs are numbered by stored record, not by form slot. With the past form missing,
// "taken" sits in forms[2] but owns learned[1], and a replacement that confused the two would lose
// or move its pair.
TEST_F(UserGroups, LearnedValuesSurviveAReplaceOfAWordWithAnEmptyFormSlot) {
  UDGroupIterator it = groups().AddGroup(Verb({"take", "", "taken", "", ""}), true);
  UDEntryGroupInfo_EX info = it.Current();
  info.learned[0] = {1, 2};
  info.learned[1] = {3, 4};  // the second record: taken, in form slot 2
  it = groups().ReplaceGroup(it, info);
  UDEntryGroupInfo_EX back = it.Current();
  back.japanese = Sjis("持つ");
  // This second replacement changes the translation alone; the pairs have to travel through the
  // description read back from the first one.
  it = groups().ReplaceGroup(it, back);
  const UDEntryGroupInfo_EX last = it.Current();
  EXPECT_EQ(last.japanese, Sjis("持つ"));
  EXPECT_EQ(last.learned[0], (std::pair<std::uint32_t, std::uint32_t>{1, 2}));
  EXPECT_EQ(last.learned[1], (std::pair<std::uint32_t, std::uint32_t>{3, 4}));
}

TEST_F(UserGroups, GroupsAreFoundByKeyByDescriptionAndByEntry) {
  groups().AddGroup(Verb({"take", "took", "taken", "", ""}), true);
  groups().AddGroup(Noun("Tokyo", "", Sjis("東京")), true);
  // A prefix is enough to find a group, and it is compared with the base form.
  EXPECT_EQ(groups().FindGroup("tak").Current().forms[0], "take");
  // The search runs on from the key, so a group whose base sorts below it is not found.
  EXPECT_TRUE(groups().FindGroup("took").AtEnd());
  EXPECT_EQ(groups().FindGroup("Tok").Current().forms[0], "Tokyo");
  EXPECT_TRUE(groups().FindGroup("zebra").AtEnd());
  EXPECT_FALSE(groups().FindSameGroup(Noun("Tokyo", "", Sjis("東京"))).AtEnd());
  // Lookup ignores case, but the comparison of whole descriptions does not: "tokyo" is a different
  // word from "Tokyo".
  EXPECT_TRUE(groups().FindSameGroup(Noun("tokyo", "", Sjis("東京"))).AtEnd());
  Entry_EX took = dictionary_.Lookup("took").Current();
  // The entry is the middle record of the verb, and the group is reached from it by way of its
  // base.
  EXPECT_EQ(groups().GroupOfEntry(took).Current().forms[0], "take");

  auto* inOrder = dictionary_.GetInterfaceAs<Dictionary<Entry_EX>::InOrderDictionaryIteratorInterface_>(
      kInOrderDictionaryIteratorInterfaceName);
  ASSERT_NE(inOrder, nullptr);
  // Four records are stored but two are counted, because the in-order view stops once per group.
  // "take" precedes "Tokyo" since case is ignored; by byte value the capital T would come first.
  EXPECT_EQ(inOrder->Count(), 2u);
  std::vector<std::string> heads;
  for (auto e = inOrder->Begin(); !e.AtEnd(); e.Advance()) {
    heads.push_back(e.Current().Headword());
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"take", "Tokyo"}));
  EXPECT_EQ(inOrder->IndexOf(inOrder->Find(dictionary_.Lookup("Tokyo").Current())), 1u);
}

}  // namespace
}  // namespace ej::testing
