// The rule machine over the engine's areas, with a grammar assembled from rule text and loaded
// through the engine's own readers of the compiled files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/tests/rule_areas_fixture.h"
#include "tools/classic-rule-asm/grammar_files.h"

namespace classic::testing {

class FakeHost : public MachineHost {
 public:
  std::uint32_t NowMilliseconds() override { return now += tick; }
  void PumpOneMessage() override { ++pumps; }
  void MessageBox(const std::string& text, const std::string& title) override {
    boxes.push_back(title + ":" + text);
  }
  bool AnimatesCursor() override { return animate; }
  std::pair<int, int> CursorPosition() override { return cursor; }
  void ShowCursorImage(int image) override { images.push_back(image); }
  bool animate = false;
  std::pair<int, int> cursor{10, 10};
  std::vector<int> images;
  std::uint32_t now = 0;
  std::uint32_t tick = 0;
  int pumps = 0;
  std::vector<std::string> boxes;
};

struct MachineAreas : RuleAreas {
  RuleImage image;
  WellKnownSymbols known;
  FakeHost host;
  RuleMachine machine{nodes, properties, symbols, image, known, diagnostics, host};

  // Assembles and loads the rules; false (with the assembler's messages) when they do not
  // assemble or load.
  ::testing::AssertionResult Load(const std::string& source) {
    std::vector<std::string> errors;
    const auto grammar = AssembleRules(source, "test.rules", errors);
    if (!grammar) {
      std::string all;
      for (const auto& e : errors) all += e + "\n";
      return ::testing::AssertionFailure() << all;
    }
    GrammarFiles files = MakeGrammarFiles(*grammar);
    auto index = ParseSymbolIndex(files.fwdInd);
    Unscramble(files.fullword);
    if (!index || !symbols.Load(std::move(*index), std::move(files.fullword)))
      return ::testing::AssertionFailure() << "symbol table refused";
    for (std::size_t i = 0; i < known.ids.size(); ++i)
      known.ids[i] = symbols.InternSymbol(WellKnownSymbols::kNames[i]);
    if (auto why = ParseRuleImage(files.grom, files.gromHash, files.gromInd, image))
      return ::testing::AssertionFailure() << *why;
    machine.ResetForSentence(0);
    return ::testing::AssertionSuccess();
  }

  std::uint8_t Run(const char* rule = "TOP") {
    machine.ResetForSentence(host.now);
    return machine.RunRuleByName(rule);
  }
  std::uint16_t Sym(const char* name) { return symbols.InternSymbol(name); }
  std::string Name(std::uint16_t id) { return symbols.IdentStringXfer(id); }
  std::uint16_t Reg(std::size_t r, std::size_t depth = 1) {
    return machine.EnvironmentAt(depth).registers[r];
  }
  // The children of a node as the names of their property p.
  std::vector<std::string> ChildValues(std::uint16_t n, std::uint16_t p) {
    std::vector<std::string> out;
    for (std::uint16_t c = nodes[n].firstChild; c != kNoNode; c = nodes[c].nextSibling) {
      const auto v = Values(c, p);
      out.push_back(v.empty() ? "-" : v[0]);
    }
    return out;
  }
};

}  // namespace classic::testing
