// Selectional restrictions over the grammar's class hierarchy: class tests with ancestors and
// exclusions, role agreement with literals, unification of role slots, the pair functions, and
// the semantic operations of a rule scored into "selres" and "dist".
#include "engine/analysis/scoring/semantic_scoring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/analysis/rules/compiled_grammar.h"
#include "engine/analysis/scoring/parse_scoring.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "tools/grammar-compile/grammar_compiler.h"

namespace ej {
namespace {

// Looks below the directory named by the environment variable, or below the working directory when
// it is unset. A file that cannot be opened gives an empty text and raises no error here.
grammarc::SourceFile RealFile(const std::string& name) {
  const char* dir = std::getenv("QUOREL_SOURCE_DIR");
  std::ifstream in(std::string(dir ? dir : ".") + "/data/grammar/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return {name, text.str()};
}

int Class(const char* name) { return SemanticClassNumber(name); }

// A slot from its flag bits, class names and literals.
SemanticSlot Slot(std::uint8_t flags, std::vector<const char*> classes,
                  std::vector<const char*> literals = {}) {
  SemanticSlot s;
  s.flags = flags;
  // Class i goes to code position i, so the order of the names matters to tests that read Code(0)
  // and Code(1).
  for (std::size_t i = 0; i < classes.size(); ++i)
    s.SetCode(static_cast<int>(i), static_cast<std::int16_t>(Class(classes[i])));
  for (std::size_t i = 0; i < literals.size(); ++i)
    std::strncpy(s.literals[i], literals[i], SemanticSlot::kLiteralSize);
  return s;
}

constexpr std::uint8_t kNoun = SemanticSlot::kNounFlag;
constexpr std::uint8_t kRole = SemanticSlot::kRoleFlag;
constexpr std::uint8_t kCopy = SemanticSlot::kCarriedFlag;

// The grammar is compiled anew for each test, so rules and operation words added by RuleWithOps do
// not carry over. The classes and their ancestors come from the real hierarchy file, and a change
// there can change the expected values.
class SemanticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = grammarc::CompileGrammar(
        {RealFile("features.fdef"), RealFile("semantic.hier"), {"t.grm", "rule NP -> N\n"}});
    // Stops the setup on a failed compile, before an unusable grammar is installed.
    ASSERT_TRUE(r.ok);
    grammar_ = std::move(r.grammar);
    // Installed by the address of the member, so what RuleWithOps later appends to grammar_
    // belongs to the installed grammar too.
    InstallGrammar(&grammar_);
  }
  void TearDown() override { InstallGrammar(nullptr); }

  // A rule whose operation words are `ops`.
  std::uint16_t RuleWithOps(std::vector<std::uint16_t> ops) {
    while (grammar_.pool.size() % 4) grammar_.pool.push_back(0);
    GrammarRuleRow row;
    // The number counts blocks of four words, which is why the pool is padded to a multiple of
    // four first: a pool of 10 words grows to 12 and the operations start at number 3.
    row.opNumber = static_cast<std::uint16_t>(grammar_.pool.size() / 4);
    row.opWordCount = static_cast<std::uint16_t>(ops.size());
    grammar_.pool.insert(grammar_.pool.end(), ops.begin(), ops.end());
    grammar_.rules.push_back(row);
    // An index rather than a pointer, since adding a further rule can move the rows.
    return static_cast<std::uint16_t>(grammar_.rules.size() - 1);
  }
  // Packs an operation word: kind from bit 12, g in bits 7 to 11, h in bits 5 and 6, s in bits 0
  // to 4. Nothing is masked, so g and s must stay below 32 and h below 4. Op(2, 4, 3, 1) gives
  // 0x2261.
  static std::uint16_t Op(unsigned kind, unsigned g, unsigned h, unsigned s) {
    return static_cast<std::uint16_t>(kind << 12 | g << 7 | h << 5 | s);
  }

