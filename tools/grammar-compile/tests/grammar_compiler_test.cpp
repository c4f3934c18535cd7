// The grammar compiler: diagnostics with their places, the numbering and index the parser
// reads, binarised lines, grammar-line records, and the round trip through the engine's reader.
#include "tools/grammar-compile/grammar_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/analysis/rules/grammar_blob.h"
#include "engine/dictionary/model/semantic_frame.h"

namespace ej::grammarc {
namespace {

// Without the environment variable the path is relative to the current directory, so the tests
// must then run from the source root to find data/grammar.
std::string SourceDir() {
  const char* dir = std::getenv("QUOREL_SOURCE_DIR");
  return dir ? dir : ".";
}

// A file that cannot be opened gives empty text and no error here, so a wrong source folder shows
// up later as failed compiles, for example with undeclared slot types.
SourceFile RealFile(const std::string& name) {
  std::ifstream in(SourceDir() + "/data/grammar/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return {name, text.str()};
}

// The rules come last because they use the features and classes the two real files declare.
// Diagnostics still count lines from the start of test.grm, while printed line numbers run on
// through all three texts.
CompileResult CompileRules(const std::string& rules) {
  return CompileGrammar({RealFile("features.fdef"), RealFile("semantic.hier"), {"test.grm", rules}});
}

std::string Errors(const CompileResult& r) {
  std::string text;
  for (const Diagnostic& d : r.diagnostics) {
    text += d.Text() + "\n";
  }
  return text;
}

TEST(GrammarCompiler, TheRealGrammarCompilesAndReadsBack) {
  const CompileResult r =
      CompileGrammar({RealFile("features.fdef"), RealFile("semantic.hier"), RealFile("english.grm")});
  ASSERT_TRUE(r.ok) << Errors(r);
  const std::vector<std::uint8_t> blob = WriteGrammarBlob(r.grammar);
  const CompiledGrammar back = ReadGrammarBlob(blob);
  // Writing the grammar again and comparing bytes shows any stored value the reader loses or
  // changes, with no need to compare field by field.
  EXPECT_EQ(WriteGrammarBlob(back), blob);
  EXPECT_EQ(back.features.size(), 176u);
  // The bits each slot type's features reach: XADJ 0-35, XAUX 0-35, XVP 0-51, XS0 all 16.
  for (const auto& [first, count, bits] :
       {std::tuple{0, 24, 36}, {53, 12, 36}, {65, 24, 52}, {164, 12, 16}}) {
    // Position plus width is one past the last bit used. For the entry {65, 24, 52} this is
    // feature 88, which must end at 52 because the bits run from 0 to 51.
    const FeatureDefinition& last = back.features[static_cast<std::size_t>(first + count - 1)];
    EXPECT_EQ(last.position + last.width, bits) << "features " << first << " on";
  }
  EXPECT_EQ(back.slotTypes.size(), kGrammarSymbolCount);
  EXPECT_GT(back.rules.size(), 60u);
  // The comma-list conjunct sits at the number the ranking uses.
  ASSERT_GT(back.pool.size(), 4u * kCommaListConstraint);
  // Constraint numbers count groups of four pool words, hence the factor. Only the low byte of the
  // group's first word is compared.
  EXPECT_EQ(back.pool[4u * kCommaListConstraint] & 0xFF, 6);
  // Every class a semantic frame can name is in the hierarchy, with itself in its ancestor run.
  for (std::size_t k = 1; k < kSemanticClassCount; ++k) {
    EXPECT_GT(back.classes[k].ancestorCount, 0) << SemanticClassName(static_cast<int>(k));
  }
}

TEST(GrammarCompiler, ErrorsNameTheirFileAndLine) {
  struct Case {
    const char* source;
    int line;
    const char* words;
  };
  const Case cases[] = {
      {"rule NP' -> ART NOSUCH\n", 1, "unknown grammar symbol \"NOSUCH\""},
      {"\nrule NP' -> ART NP\n  need NP.0 {num+Q}\n", 3, "no letter Q"},
      {"rule NP' -> ART NP\n  need NP.0 {colour+S}\n", 2, "has no feature \"colour\""},
      {"rule NP' -> ART NP\n  f unify ART.0.num VP.0.agr\n", 2, "no daughter"},
      {"rule NP' -> ART NP\n  frobnicate\n", 2, "unknown or malformed"},
      {"rule VP' -> VT01 NP'\n  conv VT01 VT01\n", 2, "no child after the template"},
      {"rule VP' -> VT01 NP' PP'\n  jp NP' VT01 PP'\n", 2, "in their order"},
      {"rule PP' -> PREP NP'\n  need PREP.0 \"nowhere_near\"\n", 2, "free feature \"nowhere_near\""},
      {"lexicon foo\n", 1, "unknown directive"},
      {"rule VP' -> VT01 NP'\n  s frob VT01.1\n", 2, "unknown semantic operation \"frob\""},
      {"rule VP' -> VT01 NP'\n  s copy NP'.4 -> 0\n", 2, "semantic slot 0 to 3"},
      {"rule VP' -> VT01 NP'\n  s agree VT01.1 VT01.0\n", 2, "one daughter from each side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CompileResult r = CompileRules(c.source);
    EXPECT_FALSE(r.ok);
    // Only the first error is held to the case, so warnings before it and errors that follow from
    // it do not matter.
    auto error =
        std::find_if(r.diagnostics.begin(), r.diagnostics.end(), [](const Diagnostic& d) { return d.error; });
    // This must stop before the iterator is read. It leaves the whole test, so the cases after a
    // failure here are not run.
    ASSERT_NE(error, r.diagnostics.end());
    const Diagnostic& d = *error;
    EXPECT_EQ(d.file, "test.grm");
    EXPECT_EQ(d.line, c.line);
    EXPECT_NE(d.message.find(c.words), std::string::npos) << d.Text();
  }
}

TEST(GrammarCompiler, FeatureAndHierarchyErrors) {
  // One compile has to report both the incomplete type and the absent ones, so the compiler must
  // carry on after its first error.
  const CompileResult missingType = CompileGrammar({{"f.fdef", "type XART\n  num 2 S=2 P=1 C=3 _=0\n"}});
  EXPECT_FALSE(missingType.ok);
  EXPECT_NE(Errors(missingType).find("error: slot type XART declares 1 features, it has 5"),
            std::string::npos)
      << Errors(missingType);
  EXPECT_NE(Errors(missingType).find("error: slot type XVP is not declared"), std::string::npos);

  // The real hierarchy is compiled ahead of these lines, so what is checked is the report of a
  // repeated class, not of the loop between the two.
  const CompileResult cycle = CompileRules("class human 40 entity\nclass entity 1 human\n");
  EXPECT_NE(Errors(cycle).find("declared twice"), std::string::npos) << Errors(cycle);
  const CompileResult unknown = CompileRules("class flibbertigibbet 3 all\n");
  EXPECT_NE(Errors(unknown).find("test.grm:1: error: \"flibbertigibbet\" is not a semantic class"),
            std::string::npos)
      << Errors(unknown);
}

// Rows are grouped by their first child. A plain child counts as even and a primed one as odd, and
// a pair key is twice the second child's code, plus 1 if it is primed: PP' with code 30 gives 61.
TEST(GrammarCompiler, RulesAreNumberedByFirstChildWithThePairLists) {
  const CompileResult r = CompileRules(
      "rule S -> S0' PRD\n"
      "rule S -> S0' EXMRK\n"
      "rule S0' -> NP' VP'\n"
      "rule NP' -> PRN\n"
      "rule NP -> N\n"
      "rule NP' -> NP\n"
      "rule NP -> N NP\n"
      "rule NP' -> NP' PP'\n");
  ASSERT_TRUE(r.ok) << Errors(r);
  const CompiledGrammar& g = r.grammar;
  const auto code = [](const char* name) { return *FindGrammarSymbol(name); };
  // N: one unary even rule, then one two-child even rule paired with key NP*2.
  const RuleIndexRecord& n = g.IndexOf(code("N"));
  EXPECT_EQ(n.unaryEven, 1);
  EXPECT_EQ(n.pairEven, 1);
  EXPECT_EQ(g.rules[n.base].ResultCode(), code("NP"));
  EXPECT_TRUE(g.rules[n.base].IsUnary());
  EXPECT_EQ(g.pairs[n.pairsEven].key, code("NP") * 2);
  EXPECT_EQ(g.pairs[n.pairsEven].count, 1);
  // The end mark closes the list after its single key, so a reader can walk the pairs without a
  // count.
  EXPECT_EQ(g.pairs[n.pairsEven + 1].key, RulePair::kEnd);
  // S0': two rules of key bit 1, sorted by second key (PRD 135 before EXMRK 788).
  const RuleIndexRecord& s0 = g.IndexOf(code("S0"));
  EXPECT_EQ(s0.pairOdd, 2);
  // A child's rows lie in the order unary even, pair even, unary odd, pair odd. The odd pairs
  // therefore start after the other three counts.
  const std::uint16_t first = s0.base + s0.unaryEven + s0.pairEven + s0.unaryOdd;
  EXPECT_EQ(g.rules[first].secondChild, code("PRD"));
  EXPECT_EQ(g.rules[first + 1].secondChild, code("EXMRK"));
  EXPECT_EQ(g.pairs[s0.pairsOdd].key, code("PRD") * 2);
  // NP: the unary NP' -> NP (even) first; then, for NP', the rules with PP' (key 61) before
  // those with VP' (key 105).
  const RuleIndexRecord& np = g.IndexOf(code("NP"));
  EXPECT_EQ(np.unaryEven, 1);
  EXPECT_EQ(np.pairOdd, 2);
  // The key bit of a row belongs to its result: it is set here because the rule makes NP',
  // although its child is the plain NP.
  EXPECT_EQ(g.rules[np.base].flags & GrammarRuleRow::kKeyBit, 1);
  EXPECT_EQ(g.pairs[np.pairsOdd].key, code("PP") * 2 + 1);
  EXPECT_EQ(g.pairs[np.pairsOdd + 1].key, code("VP") * 2 + 1);
  EXPECT_EQ(g.pairs[np.pairsOdd + 2].key, RulePair::kEnd);
  // Every rule but row 0 has its line; labels count from 1.
  for (std::size_t i = 1; i < g.rules.size(); ++i) {
    ASSERT_NE(g.LineOfRule(static_cast<std::uint16_t>(i)), nullptr) << i;
  }
  EXPECT_EQ(g.ruleLabels[0], 0);
}

// A line with three daughters becomes two rows: AUX and NP' make an inner code, then that code and
// VP' make Q0'. The checks follow this chain from the index record of AUX to that of the inner
// code.
TEST(GrammarCompiler, LongLinesBecomeChainsOfInnerCodes) {
  const CompileResult r = CompileRules(
      "rule Q0' -> AUX NP' VP'\n"
      "  p 0.5\n"
      "  f unify AUX.0.agr NP'.0.num\n"
      "  jp AUX NP' +Nom VP'\n"
      "  conv NP' Nom VP' AUX\n");
  ASSERT_TRUE(r.ok) << Errors(r);
  const CompiledGrammar& g = r.grammar;
  // Row 0, the inner row and the top row.
  ASSERT_EQ(g.rules.size(), 3u);
  const GrammarCode aux = *FindGrammarSymbol("AUX");
  const RuleIndexRecord& a = g.IndexOf(aux);
  const GrammarRuleRow& inner = g.rules[a.base];
  EXPECT_EQ(inner.ResultCode(), kFirstInnerNodeCode);
  EXPECT_EQ(g.ruleLabels[a.base], kInternalRuleLabel);
  const RuleIndexRecord& in = g.IndexOf(kFirstInnerNodeCode);
  EXPECT_EQ(in.pairEven, 1);
  const GrammarRuleRow& top = g.rules[in.base];
  EXPECT_EQ(top.ResultCode(), *FindGrammarSymbol("Q0"));
  EXPECT_EQ(top.flags & GrammarRuleRow::kKeyBit, 1);
  // The line's p value is looked for on the top row, the one that completes Q0'.
  EXPECT_EQ(g.probabilities[top.probabilityRow][2], -617);
  // The unify of the first two daughters runs on the inner row, where both are children.
  EXPECT_EQ(inner.opWordCount, 3);
  EXPECT_EQ(top.opWordCount, 0);
  const GrammarLine* line = g.LineOfRule(in.base);
  ASSERT_NE(line, nullptr);
  // Printed lines count through the sources in order.
  const auto lines = [](const SourceFile& f) {
    return static_cast<int>(std::count(f.text.begin(), f.text.end(), '\n'));
  };
  EXPECT_EQ(line->printedLine, lines(RealFile("features.fdef")) + lines(RealFile("semantic.hier")) + 1);
  // Index 1 is the first source line with a rule, in the line map as in the grammar's own lines.
  EXPECT_EQ(r.lineMap[1].file, "test.grm");
  EXPECT_EQ(r.lineMap[1].line, 1);
  ASSERT_EQ(line->elementCount, 4);
  const GrammarLineElement& third = g.elements[line->firstElement + 2];
  EXPECT_EQ(third.rhsItem, *FindGrammarSymbol("VP"));
  // The inserted Nom is recorded on the element it stands before, here VP', and not on NP' which
  // it follows in the source.
  EXPECT_EQ(third.insertCount, 1);
  EXPECT_EQ(g.templateNodes[third.firstTemplateNode].code, *FindGrammarSymbol("Nom"));
  ASSERT_EQ(line->conversionCount, 1);
  EXPECT_EQ(g.conversions[line->firstConversion].code, 13);
}

TEST(GrammarCompiler, ConversionModesAndRawCodes) {
  const CompileResult r = CompileRules(
      "rule VP' -> VT01 NP'\n"
      "  conv NP' VT01 | =60@NP\n");
  ASSERT_TRUE(r.ok) << Errors(r);
  const CompiledGrammar& g = r.grammar;
  const GrammarLine& line = g.lines[1];
  // The separator takes an entry of its own, so two conversions make three entries.
  ASSERT_EQ(line.conversionCount, 3);
  EXPECT_EQ(g.conversions[line.firstConversion].code, 1);
  EXPECT_EQ(g.conversions[line.firstConversion + 1].code, ConversionEntry::kSeparator);
  // The raw form =60@NP is stored as written: 60 becomes the code and NP the target.
  EXPECT_EQ(g.conversions[line.firstConversion + 2].code, 60);
  EXPECT_EQ(g.conversions[line.firstConversion + 2].target, *FindGrammarSymbol("NP"));
}

// Semantic operations come after the feature operations of their row, one word each:
// kind << 12 | g << 7 | h << 5 | s. A comparison puts the left daughter's slot in h; a line of
// three daughters carries the earlier daughter's slot up through its inner row.
TEST(GrammarCompiler, SemanticOperationsFollowTheFeatureOperations) {
  const CompileResult r = CompileRules(
      "rule VP' -> VT01 NP'\n"
      "  s agree VT01.1 NP'.0\n"
      "  s copy VT01.0 -> 0\n"
      "  f copy VT01.0 -> 0\n"
      "rule PP' -> PREP NP'\n"
      "  s unify NP'.0 PREP.1\n"
      "  s put 2\n"
      "  s place\n"
      "  s copy-vsf NP'.3 -> 1\n"
      "rule Q0' -> AUX NP' VP'\n"
      "  s agree NP'.2 VP'.0\n");
  ASSERT_TRUE(r.ok) << Errors(r);
  const CompiledGrammar& g = r.grammar;
  const auto opsOf = [&](const GrammarRuleRow& row) {
    // An operation number counts groups of four pool words, while the length is in single words.
    const auto begin = g.pool.begin() + 4 * row.opNumber;
    return std::vector<std::uint16_t>(begin, begin + row.opWordCount);
  };
  const auto code = [](const char* name) { return *FindGrammarSymbol(name); };
  // The feature copy comes first although its line is written last. In 0x1220 the kind is 1, g is
  // 4, h is 1 for slot VT01.1 and s is 0 for NP'.0.
  EXPECT_EQ(opsOf(g.rules[g.IndexOf(code("VT01")).base]),
            (std::vector<std::uint16_t>{0x2000, 0x1220, 0x2200}));
  // PREP is the left daughter, so its slot 1 goes into h (0x12A0) even though the source names
  // NP'.0 first. In 0x3723 the source slot 3 is in s and the destination 1 in h.
  EXPECT_EQ(opsOf(g.rules[g.IndexOf(code("PREP")).base]),
            (std::vector<std::uint16_t>{0x12A0, 0x4240, 0x5500, 0x3723}));
  const GrammarRuleRow& inner = g.rules[g.IndexOf(code("AUX")).base];
  const GrammarRuleRow& top = g.rules[g.IndexOf(kFirstInnerNodeCode).base];
  // The inner row copies slot 2 of NP', its right daughter, into its own slot 0, since NP' is no
  // longer a direct child in the top row. There 0x1200 compares that slot 0 with slot 0 of VP'.
  EXPECT_EQ(opsOf(inner), (std::vector<std::uint16_t>{0x3202}));
  EXPECT_EQ(opsOf(top), (std::vector<std::uint16_t>{0x1200}));
}

}  // namespace
}  // namespace ej::grammarc
