// The compiled grammar and the phase dictionaries as files: written by the tools' writers into a
// directory, loaded by the engine's loaders, and run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/phase_dictionaries.h"
#include "classic/transfer/rules/tests/rule_areas_fixture.h"
#include "tools/classic-dict-build/dictionary_writer.h"
#include "tools/classic-rule-asm/grammar_files.h"

namespace classic {
namespace {

namespace fs = std::filesystem;

// Gives a test its own new directory, so that files written by the tools' writers can be read back
// by the engine's loaders, and removes it with its contents afterwards.
class GrammarDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "grammar-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so pattern holds the real name only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The closing slash is needed because Write joins the directory and the file name by plain
    // concatenation.
    dir_ = pattern + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps the bytes unchanged, and the stream closes on return, so the file is
    // complete before a loader opens it.
    std::ofstream out(dir_ + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string dir_;
};

TEST_F(GrammarDirectory, AssembledRulesAndBuiltDictionariesLoadAndRun) {
  std::vector<std::string> errors;
  // The expected path for the first node is a dict hit that copies E_LEX "cat", then call-dict,
  // which uses that value to reach RR_cat_T and its 254. RR_***_T ends with second, so running it
  // instead would not give 254.
  const auto grammar = AssembleRules(
      "rule TOP\n walk r0 0 0 @own @own\n goto first\nown: dict r0 KEY 3 SEC NUM @found @none\n"
      "found: call-dict R _T P r0 E_LEX r255 first second third\nnone: goto 200\n"
      "rule RR_cat_T\n return-value 254 return\n"
      "rule RR_***_T\n goto second\n"
      // The second key of the dictionary's record is a symbol of the grammar.
      "rule NOUNS\n push E noun next\n goto first\n",
      "grammar.rules", errors);
  ASSERT_TRUE(grammar) << errors[0];
  std::string why;
  ASSERT_TRUE(SaveGrammarFiles(MakeGrammarFiles(*grammar), dir_, why)) << why;
  // Records hold the second key as a symbol id, so it must be the number the assembler gave to
  // "noun".
  std::uint16_t noun = 0;
  for (std::size_t id = 0; id < grammar->symbols.size(); ++id)
    if (grammar->symbols[id] == "noun") noun = static_cast<std::uint16_t>(id);
  // Files are written for all four phases, three of them from an empty record list, because Load
  // takes the whole directory and reports a missing phase.
  for (int phase = 0; phase < 4; ++phase) {
    std::vector<PhaseRecord> records;
    if (phase == 2) records.push_back({"\xc7\xad", noun, 255, {{"E_LEX", {"cat"}}}});  // 猫
    const auto files = MakePhaseDictionary(records, why);
    ASSERT_TRUE(files) << why;
    // The loop counts from 0 but the rule's phases count from 1: the record goes in at index 2,
    // letter G, which the dict instruction calls phase 3.
    const std::string x(1, "ATGM"[phase]);
    Write("GINDB_" + x + ".ROM", files->blockIndex);
    Write("GINDA_" + x + ".ROM", files->keyIndex);
    Write("GFWD_" + x + ".ROM", files->keys);
    Write("GMAIN_" + x + ".ROM", files->records);
  }

  testing::RuleAreas a;
  WellKnownSymbols known;
  RuleImage image;
  PhaseDictionaries dictionaries;
  // The symbols must be loaded before the Declare and LookupSymbol calls below, which work on the
  // same table.
  ASSERT_TRUE(LoadFullwordDictionary(dir_, a.symbols, known, why)) << why;
  ASSERT_TRUE(LoadGrammarRom(dir_, image, why)) << why;
  ASSERT_TRUE(dictionaries.Load(dir_, why)) << why;
  MachineHost host;
  RuleMachine machine(a.nodes, a.properties, a.symbols, image, known, a.diagnostics, host);
  machine.SetPhaseDictionaries(&dictionaries);
  a.Declare("KEY", 'E');
  a.Declare("SEC", 'E');
  a.Declare("NUM", 'E');
  const std::uint16_t english = a.Declare("E_LEX", 'E');
  // If the loaded table numbered "noun" differently, the record's second key would not match, and
  // the lookup would fail for a reason hard to see.
  ASSERT_EQ(a.symbols.LookupSymbol("noun"), noun);

  a.nodes.root = a.ReadTree("[(KEY,\xc7\xad)(SEC,noun)(NUM)]");
  // RunRuleByName is called directly here, so the reset that the machine fixture's Run does has to
  // be done by hand before each sentence.
  machine.ResetForSentence(0);
  EXPECT_EQ(machine.RunRuleByName("TOP"), 254) << a.diagnostics.TraceText();
  EXPECT_EQ(a.Values(a.nodes.root, english), std::vector<std::string>{"cat"});

  a.nodes.root = a.ReadTree("[(KEY,\xb8\xa4)(SEC,noun)(NUM)]");  // 犬: not in the dictionary
  machine.ResetForSentence(0);
  // 200 comes from the rule's own miss exit, which tells a clean miss from the 255 of a failed
  // rule.
  EXPECT_EQ(machine.RunRuleByName("TOP"), 200);
}

TEST_F(GrammarDirectory, AMissingPhaseFileIsReported) {
  std::string why;
  PhaseDictionaries dictionaries;
  // The directory is still empty, so loading must fail, and the reason must name phase A.
  EXPECT_FALSE(dictionaries.Load(dir_, why));
  EXPECT_NE(why.find("phase dictionary A"), std::string::npos) << why;
}

}  // namespace
}  // namespace classic
