// The compiled-grammar blob: a round trip, and the damage the reader refuses with a clear error.
#include "engine/analysis/rules/grammar_blob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/analysis/rules/free_feature_names.h"

namespace ej {
namespace {

// A grammar of two rules over N: NP -> N (unary) and NP -> N NP, with one constraint.
CompiledGrammar SmallGrammar() {
  // Entry 0 of the rules is a filler, so the two real rules are 1 and 2. The sizes set here are
  // what the damage cases push against: 3 rules, 3 lines, 8 pool words, 3 elements and 1 template
  // node.
  CompiledGrammar g;
  g.rules.resize(3);
  g.rules[0].balance = 0.0f;
  g.rules[1].result = sym::kNp;
  g.rules[1].firstChild = sym::kN;
  g.rules[2].result = sym::kNp;
  g.rules[2].firstChild = sym::kN;
  g.rules[2].secondChild = sym::kNp;
  g.rules[2].secondConstraints = {1, 0, 0};
  g.rules[2].probabilityRow = 1;
  g.ruleLabels = {0, 1, 2};
  g.commaList = {0, 0, 1};
  g.ruleIndex.resize(sym::kN + 1);
  g.ruleIndex[sym::kN] = {1, 1, 1, 0, 0, 1, 0};
  // The empty pair at the end closes the list for kN; taking it away is the "has no end" case.
  g.pairs = {RulePair{}, RulePair{sym::kNp * 2, 1}, RulePair{}};
  g.probabilities = {ProbabilityRow{}, ProbabilityRow{0, 0, -94}};
  g.pool = {0, 0, 0, 0, 0x0106, 0x8000, 0, 0};
  g.features.resize(kFeatureDefinitionCount);
  g.features[89] = {2, 0, {{'S', 2}, {'P', 1}, {'C', 3}, {'_', 0}}};
  g.slotTypes.assign(kGrammarSymbolCount, {});
  g.slotTypes[sym::kN] = {6, 7, 8};
  g.extraFreeFeatures = {};
  g.lines.resize(3);
  g.lines[2] = {40, 3, 0, 1, 0};
  g.elements = {{sym::kN, 21, 0, 0}, {sym::kNp, 21, 1, 0}, {0, 0, 0, 1}};
  g.templateNodes = {{1466, 21, 0}};
  g.conversions = {{1, 0}};
  return g;
}

TEST(GrammarBlob, RoundTrip) {
  const CompiledGrammar g = SmallGrammar();
  const std::vector<std::uint8_t> blob = WriteGrammarBlob(g);
  const CompiledGrammar back = ReadGrammarBlob(blob);
  // Comparing the rewritten bytes covers the tables at once, but a field misplaced alike in writer
  // and reader would still match, so a few values are also read back by name.
  EXPECT_EQ(WriteGrammarBlob(back), blob);
  EXPECT_EQ(back.rules[2].secondChild, sym::kNp);
  EXPECT_EQ(back.probabilities[1][2], -94);
  EXPECT_EQ(back.features[89].letters.size(), 4u);
  ASSERT_NE(back.LineOfRule(2), nullptr);
  EXPECT_EQ(back.LineOfRule(2)->printedLine, 40);
  EXPECT_EQ(back.LineOfRule(0), nullptr);
}

TEST(GrammarBlob, DamageIsRefusedWithItsReason) {
  struct Case {
    // Labels the case and must also occur in the exception's message, so rewording a message in
    // the reader means changing it here.
    const char* what;
    std::function<void(CompiledGrammar&)> damage;
  };
  const Case cases[] = {
      {"runs past the rules", [](CompiledGrammar& g) { g.ruleIndex[sym::kN].pairEven = 9; }},
      {"has no end", [](CompiledGrammar& g) { g.pairs.pop_back(); }},
      {"pairs more rules", [](CompiledGrammar& g) { g.pairs[1].count = 2; }},
      {"beyond the pool",
       [](CompiledGrammar& g) {
         g.rules[2].firstConstraints = {9, 0, 0};
       }},
      {"runs past the pool",
       [](CompiledGrammar& g) {
         // Both edits count: the constraint word goes from 0x0106 to 0x0306, and the pool is cut
         // to six words, which leaves only index 5 behind it.
         g.pool[4] = 0x0306;
         g.pool.resize(6);
       }},
      {"probability row", [](CompiledGrammar& g) { g.rules[1].probabilityRow = 7; }},
      {"operations past the pool",
       [](CompiledGrammar& g) {
         g.rules[1].opNumber = 1;
         g.rules[1].opWordCount = 9;
       }},
      {"names line", [](CompiledGrammar& g) { g.ruleLabels[1] = 5; }},
      {"one entry per rule", [](CompiledGrammar& g) { g.commaList.pop_back(); }},
      {"expected 176", [](CompiledGrammar& g) { g.features.pop_back(); }},
      {"runs past its elements", [](CompiledGrammar& g) { g.lines[2].elementCount = 4; }},
      {"template nodes run past", [](CompiledGrammar& g) { g.elements[1].insertCount = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompiledGrammar g = SmallGrammar();
    c.damage(g);
    try {
      // The writer has to let the damage through, since the test wants the refusal to come as the
      // reader's BadGrammarBlob.
      ReadGrammarBlob(WriteGrammarBlob(g));
      ADD_FAILURE() << "accepted";
    } catch (const BadGrammarBlob& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

TEST(GrammarBlob, BytesThatAreNoGrammar) {
  std::vector<std::uint8_t> blob = WriteGrammarBlob(SmallGrammar());
  EXPECT_THROW(ReadGrammarBlob({}), BadGrammarBlob);
  // The header takes 12 bytes (magic, version, table count), so 11 bytes cut into the count.
  EXPECT_THROW(ReadGrammarBlob(std::span(blob).first(11)), BadGrammarBlob);
  EXPECT_THROW(ReadGrammarBlob(std::span(blob).first(blob.size() - 1)), BadGrammarBlob);
  std::vector<std::uint8_t> version = blob;
  version[4] = 9;
  EXPECT_THROW(ReadGrammarBlob(version), BadGrammarBlob);
  std::vector<std::uint8_t> directory = blob;
  // Byte 19 is the top byte of a little-endian offset: 12 bytes of header, 4 of tag, then 3 into
  // the offset.
  directory[12 + 4 + 3] = 0x7F;  // the first table's offset far beyond the end
  EXPECT_THROW(ReadGrammarBlob(directory), BadGrammarBlob);
}

TEST(GrammarBlob, InstallingRegistersTheDeclaredFreeFeaturesInOrder) {
  CompiledGrammar g = SmallGrammar();
  g.extraFreeFeatures = {"blob_test_first", "blob_test_second"};
  // Names are numbered once for the process. The first declared name gets kBuiltInFreeFeatureCount
  // + 1, so the numbers expected below hold only if no other name was registered earlier.
  if (FreeFeatureCount() != kBuiltInFreeFeatureCount + 1) {
    GTEST_SKIP() << "names were numbered before this test";
  }
  InstallGrammar(&g);
  EXPECT_EQ(FreeFeatureIndex("blob_test_second"), kBuiltInFreeFeatureCount + 2);
  // Uninstalling does not forget the numbers: blob_test_second keeps kBuiltInFreeFeatureCount + 2,
  // while the next grammar, declaring it first, would need + 1.
  InstallGrammar(nullptr);
  // A grammar whose declared names were numbered otherwise is refused.
  CompiledGrammar late = SmallGrammar();
  late.extraFreeFeatures = {"blob_test_second"};
  EXPECT_THROW(InstallGrammar(&late), std::runtime_error);
  EXPECT_TRUE(CurrentGrammar().rules.empty());
}

}  // namespace
}  // namespace ej
