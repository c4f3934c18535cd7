/*
 * Exercises the merge of two user word tables, first in memory and then from file to file. Small
 * tables are built from literal entries and flattened after the merge to strings of class and
 * English in slot order, so a comparison shows both which side's word survived and where it
 * stands. The file test adds a save before the merge and a load after it, and goes through
 * refusals with their messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "classic/analyzer/editor/dictionary_merge.h"
#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using classic::testing::Euc;
using classic::testing::TempDir;

struct Entry {
  const char* headword;
  int wordClass;
  const char* english;
  // Bytes of the EUC-JP headword that form the sort key; left out, the whole headword counts. 勉強する
  // passes 4, which leaves the key 勉強, and 0 marks an irregular verb.
  std::size_t keyLength = std::string::npos;
};

UserWordDictionary Table(std::initializer_list<Entry> entries) {
  UserWordDictionary t;
  for (const Entry& e : entries) {
    UserWord w;
    w.headword = Euc(e.headword);
    w.english = e.english;
    w.wordClass = static_cast<std::uint8_t>(e.wordClass);
    w.keyLength =
        static_cast<std::uint8_t>(e.keyLength == std::string::npos ? w.headword.size() : e.keyLength);
    w.record = std::string("CON/") + e.english + "/";
    // A word without a key has no sorted position: する goes to slot 0 and the other irregular verb
    // to slot 1. Keyed words get theirs from the search, so headword and key length must be set
    // first.
    int position = w.keyLength == 0 ? (w.headword == Euc("する") ? 0 : 1) : 0;
    if (w.keyLength) t.FindInsertPosition(w, &position);
    t.Add(std::move(w), position);
  }
  return t;
}

std::vector<std::string> Contents(const UserWordDictionary& t) {
  std::vector<std::string> out;
  for (int slot = 0; slot < t.Count(); ++slot)
    if (t.Holds(slot)) out.push_back(std::to_string(t[slot].wordClass) + ":" + t[slot].english);
  return out;
}

TEST(Merge, ThePriorityFileWinsAndTakesThePairsPartnerWithIt) {
  struct Case {
    const char* name;
    UserWordDictionary priority;
    UserWordDictionary other;
    std::vector<std::string> merged;
  };
  // In the サ変 cases the plain noun and the サ変 noun compete for 勉強. When the plain noun wins,
  // "learn" goes as well, since its noun is gone. The irregular case is settled slot by slot: "do"
  // holds slot 0 against "make", while "come" fills the empty slot 1.
  const Case cases[] = {
      {"same word", Table({{"机", kNoun, "desk"}}), Table({{"机", kNoun, "table"}}), {"1:desk"}},
      {"disjoint, sorted",
       Table({{"机", kNoun, "desk"}, {"窓", kNoun, "window"}}),
       Table({{"椅子", kNoun, "chair"}}),
       {"1:chair", "1:desk", "1:window"}},
      {"noun against a サ変 pair",
       Table({{"勉強", kNoun, "study"}}),
       Table({{"勉強", kSahenNoun, "learning"}, {"勉強する", kSahenVerb, "learn", 4}}),
       {"1:study"}},
      {"サ変 pair against a noun",
       Table({{"勉強", kSahenNoun, "learning"}, {"勉強する", kSahenVerb, "learn", 4}}),
       Table({{"勉強", kNoun, "study"}}),
       {"2:learning", "20:learn"}},
      {"the irregular slots",
       Table({{"する", kVerb, "do", 0}}),
       Table({{"する", kVerb, "make", 0}, {"くる", kVerb, "come", 0}}),
       {"3:do", "3:come"}},
  };
  for (const Case& c : cases) {
    UserWordDictionary merged;
    ASSERT_TRUE(MergeTables(c.priority, c.other, &merged)) << c.name;
    EXPECT_EQ(Contents(merged), c.merged) << c.name;
  }
}

TEST(Merge, FilesAreMergedIntoTheOutputAndRefusedWithTheirReason) {
  TempDir dir;
  const std::string a = dir.path + "a.usd", b = dir.path + "b.usd", out = dir.path + "out.usd";
  std::string why;
  ASSERT_TRUE(Table({{"机", kNoun, "desk"}}).Save(a, &why));
  ASSERT_TRUE(Table({{"机", kNoun, "table"}, {"窓", kNoun, "window"}}).Save(b, &why));
  UserWordDictionary merged;
  auto r = MergeDictionaryFiles(a, b, out, /*preferAdded=*/true, &merged);
  ASSERT_EQ(r.result, MergeResult::kMerged) << r.message;
  UserWordDictionary reread;
  ASSERT_EQ(reread.Load(out, &why), UserWordDictionary::LoadResult::kLoaded);
  EXPECT_EQ(Contents(reread), (std::vector<std::string>{"1:table", "1:window"}));
  // The current file is untouched.
  ASSERT_EQ(reread.Load(a, &why), UserWordDictionary::LoadResult::kLoaded);
  EXPECT_EQ(Contents(reread), (std::vector<std::string>{"1:desk"}));

  struct Case {
    std::string current, added, output;
    MergeResult result;
    const char* message;
  };
  {
    // The block closes the stream, so the text is written out before a merge opens the file.
    std::ofstream bad(dir.path + "bad.usd");
    bad << "not a dictionary";
  }
  const Case cases[] = {
      {a, "", out, MergeResult::kFailed, "ユーザー単語辞書の設定がされていません。"},
      {a, a, out, MergeResult::kStay, "現在の辞書と追加する辞書が同じです。"},
      {a, dir.path + "none.usd", out, MergeResult::kFailed, "ユーザー単語辞書ファイルが開けません。"},
      {a, dir.path + "bad.usd", out, MergeResult::kFailed, "ユーザー単語辞書ファイルのデータが異常です。"},
  };
  for (const Case& c : cases) {
    r = MergeDictionaryFiles(c.current, c.added, c.output, false, &merged);
    EXPECT_EQ(r.result, c.result) << c.message;
    EXPECT_EQ(r.message, c.message);
  }
}

TEST(Merge, MoreWordsThanTheTableHoldsStopTheMerge) {
  UserWordDictionary a, b;
  UserWord w;
  w.wordClass = kNoun;
  w.english = "x";
  w.record = "CON/";
  // 15,001 distinct words on each side: 30,002 words with the two slots exceed the limit.
  for (int i = 0; i < 15001; ++i) {
    for (int side = 0; side < 2; ++side) {
      // Even numbers go to a and odd ones to b, so no word occurs twice. The number becomes three
      // base-94 digits, each offset by 0xa1: 30001 gives 3, 37 and 15.
      const int n = 2 * i + side;
      w.headword = std::string("\xb0\xa1") + static_cast<char>(0xa1 + n / 94 / 94 % 94) +
                   static_cast<char>(0xa1 + n / 94 % 94) + static_cast<char>(0xa1 + n % 94) + "\xa1";
      w.keyLength = static_cast<std::uint8_t>(w.headword.size());
      UserWordDictionary& t = side ? b : a;
      // The numbers rise on each side and the highest digit comes first, so appending keeps the
      // byte order without a search.
      ASSERT_EQ(t.Add(w, t.Count()), UserWordDictionary::AddResult::kAdded);
    }
  }
  UserWordDictionary merged;
  EXPECT_FALSE(MergeTables(a, b, &merged));
}

}  // namespace
