// Prefix and suffix tries: the bits a word reaches, word ends, damaged tries, and the class names
// of a rule's codes with their ancestors.
#include "engine/analysis/scoring/affix_tries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace ej {
namespace {

// Builds a trie from words with the bit of their last node and of their word end.
class TrieBuilder {
 public:
  // Walks from the root, making the nodes that are missing, and sets both bits on the last node
  // only, so nodes passed on the way keep what they had. Adding a word again replaces both of its
  // bits and leaves the longer words below it.
  TrieBuilder& Add(std::string_view word, std::uint16_t bit, std::uint16_t endBit = AffixTrieNode::kNoBit) {
    Node* n = &root_;
    for (char c : word) {
      auto& child = n->children[static_cast<unsigned char>(c)];
      if (!child) child = std::make_unique<Node>();
      n = child.get();
    }
    n->bit = bit;
    n->endBit = endBit;
    return *this;
  }
  // Breadth first, so that each node's children lie together, highest letter first.
  std::vector<AffixTrieNode> Build() const {
    std::vector<AffixTrieNode> out(1);
    std::vector<std::pair<const Node*, std::size_t>> queue{{&root_, 0}};
    for (std::size_t q = 0; q < queue.size(); ++q) {
      // Copied rather than bound by reference, because the push_back below can move the queue's
      // storage while this entry is still in use.
      const auto [node, index] = queue[q];
      out[index].childCount = static_cast<std::uint16_t>(node->children.size());
      // Set before the children are appended, so it is the index the first of them will get.
      out[index].firstChild = static_cast<std::uint16_t>(out.size());
      for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
        AffixTrieNode n;
        n.letter = it->first;
        n.bit = it->second->bit;
        n.endOfWordBit = it->second->endBit;
        // The size is read before the push_back to out, so the queued index is the child's own
        // place in the array.
        queue.push_back({it->second.get(), out.size()});
        out.push_back(n);
      }
    }
    return out;
  }

 private:
  struct Node {
    std::map<unsigned char, std::unique_ptr<Node>> children;
    std::uint16_t bit = AffixTrieNode::kNoBit;
    std::uint16_t endBit = AffixTrieNode::kNoBit;
  };
  Node root_;
};

std::set<int> Bits(const std::vector<std::uint32_t>& row) {
  std::set<int> out;
  for (std::uint32_t b = 0; b < row.size() * 32; ++b)
    if (BitArrayTest(b, row)) out.insert(static_cast<int>(b));
  return out;
}

AffixTrieSet Tries() {
  AffixTrieSet t;
  // The node of "u" exists but has no bit, so the word "u" reaches it and still reports nothing.
  t.prefix = TrieBuilder().Add("un", 1, 2).Add("re", 3).Add("u", AffixTrieNode::kNoBit).Build();
  t.suffix = TrieBuilder().Add("gni", 5, 6).Add("s", 40).Build();  // "ing" and "s", read backwards
  return t;
}

TEST(AffixTries, TheBitsAWordReaches) {
  const AffixTrieSet tries = Tries();
  // "undo" passes the node of "un" and goes on, so it gets bit 1 without the end bit 2; "un" stops
  // there and gets both. "unending" gets 1 from the front and, read from its end as g, n, i, 5
  // from the suffix trie.
  const struct {
    const char* word;
    std::set<int> bits;
  } cases[] = {
      {"undo", {1}},        {"un", {1, 2}},      {"sing", {5}}, {"ing", {5, 6}},
      {"unending", {1, 5}}, {"redoing", {3, 5}}, {"u", {}},     {"", {}},
      {"running", {5}},     {"cats", {40}},      {"zebra", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> row(2, 0);
    MatchAffixTries(tries, c.word, row);
    EXPECT_EQ(Bits(row), c.bits) << c.word;
  }
  // A bit past the caller's row is left alone.
  std::vector<std::uint32_t> shortRow(1, 0);
  // "cats" reaches bit 40, which lies in the second 32-bit word, and this row has only the first.
  MatchAffixTries(tries, "cats", shortRow);
  EXPECT_EQ(Bits(shortRow), std::set<int>{});
}

TEST(AffixTries, AWideNodeFindsEachOfItsLettersAndNoOther) {
  // Every other letter under the root, and under "m": each found whatever its place in the row.
  TrieBuilder builder;
  for (char c = 'a'; c <= 'z'; c += 2) {
    builder.Add(std::string(1, c), static_cast<std::uint16_t>(c - 'a'));
    builder.Add(std::string("m") + c, static_cast<std::uint16_t>(100 + c - 'a'));
  }
  // Must follow the loop, which gave "m" bit 12: this call replaces it with 50 and keeps the
  // children, so "mk" reports 50 and 110.
  builder.Add("m", 50);
  AffixTrieSet tries;
  tries.prefix = builder.Build();
  const struct {
    const char* word;
    std::set<int> bits;
  } cases[] = {
      {"a", {0}},        {"y", {24}},       {"k", {10}},       {"b", {}},    {"z", {}},         {"{", {}},
      {"ma", {50, 100}}, {"my", {50, 124}}, {"mk", {50, 110}}, {"mb", {50}}, {"mm", {50, 112}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> row(5, 0);
    MatchAffixTries(tries, c.word, row);
    EXPECT_EQ(Bits(row), c.bits) << c.word;
  }
}

TEST(AffixTries, ADamagedTrieEndsItsWalk) {
  AffixTrieSet tries = Tries();
  tries.prefix[0].childCount = 200;  // children beyond the array
  tries.suffix.clear();
  std::vector<std::uint32_t> row(2, 0);
  MatchAffixTries(tries, "zzz", row);
  EXPECT_EQ(Bits(row), std::set<int>{});
}

TEST(AffixTries, RuleCodesMatchWithTheirAncestorsButNotExcludedOnes) {
  const int place = SemanticClassNumber("place"), entity = SemanticClassNumber("entity"),
            feeling = SemanticClassNumber("feeling"), dospeak = SemanticClassNumber("dospeak");
  CompiledGrammar grammar;
  grammar.classes.resize(kSemanticClassCount);
  grammar.classes[place] = {0, 0, 2, 1};
  grammar.ancestors.push_back({static_cast<std::uint16_t>(entity), 0, 1.0f});
  grammar.ancestors.push_back({static_cast<std::uint16_t>(place), 0, 40.0f});
  grammar.classes[feeling] = {0, 2, 2, 1};
  // The 1 marks dospeak as an excluded ancestor: feeling must not report bit 9, although "dos" is
  // in the trie.
  grammar.ancestors.push_back({static_cast<std::uint16_t>(dospeak), 1, 30.0f});
  grammar.ancestors.push_back({static_cast<std::uint16_t>(feeling), 0, 60.0f});
  InstallGrammar(&grammar);
  AffixTrieSet tries;
  tries.prefix = TrieBuilder().Add("ent", 7).Add("pla", 8).Add("dos", 9).Add("fee", 10).Build();
  const struct {
    std::vector<std::int16_t> codes;
    std::set<int> bits;
  } cases[] = {
      {{static_cast<std::int16_t>(place)}, {7, 8}},
      {{static_cast<std::int16_t>(feeling)}, {10}},
      {{0, static_cast<std::int16_t>(place)}, {}},  // the list ends at 0
  };
  for (const auto& c : cases) {
    std::vector<std::uint32_t> row(1, 0);
    MatchRuleAffixes(c.codes, tries, row);
    EXPECT_EQ(Bits(row), c.bits);
  }
  // Uninstalled before the local grammar goes out of scope, so that no later test sees it.
  InstallGrammar(nullptr);
}

}  // namespace
}  // namespace ej
