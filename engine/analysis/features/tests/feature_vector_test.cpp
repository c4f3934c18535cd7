// Feature vectors under the real feature definitions: encoding, decoding, constraints and the
// feature operations of rules.
#include "engine/analysis/features/feature_vector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/analysis/features/feature_unification.h"
#include "engine/analysis/rules/free_feature_names.h"
#include "tools/grammar-compile/grammar_compiler.h"

namespace ej {
namespace {

// Reads a grammar source below the directory named by the environment variable, or below the
// working directory when it is unset. A file that cannot be opened gives an empty text and no
// error here.
grammarc::SourceFile RealFile(const std::string& name) {
  const char* dir = std::getenv("QUOREL_SOURCE_DIR");
  std::ifstream in(std::string(dir ? dir : ".") + "/data/grammar/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return {name, text.str()};
}

class FeatureTest : public ::testing::Test {
 protected:
  // Puts the rules under test behind the real feature and semantic definitions. A failed
  // compilation is reported with its diagnostics but does not stop the test, which goes on with
  // whatever grammar came back.
  static CompiledGrammar Compile(const std::string& rules) {
    auto r =
        grammarc::CompileGrammar({RealFile("features.fdef"), RealFile("semantic.hier"), {"t.grm", rules}});
    std::string errors;
    for (const auto& d : r.diagnostics) {
      errors += d.Text() + "\n";
    }
    EXPECT_TRUE(r.ok) << errors;
    return std::move(r.grammar);
  }
  // GoogleTest builds a new fixture for each test, so this rule-less grammar is compiled anew
  // every time. Tests that need rules compile their own.
  CompiledGrammar g = Compile("");
  // The name must be in the symbol table, since the optional is dereferenced without a test.
  GrammarCode Code(const char* name) { return *FindGrammarSymbol(name); }
};

TEST_F(FeatureTest, TellingDefinitionsAndSlotTypes) {
  // 65 and 89 are the first features of slot types 5 (XVP) and 6 (XNP1) in kFeatureSlotTypes.
  EXPECT_EQ(g.features[65].width, 5);
  EXPECT_EQ(g.features[89].letters.size(), 4u);
  EXPECT_EQ(g.SlotTypesOf(Code("N")), (std::array<std::uint16_t, 3>{6, 7, 8}));
  EXPECT_EQ(g.SlotTypesOf(Code("PP")), (std::array<std::uint16_t, 3>{15, 9, 0}));
  EXPECT_EQ(g.SlotTypesOf(Code("S0")), (std::array<std::uint16_t, 3>{11, 0, 0}));
  EXPECT_EQ(g.SlotTypesOf(Code("CMA")), (std::array<std::uint16_t, 3>{}));
}

TEST_F(FeatureTest, EncodeSlotSetsTheLettersBits) {
  std::uint16_t words[4] = {};
  // The count is the width of the type, three words for XADJ, although the template names only
  // three of its 24 features.
  EXPECT_EQ(EncodeFeatureSlot(g, 1, "011", words), 3u);  // XADJ
  // 0x9000 is 0x8000 | 0x1000, that is bits 0 and 3 of the slot.
  EXPECT_EQ(words[0], 0x9000);
  EXPECT_EQ(words[1], 0);
  EXPECT_EQ(words[2], 0);
  // A short template reads as padded with "_".
  std::uint16_t art[1] = {};
  EncodeFeatureSlot(g, 3, "S", art);
  std::uint16_t padded[1] = {};
  EncodeFeatureSlot(g, 3, "S____", padded);
  EXPECT_EQ(art[0], padded[0]);
  EXPECT_EQ(art[0], 0x8000);
}

// Each letter of each feature of each slot type reads back as written, wherever its bits lie in
// the slot's words (across a word boundary too); a letter that shares its value with an earlier
// one reads as that one.
TEST_F(FeatureTest, EveryLetterReadsBackWhereverItsBitsLie) {
  int crossing = 0;
  // Type 15 is left out because it holds a name's number instead of letters. Types 12 to 14 have
  // no features, so the inner loop does nothing for them.
  for (std::uint16_t type = 1; type < 15; ++type) {
    const FeatureSlotTypeInfo& info = FeatureSlotTypeOf(type);
    for (std::uint16_t i = 0; i < info.features; ++i) {
      const FeatureDefinition& def = g.features.at(info.firstFeature + i);
      // A feature at position 14 with width 3 gives 14 + 3 = 17, so its last bit lies in the next
      // word.
      if (def.position % 16 + def.width > 16) ++crossing;
      for (const auto& [letter, value] : def.letters) {
        std::string text(info.features, '_');
        text[i] = letter;
        FeatureVectorBuffer v{};
        // The encoder writes value words only. The header has to be set by hand, with the type in
        // the bits of slot 0, or the decoder would find an empty slot.
        v[0] = static_cast<std::uint16_t>(type << 12);
        EncodeFeatureSlot(g, type, text.c_str(), v.data() + 1);
        // Decoding cannot tell letters of equal value apart, so the expected letter is the first
        // in the definition that has this value.
        char first = letter;
        for (const auto& [l, x] : def.letters) {
          if (x == value) {
            first = l;
            break;
          }
        }
        EXPECT_EQ(FeatureSlotToString(g, v.data(), 0)[i], first) << info.name << " feature " << i;
      }
    }
  }
  // Guards the test itself: without such a feature in the definitions, the case of a split value
  // would go untested unnoticed.
  EXPECT_GT(crossing, 0) << "no feature crosses a word boundary";
}

TEST_F(FeatureTest, FreeFeaturesAreNumberedByName) {
  std::uint16_t words[2] = {};
  EXPECT_EQ(EncodeFeatureSlot(g, 15, "of", words), 1u);
  EXPECT_EQ(words[0], 59);
  // The numbering is not tied to a grammar object and other tests may add names, so the new number
  // is compared with the current count instead of a constant.
  const std::uint16_t before = FreeFeatureCount();
  // An unknown name is added under the next number; asking again finds it and adds nothing.
  EXPECT_EQ(FreeFeatureIndex("alongside_test"), before);
  EXPECT_EQ(FreeFeatureIndex("alongside_test"), before);
  EXPECT_EQ(FreeFeatureName(59), "of");
  EXPECT_EQ(FreeFeatureName(before + 1), "");
}

TEST_F(FeatureTest, EncodeTripleAndBackToLetters) {
  FeatureVectorBuffer v{};
  // The three templates lie one after another, each closed by its own NUL, and match the 15, 15
  // and 24 features of types 6, 7 and 8.
  const char text[] =
      "SSSC1101110M0__\0"
      "000000000000000\0"
      "________________1_______\0";
  // One header word and 3 + 2 + 3 value words make 9.
  EXPECT_EQ(EncodeFeatureTriple(g, Code("N"), text, v), 9u);
  EXPECT_EQ(v[0], 0x6780);
  EXPECT_EQ(FeatureSlotToString(g, v.data(), 0), "SSSC1101110M0__");
  EXPECT_EQ(FeatureSlotToString(g, v.data(), 2).substr(16, 1), "1");

  FeatureVectorBuffer pp{};
  const char of[] =
      "of\0"
      "01101__________\0";
  EncodeFeatureTriple(g, Code("PP"), of, pp);
  // Slot types 15, 9 and 0 fill the header's top three groups of four bits, which gives 0xF900.
  EXPECT_EQ(pp[0], 0xF900);
  EXPECT_EQ(FeatureSlotAt(pp.data(), 0).words[0], 59);
  EXPECT_EQ(FeatureSlotToString(g, pp.data(), 0), "of");

  // An empty first template leaves every slot empty: the header alone.
  FeatureVectorBuffer none{};
  const char empty[] =
      "\0"
      "SSS\0";
  EXPECT_EQ(EncodeFeatureTriple(g, Code("N"), empty, none), 1u);
  EXPECT_EQ(none[0], 0);
  // A symbol without slot types ignores its templates, free-feature names included, so the
  // header always tells the vector's length.
  FeatureVectorBuffer cma{};
  EXPECT_EQ(EncodeFeatureTriple(g, Code("CMA"), "of\0", cma), 1u);
  EXPECT_EQ(FeatureVectorWords(cma.data()), 1u);
}

TEST_F(FeatureTest, ConstraintsTestRequiredForbiddenAndFreeFeatures) {
  const CompiledGrammar r = Compile(
      "rule NP' -> ART NP\n  need NP.0 {num+S case-A}\n"
      "rule PP' -> PREP NP'\n  need PREP.0 \"of\"\n");
  // Rule rows are found through the first symbol on the right-hand side, here ART. The constraints
  // on NP, the second child, are therefore in secondConstraints.
  const GrammarRuleRow& art = r.rules[r.IndexOf(Code("ART")).base];
  const auto& c = art.secondConstraints;
  FeatureVectorBuffer v{};
  EncodeFeatureTriple(r, Code("N"), "SSSC1\0", v);  // case 1 = either
  // The plus sign makes a feature required and the minus sign forbidden. Only the required part is
  // tested here, and the S in the template meets num+S.
  EXPECT_TRUE(FeaturesMeetRequired(r, c, v.data()));
  EXPECT_FALSE(FeaturesMeetConstraints(r, c, v.data()));  // case 1 holds A
  FeatureVectorBuffer nom{};
  EncodeFeatureTriple(r, Code("N"), "SSSCN\0", nom);
  EXPECT_TRUE(FeaturesMeetConstraints(r, c, nom.data()));
  FeatureVectorBuffer plural{};
  EncodeFeatureTriple(r, Code("N"), "PPPCN\0", plural);
  // The number P shares no bit with the required S, so the vector already fails the first test.
  EXPECT_FALSE(FeaturesMeetRequired(r, c, plural.data()));
  // No vector passes only three zero constraints.
  EXPECT_FALSE(FeaturesMeetRequired(r, c, nullptr));
  EXPECT_TRUE(FeaturesMeetConstraints(r, {0, 0, 0}, nullptr));

  const GrammarRuleRow& prep = r.rules[r.IndexOf(Code("PREP")).base];
  FeatureVectorBuffer of{}, in{};
  EncodeFeatureTriple(r, Code("PREP"), "of\0", of);
  EncodeFeatureTriple(r, Code("PREP"), "in\0", in);
  EXPECT_TRUE(FeaturesMeetConstraints(r, prep.firstConstraints, of.data()));
  EXPECT_FALSE(FeaturesMeetConstraints(r, prep.firstConstraints, in.data()));
}

TEST_F(FeatureTest, UnifyAgreementAndBuildTheParentVector) {
  const CompiledGrammar r = Compile(
      "rule NP' -> ART NP\n"
      "  f unify ART.0.num NP.0.num\n"
      "  f copy NP.0 -> 0\n"
      "  f set 0.num\n"
      "rule S0' -> NP' VP'\n"
      "  give 0 XS0 {decl+1}\n");
  const GrammarRuleRow& rule = r.rules[r.IndexOf(Code("ART")).base];
  FeatureVectorBuffer a{}, the{}, apple{}, apples{};
  // The vector for "a" has number S. The one for "the" has C, which agrees with the plural as
  // well.
  EncodeFeatureTriple(r, Code("ART"), "S_0__\0", a);
  EncodeFeatureTriple(r, Code("ART"), "C_1__\0", the);
  EncodeFeatureTriple(r, Code("N"), "SSSC1101110M0__\0", apple);
  EncodeFeatureTriple(r, Code("N"), "PPPC1100120M0__\0", apples);
  bool matched = false;
  EXPECT_TRUE(RunFeatureOps(r, rule, a.data(), apple.data(), matched));
  EXPECT_FALSE(RunFeatureOps(r, rule, a.data(), apples.data(), matched));  // *a apples
  ASSERT_TRUE(RunFeatureOps(r, rule, the.data(), apples.data(), matched));
  // Only the grammar and the rule are passed, so the result rests on state left by the last
  // RunFeatureOps. The successful run for this rule must come directly before.
  const std::uint16_t* parent = BuildResultFeatures(r, rule);
  ASSERT_NE(parent, nullptr);
  // Only slot 0 is filled, by the copy of type 6. The noun's types 7 and 8 do not pass to the
  // parent, so the header is 0x6000 and not 0x6780.
  EXPECT_EQ(parent[0], 0x6000);
  EXPECT_EQ(FeatureSlotToString(r, parent, 0).substr(0, 3), "PPP");

  // A result constraint makes a fresh slot of its type.
  const GrammarRuleRow& s0 = r.rules[r.IndexOf(Code("NP")).base];
  // This rule has no feature operations, so a missing second vector does no harm.
  ASSERT_TRUE(RunFeatureOps(r, s0, apple.data(), nullptr, matched));
  const std::uint16_t* clause = BuildResultFeatures(r, s0);
  ASSERT_NE(clause, nullptr);
  // XS0 is slot type 11, hence 0xB in the top four bits.
  EXPECT_EQ(clause[0], 0xB000);
  EXPECT_EQ(FeatureSlotToString(r, clause, 0).substr(0, 1), "1");
  // No operations and no result constraints: no parent vector.
  const CompiledGrammar plain = Compile("rule NP -> N\n");
  ASSERT_TRUE(RunFeatureOps(plain, plain.rules[1], apple.data(), nullptr, matched));
  EXPECT_EQ(BuildResultFeatures(plain, plain.rules[1]), nullptr);
}

}  // namespace
}  // namespace ej