  CompiledGrammar grammar_;
};

TEST_F(SemanticTest, ClassTestsSeeAncestorsButNotExcludedOnes) {
  struct Case {
    SemanticSlot slot;
    const char* name;
    bool negative;
    bool exclusionTest;
    bool expected;
  };
  const Case cases[] = {
      {Slot(kNoun, {"place"}), "place", false, false, true},
      {Slot(kNoun, {"place"}), "entity", false, false, true},
      {Slot(kNoun, {"place"}), "entity", true, false, false},
      {Slot(kNoun, {"place"}), "human", false, false, false},
      {Slot(kNoun, {"place"}), "human", true, false, true},
      {Slot(kNoun, {"feeling"}), "dospeak", false, false, false},  // an excluded ancestor
      {Slot(kNoun, {"feeling"}), "abstract", false, false, true},
      {Slot(kNoun | kRole, {"place"}), "place", false, true, false},  // a noun role slot, under the test
      {Slot(kNoun | kRole, {"place"}), "place", false, false, true},
  };
  for (const Case& c : cases) {
    const int code = c.negative ? -Class(c.name) : Class(c.name);
    EXPECT_EQ(SlotHasCode(c.slot, code, c.exclusionTest), c.expected) << (c.negative ? "-" : "") << c.name;
  }
  // With four empty slots an absence holds and a presence fails. One human in the last slot turns
  // both answers round for "animate", an ancestor of human.
  SemanticSlot empty[kTreeSemanticSlotCount];
  EXPECT_TRUE(NodeHasSemanticCode(empty, -Class("human")));
  EXPECT_FALSE(NodeHasSemanticCode(empty, Class("human")));
  empty[3] = Slot(kNoun, {"human"});
  EXPECT_TRUE(NodeHasSemanticCode(empty, Class("animate")));
  EXPECT_FALSE(NodeHasSemanticCode(empty, -Class("animate")));
}

TEST_F(SemanticTest, SemanticTextsMatchEveryCodeOverTheNodeOrOneSlot) {
  SemanticSlot slots[kTreeSemanticSlotCount];
  slots[0] = Slot(kNoun, {"building"});
  slots[2] = Slot(kRole, {"human"});
  // The class as a decimal number, to check that a text may give numbers as well as names, with or
  // without the "-".
  const std::string human = std::to_string(Class("human"));
  const struct {
    const char* text;
    bool node;
    bool slot0;
  } cases[] = {
      {"place", true, true},         // an ancestor of building
      {"place human", true, false},  // human is only in slot 2
      {"-human", false, true},
      {"artifact -food", true, true},
      {"nosuchclass", false, false},  // unknown words fail
      {"", true, true},
      {"  place\tartifact ", true, true},
  };
  // The node and slot answers part where the codes are spread out: "-human" fails for the node
  // because slot 2 has the class, and holds for slot 0 alone. An empty text asks for nothing and
  // so matches.
  for (const auto& c : cases) {
    EXPECT_EQ(SemanticCodesMatchNode(slots, c.text), c.node) << c.text;
    EXPECT_EQ(SemanticCodesMatchSlot(slots, 0, c.text), c.slot0) << c.text;
  }
  EXPECT_TRUE(SemanticCodesMatchSlot(slots, 2, human));
  EXPECT_FALSE(SemanticCodesMatchSlot(slots, 2, "-" + human));
  EXPECT_FALSE(SemanticCodesMatchSlot(slots, 4, "place")) << "no fifth slot";
}

TEST_F(SemanticTest, PairScoreForDospeakTheCodeItselfAndOtherAncestors) {
  const int dospeak = Class("dospeak"), t = Class("place"), other = Class("entity");
  EXPECT_FLOAT_EQ(PairScoreA(40, other, 20, t, 60), -1.4f);
  EXPECT_FLOAT_EQ(PairScoreA(40, other, 50, t, 60), -1.0f) << "at most -1";
  // Here (54 - 30) x -0.0416667 is -1.0, and adding 0.4 gives -0.6, so a dospeak ancestor is not
  // held to the -1 limit of the other ancestors.
  EXPECT_FLOAT_EQ(PairScoreA(30, dospeak, 30, t, 54), (54 - 30) * -0.0416667f + 0.4f);
  EXPECT_FLOAT_EQ(PairScoreA(40, t, 60, t, 60), 0.2f);
  // In proportion to the 0.2 for a weight of 40, a weight of 10 would give 0.05, which the lower
  // limit lifts to 0.1.
  EXPECT_FLOAT_EQ(PairScoreA(10, t, 60, t, 60), 0.1f) << "at least 0.1";
}

TEST_F(SemanticTest, RoleAgreementWithLiterals) {
  struct Case {
    const char* name;
    SemanticSlot a, b;
    float expected;
  };
  // A literal with "!" weighs far more than a plain one: 20 when the other slot has the word after
  // the mark and -40 when it does not, against 1.5 for a plain match. Apart from literals and
  // reflex, a score needs a role on one side and a noun on the other, so equal kinds give 0.
  const Case cases[] = {
      {"a negative literal the other slot has", Slot(kRole, {}, {"!bank"}), Slot(0, {}, {"bank"}), 20.0f},
      {"a negative literal the other slot lacks", Slot(kRole, {}, {"!bank"}), Slot(0, {}, {"shore"}), -40.0f},
      {"a plain literal met", Slot(kRole, {}, {"bank"}), Slot(0, {}, {"bank"}), 1.5f},
      {"reflexive role over a non-noun", Slot(kRole, {"reflex"}), Slot(0, {}), -40.0f},
      {"two roles do not agree", Slot(kRole, {"human"}), Slot(kRole, {"human"}), 0.0f},
      {"two nouns neither", Slot(kNoun, {"human"}), Slot(kNoun, {"human"}), 0.0f},
      {"a human role met by a human noun", Slot(kRole, {"human"}), Slot(kNoun, {"human"}), 0.2f},
      {"a noun with no common class scores nothing", Slot(kRole, {"human"}), Slot(kNoun, {}), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(SlotAgreement(c.a, c.b), c.expected);
  }
}

TEST_F(SemanticTest, UnifyingTwoRoleSlotsRewardsSharedVerbAndAdjectiveClasses) {
  SemanticSlot scratch;
  const SemanticSlot a = Slot(kRole, {"vsf_agent", "asf_size"}), b = Slot(kRole, {"vsf_agent", "asf_size"});
  // 1.25 for each shared class, and 0.05 for the best common class (weight 10 x 0.005).
  EXPECT_FLOAT_EQ(SlotUnify(a, b, scratch), 2.55f);
  EXPECT_EQ(scratch.Code(0), Class("vsf_agent"));
  EXPECT_EQ(scratch.Code(1), Class("asf_size"));
  // Literal idioms: equal ones merge for 20, different ones cost 40.
  EXPECT_FLOAT_EQ(SlotUnify(Slot(kRole, {"idiom"}, {"kick"}), Slot(kRole, {"idiom"}, {"kick"}), scratch),
                  20.0f);
  // Read before the next SlotUnify, which leaves its own result in the same scratch slot.
  EXPECT_EQ(scratch.Literal(0), "kick");
  EXPECT_FLOAT_EQ(SlotUnify(Slot(kRole, {"idiom"}, {"kick"}), Slot(kRole, {"idiom"}, {"pass"}), scratch),
                  -40.0f);
  // Plain slots: 10 for each pair of equal literals, over the class pair score.
  EXPECT_FLOAT_EQ(SlotUnify(Slot(kNoun, {}, {"tea"}), Slot(kNoun, {}, {"tea"}), scratch), 10.0f);
}

TEST_F(SemanticTest, IntersectionKeepsTheMoreSpecificCodes) {
  const SemanticSlot common =
      IntersectSlots(Slot(kNoun | kRole, {"building", "food"}), Slot(kNoun, {"place"}, {"x"}));
  // What only one side has is dropped: the role flag, the literal "x", and food, which has no
  // counterpart under place. Building stays because it lies below place and is the narrower of the
  // two.
  EXPECT_EQ(common.flags, kNoun);
  EXPECT_EQ(common.Code(0), Class("building"));
  EXPECT_EQ(common.Code(1), 0);
  EXPECT_EQ(common.LiteralCount(), 0);
  EXPECT_EQ(IntersectSlots(SemanticSlot{}, Slot(kNoun, {"place"})).Code(0), Class("place"));
}

TEST_F(SemanticTest, TheRulesOperationsScoreAgreementAndBuildTheParentsSlots) {
  ParseTreeNode verb, object;
  verb.semantic[1] = Slot(kRole, {"food"});
  object.semantic[0] = Slot(kNoun, {"drink"});
  // A feature operation first (skipped), then compare slot 1 of the verb with slot 0 of the
  // object, and copy the verb's slot 1 into the parent's slot 3.
  const std::uint16_t rule = RuleWithOps({Op(1, 2, 0, 0), Op(1, 4, 1, 0), Op(2, 4, 3, 1)});
  ScoreNodeInfo info;
  info.code = sym::kVp;
  // Has to run before NselresComponent, which only hands back what this call computed for the
  // node.
  const float selres = SelresComponent(info, &verb, &object, rule);
  // Only the sign is checked, as the exact value depends on the weights in the hierarchy file.
  EXPECT_GT(selres, 0.0f);
  EXPECT_FLOAT_EQ(NselresComponent(info, &verb, &object, rule), 0.0f);
  EXPECT_EQ(info.semantic[3].Code(0), Class("food"));
  // The same comparison through a copied slot goes to "nselres".
  verb.semantic[1].flags |= kCopy;
  EXPECT_FLOAT_EQ(SelresComponent(info, &verb, &object, rule), 0.0f);
  EXPECT_FLOAT_EQ(NselresComponent(info, &verb, &object, rule), selres);
  // Uncovered words run no operation.
  info.flags = tree_flag::kUncovered;
  // Called for its effect, with the result ignored: without it NselresComponent would still return
  // the value of the copied slot from before.
  SelresComponent(info, &verb, &object, rule);
  EXPECT_FLOAT_EQ(NselresComponent(info, &verb, &object, rule), 0.0f);
  // A stative verb class anywhere in the parent costs 1.5.
  ScoreNodeInfo parent;
  // The parent's own slot is filled beforehand, and this operation reads the parent's slots, so
  // the call needs no children.
  parent.semantic[2] = Slot(kRole, {"asf_stative"});
  EXPECT_FLOAT_EQ(SelresComponent(parent, nullptr, nullptr, RuleWithOps({Op(5, 12, 0, 0)})), -1.5f);
}

}  // namespace
}  // namespace ej
