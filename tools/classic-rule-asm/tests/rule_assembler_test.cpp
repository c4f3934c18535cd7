// The rule assembler and disassembler: every opcode's operands survive a round trip through the
// compiled files and the engine's readers, and faults in the text are reported by line.
#include <gtest/gtest.h>

#include "classic/transfer/machine/opcode_layout.h"
#include "classic/transfer/rules/rom_files.h"
#include "tools/classic-rule-asm/grammar_files.h"
#include "tools/classic-rule-asm/rule_disassembler.h"

namespace classic {
namespace {

struct Loaded {
  RuleDiagnostics diagnostics;
  SymbolTable symbols{diagnostics};
  RuleImage image;
};

void LoadFiles(GrammarFiles files, Loaded& out) {
  auto index = ParseSymbolIndex(files.fwdInd);
  ASSERT_TRUE(index);
  Unscramble(files.fullword);
  ASSERT_TRUE(out.symbols.Load(std::move(*index), std::move(files.fullword)));
  ASSERT_FALSE(ParseRuleImage(files.grom, files.gromHash, files.gromInd, out.image));
}

std::string Sample(char kind, int i) {
  static const char* inputs[] = {"E x", "S ( a !b c )", "P r4 prop", "T tag prop", "V var", "W"};
  static const char* outputs[] = {"P r4 prop", "T tag prop", "V var", "W", "E #7"};
  switch (kind) {
    case 'c':
      return i % 3 == 0 ? "@top" : i % 3 == 1 ? "next" : "second";
    case 'b':
      return "7";
    case 'r':
      return "r3";
    case 'l':
      return "N";
    case 's':
    case 'q':
      return i % 2 ? "sym" : "!inline";
    case 't':
    case 'u':
      return "tag";
    case 'n':
      return i % 2 ? "N r2" : "T tag";
    case 'i':
      return inputs[i % 6];
    case 'o':
      return outputs[i % 5];
    case 'v':
      return i % 2 ? "N" : "E word";
    case 'z':
      return "\"_sfx\"";
    case 'R':
      return "( r1 r2 )";
    case 'B':
      return "( 1 2 )";
    case 'S':
      return "( a !b \"two words\" )";
    case 'T':
      return "( t1 t2 )";
    case 'I':
      return "( L 3 prop E x W )";
    case 'J':
      return "( E x P r1 prop )";
    default:
      return "?";
  }
}

// One instruction of every opcode, with operands of every kind.
std::string EveryOpcode() {
  std::string text = "rule TOP\ntop:\n";
  int i = 0;
  for (int op = 0; op < 256; ++op) {
    const OpcodeLayout* layout = FindOpcode(static_cast<std::uint8_t>(op));
    if (!layout) continue;
    text += "  " + std::string(layout->mnemonic);
    for (char kind : layout->operands) text += " " + Sample(kind, i++);
    text += "\n";
  }
  return text + "rule \"SECOND RULE\"\n goto first\n";
}

TEST(RuleAssembler, EveryOpcodeRoundTripsThroughTheFilesAndTheDisassembler) {
  std::vector<std::string> errors;
  const auto first = AssembleRules(EveryOpcode(), "all.rules", errors);
  ASSERT_TRUE(first) << (errors.empty() ? "" : errors[0]);
  Loaded loaded;
  LoadFiles(MakeGrammarFiles(*first), loaded);
  const std::string listing = DisassembleRules(loaded.image, loaded.symbols);
  EXPECT_EQ(listing.find(';'), std::string::npos) << listing;

  const auto second = AssembleRules(listing, "listing.rules", errors);
  ASSERT_TRUE(second) << (errors.empty() ? listing : errors[0]);
  EXPECT_EQ(second->code, first->code);
  Loaded again;
  LoadFiles(MakeGrammarFiles(*second), again);
  EXPECT_EQ(DisassembleRules(again.image, again.symbols), listing);
}

TEST(RuleAssembler, TheTableHoldsEveryOpcodeOfTheMachine) {
  int count = 0;
  for (int op = 0; op < 256; ++op) count += FindOpcode(static_cast<std::uint8_t>(op)) != nullptr;
  EXPECT_EQ(count, 118);
  for (int op : {0, 6, 9, 13, 29, 42, 49, 70, 99, 103, 136, 137, 139, 149, 170, 200, 223, 255})
    EXPECT_EQ(FindOpcode(static_cast<std::uint8_t>(op)), nullptr) << op;
}

TEST(RuleAssembler, RulesAreFoundByNameAndStartWithTheSkippedByte) {
  std::vector<std::string> errors;
  const auto g = AssembleRules("rule A\n goto first\nrule B\n goto second\n", "t", errors);
  ASSERT_TRUE(g);
  Loaded loaded;
  LoadFiles(MakeGrammarFiles(*g), loaded);
  const auto a = loaded.image.FindRule(loaded.symbols.LookupSymbol("A"));
  const auto b = loaded.image.FindRule(loaded.symbols.LookupSymbol("B"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, 0u);
  EXPECT_EQ(*b, 3u);
  EXPECT_EQ(loaded.image.code[*b + 1], 214);
  EXPECT_EQ(loaded.image.code[*b + 2], 255);
  // The well-known symbols come first, in their order.
  EXPECT_EQ(loaded.symbols.LookupSymbol("NIL"), 0);
  EXPECT_EQ(loaded.symbols.LookupSymbol("@BT_PAT"), 13);
}

TEST(RuleAssembler, DisassemblesDamagedCodeUpToTheFault) {
  std::vector<std::string> errors;
  const auto g = AssembleRules("rule A\n goto next\n bytes 6 1 2\n", "t", errors);
  ASSERT_TRUE(g);
  Loaded loaded;
  LoadFiles(MakeGrammarFiles(*g), loaded);
  EXPECT_EQ(DisassembleRules(loaded.image, loaded.symbols), "rule A\n  goto next\n; no opcode 6 at 2\n");
}

struct FaultCase {
  const char* source;
  const char* message;
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, AreReportedWithFileAndLine) {
  std::vector<std::string> errors;
  EXPECT_FALSE(AssembleRules(GetParam().source, "g.rules", errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Text, Faults,
    ::testing::Values(
        FaultCase{" goto first\n", "g.rules:1: instruction outside a rule"},
        FaultCase{"rule A\n jump first\n", "g.rules:2: unknown instruction jump"},
        FaultCase{"rule A\n\n goto @nowhere\n", "g.rules:3: no label nowhere"},
        FaultCase{"rule A\nx: goto first\nx: goto first\n", "g.rules:3: label defined twice: x"},
        FaultCase{"rule A\n goto 12\n", "g.rules:2: bad continuation 12"},
        FaultCase{"rule A\n goto first second\n", "g.rules:2: too many operands at second"},
        FaultCase{"rule A\n new q5 next\n", "g.rules:2: bad register q5"},
        FaultCase{"rule A\n stage 1 256 next\n", "g.rules:2: bad byte 256"},
        FaultCase{"rule A\n set r1 \"open next\n", "g.rules:2: quote not closed"},
        FaultCase{"rule A\n set r1 p E \"\\q\" next\n", "g.rules:2: unknown escape \\q"},
        FaultCase{"rule A\n save ( r1 r2\n", "g.rules:2: list not closed"},
        FaultCase{"rule A\n var-get !x r1 next\n", "g.rules:2: no inline name here: x"},
        FaultCase{"rule A\n goto first\nrule A\n goto first\n", "g.rules:3: rule defined twice: A"},
        FaultCase{"rule A\n call\n", "g.rules:2: missing symbol"}));

}  // namespace
}  // namespace classic
