/*
 * Exercises the two search tries of QMV_File by adding, finding, replacing, removing and stepping
 * through pairs in an archive on disk. The fixture gives each test a fresh empty file. Besides
 * checking what the calls return, several tests close the file and have the byte-level checker
 * from tm_test_support read it, so a broken link or free list shows up even while lookups still
 * succeed. The last test compares random operations with a std::map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/dictionary/memory/qmv_file.h"
#include "engine/dictionary/memory/sentence_text.h"
#include "tm_test_support.h"

using namespace ej;
using tmtest::Pair;

namespace {

class KeyTrieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmtest::CreateEmpty(path);
    file.Open(FilePath(path.c_str()), true, 0);
  }
  // The file is closed so that the checker reads what really reached the disk. It is opened again
  // afterwards, and the test goes on from that state.
  std::vector<std::string> Invariants() {
    file.Close();
    std::vector<std::string> errors = tmtest::CheckArchiveInvariants(path);
    file.Open(FilePath(path.c_str()), true, 0);
    return errors;
  }
  bool Found(const std::string& source, TrieDirection d, QMVMatchRecord* out = nullptr) {
    std::string q = source;
    QMVMatchRecord r;
    const bool ok = file.Find(q, r, d);
    if (out) *out = r;
    return ok;
  }

  // Declaration order matters: path is built from dir, and destruction runs in reverse, so file is
  // gone before dir deletes the directory it lies in.
  tmtest::TempDir dir;
  std::string path = dir.File("keys.tma");
  QMV_File file{nullptr, nullptr};
};

// A lone key has nothing to differ from, so its node tests no bit. It links to itself on the side
// chosen by the key's own first bit, and the other side is 0. Backward order starts at the low bit
// of the last byte.
TEST_F(KeyTrieTest, TheFirstPairIsTheNoBitNodeOfBothTries) {
  QMVMatchRecord p = Pair("Abc", "x");  // 'A' = 0x41: first bit 0; last byte 'C' = 0x43: low bit 1
  const std::uint32_t node = file.AddPair(p);
  ASSERT_NE(node, 0u);
  const tma::Cell f = file.ReadCell(file.ForwardRoot());
  EXPECT_EQ(f.bit, tma::kNoBit);
  EXPECT_EQ(f.child[0], file.ForwardRoot());
  EXPECT_EQ(f.child[1], 0u);
  const tma::Cell b = file.ReadCell(file.BackwardRoot());
  EXPECT_EQ(b.bit, tma::kNoBit);
  EXPECT_EQ(b.child[1], file.BackwardRoot());
  EXPECT_EQ(b.child[0], 0u);
  EXPECT_EQ(f.parent, 0u);
  EXPECT_TRUE(Invariants().empty());
}

// The key is the upper-cased source, so the second add lands on the first record: its spelling
// wins, its blank translations leave the stored ones alone, and its third one fills an empty
// place.
TEST_F(KeyTrieTest, SourcesDifferingOnlyInCaseShareOneRecord) {
  QMVMatchRecord first = Pair("good morning", "おはよう", "おはようございます");
  file.AddPair(first);
  QMVMatchRecord second = Pair("Good Morning", "", "", "おはよ");
  file.AddPair(second);
  EXPECT_EQ(file.RecordCount(), 1u);
  QMVMatchRecord stored;
  ASSERT_TRUE(Found("GOOD MORNING", TrieDirection::kForward, &stored));
  EXPECT_EQ(stored.source, "Good Morning");
  EXPECT_EQ(stored.translation[0], "おはよう");
  EXPECT_EQ(stored.translation[1], "おはようございます");
  EXPECT_EQ(stored.translation[2], "おはよ");
  EXPECT_TRUE(Invariants().empty());
}

// Bits past the end of a key count as 0. Counted from 0, AB and ABC first differ at bit 17, which
// is 1 in 'C' (0x43), so the shorter key sorts first.
TEST_F(KeyTrieTest, APrefixKeyIsFoundExactlyAndComesFirst) {
  for (const char* s : {"ABCD", "ABC", "AB", "ABCDE"}) {
    QMVMatchRecord p = Pair(s, "t");
    file.AddPair(p);
  }
  for (const char* s : {"ABC", "ABCD", "AB", "ABCDE"}) {
    QMVMatchRecord r;
    EXPECT_TRUE(Found(s, TrieDirection::kForward, &r)) << s;
    EXPECT_EQ(r.source, s);
    EXPECT_TRUE(Found(s, TrieDirection::kBackward)) << s;
  }
  // Both texts share a beginning with stored keys, but reaching a node is no match until the whole
  // key agrees.
  EXPECT_FALSE(Found("A", TrieDirection::kForward));
  EXPECT_FALSE(Found("ABCDEF", TrieDirection::kBackward));
  // cur is built from text, not filled by Find. Next overwrites it with the following pair and
  // returns false after the last.
  QMVMatchRecord cur = Pair("AB", "");
  std::vector<std::string> order{"AB"};
  while (file.Next(cur)) order.push_back(cur.source);
  EXPECT_EQ(order, (std::vector<std::string>{"AB", "ABC", "ABCD", "ABCDE"}));
  QMVMatchRecord first = Pair("AB", "");
  EXPECT_FALSE(file.Previous(first));
}

TEST_F(KeyTrieTest, FindRefusesBlankQueriesAndPairsWithoutText) {
  QMVMatchRecord p = Pair("Hello", "こんにちは");
  file.AddPair(p);
  EXPECT_FALSE(Found("   ", TrieDirection::kForward));
  EXPECT_FALSE(Found("", TrieDirection::kBackward));
  EXPECT_TRUE(Found("  hello ", TrieDirection::kForward));
  // AddPair answers 0 for a blank source or when all translations are blank, a full-width space
  // included. Neither attempt adds to the final count of 2.
  QMVMatchRecord blank = Pair(" \t ", "x");
  EXPECT_EQ(file.AddPair(blank), 0u);
  QMVMatchRecord noTranslation = Pair("Nothing", "  ", tmtest::Sj("\xE3\x80\x80"), "");
  EXPECT_EQ(file.AddPair(noTranslation), 0u);
  QMVMatchRecord trimmed = Pair("Trim  me ", "  a b  ");
  file.AddPair(trimmed);
  EXPECT_EQ(trimmed.source, "Trim me");
  EXPECT_EQ(trimmed.translation[0], "a b");
  EXPECT_EQ(file.RecordCount(), 2u);
}

TEST_F(KeyTrieTest, RemovingTheOnlyPairEmptiesBothTries) {
  QMVMatchRecord p = Pair("Only", "one");
  file.AddPair(p);
  const std::uint32_t freeCellsBefore = file.FreeCells();
  file.RemovePair(p);
  EXPECT_EQ(file.ForwardRoot(), 0u);
  EXPECT_EQ(file.BackwardRoot(), 0u);
  EXPECT_EQ(file.RecordCount(), 0u);
  EXPECT_NE(file.FreeCells(), freeCellsBefore);
  EXPECT_EQ(file.FreeRecords(), 40048u);
  // The node number in the caller's pair is cleared too, so p does not keep naming a freed cell.
  EXPECT_EQ(p.forwardNode, 0u);
  EXPECT_FALSE(Found("Only", TrieDirection::kForward));
  EXPECT_TRUE(Invariants().empty());
}

TEST_F(KeyTrieTest, ReplacingKeepsTheNodesAndMovesARecordThatGrew) {
  QMVMatchRecord p = Pair("Replace me", "short");
  const std::uint32_t node = file.AddPair(p);
  const std::uint32_t at = file.RecordOfNode(node);
  p.translation[0] = "much longer than before";
  ASSERT_TRUE(file.ReplacePair(p));
  EXPECT_EQ(p.forwardNode, node);
  // The record moved to find room for the longer text; the node stayed and now points to the new
  // place.
  EXPECT_NE(file.RecordOfNode(node), at);
  EXPECT_EQ(file.RecordCount(), 1u);
  p.translation[0] = "tiny";
  ASSERT_TRUE(file.ReplacePair(p));
  QMVMatchRecord r;
  ASSERT_TRUE(Found("replace me", TrieDirection::kBackward, &r));
  EXPECT_EQ(r.translation[0], "tiny");
  p.source = "Another text";
  ASSERT_TRUE(file.ReplacePair(p));
  EXPECT_FALSE(Found("Replace me", TrieDirection::kForward));
  EXPECT_TRUE(Found("Another text", TrieDirection::kForward));
  EXPECT_TRUE(Invariants().empty());
}

// Random adds and removes against a model: after every batch every stored source is found in
// both tries, nothing else is, order is the byte order of the keys, and the byte-level
// invariants hold.
TEST_F(KeyTrieTest, InvariantsHoldAfterRandomAddsAndRemoves) {
  std::mt19937 rng(12345);
  const std::vector<std::string> words{"a", "b", "ab", "ba", "abc", "the", "cat", "\x82\xA0", "x y"};
  std::map<std::string, QMVMatchRecord> model;  // key -> pair
  for (int round = 0; round < 12; ++round) {
    for (int i = 0; i < 40; ++i) {
      std::string s;
      const int n = 1 + static_cast<int>(rng() % 4);
      for (int k = 0; k < n; ++k) s += (k ? " " : "") + words[rng() % words.size()];
      const std::string key = tm::Normalised(s, true);
      if (model.count(key) && rng() % 2) {
        file.RemovePair(model[key]);
        model.erase(key);
      } else {
        // A key that is already in the model comes here about half the time. The add then merges
        // into the stored record, and the counts must not grow.
        QMVMatchRecord p = Pair(s, "t" + std::to_string(i));
        ASSERT_NE(file.AddPair(p), 0u);
        model[key] = p;
      }
    }
    ASSERT_EQ(file.RecordCount(), model.size());
    ASSERT_EQ(file.NodeCount(), model.size());
    for (auto& [key, p] : model) {
      QMVMatchRecord r;
      ASSERT_TRUE(Found(p.source, TrieDirection::kForward, &r)) << key;
      ASSERT_TRUE(Found(p.source, TrieDirection::kBackward)) << key;
      p = r;  // nodes may have moved in a removal's swap
    }
    if (!model.empty()) {
      // std::string compares bytes as unsigned values, so the map has the order expected of the
      // trie: a space (0x20) before the letters, 0x82 after them.
      QMVMatchRecord cur = model.begin()->second;
      std::vector<std::string> order{model.begin()->first};
      while (file.Next(cur)) order.push_back(tm::Normalised(cur.source, true));
      std::vector<std::string> expected;
      for (auto& [key, p] : model) expected.push_back(key);
      ASSERT_EQ(order, expected);
      cur = model.rbegin()->second;
      std::vector<std::string> back{model.rbegin()->first};
      while (file.Previous(cur)) back.push_back(tm::Normalised(cur.source, true));
      std::reverse(back.begin(), back.end());
      ASSERT_EQ(back, expected);
    }
    ASSERT_EQ(Invariants(), std::vector<std::string>{}) << "round " << round;
  }
}

}  // namespace
