// Test support: a dictionary folder with an assembled grammar, empty phase dictionaries, an
// alternatives dictionary, GRC.INI and a tree file, and a host whose clock the test drives.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/common/tree_file_name.h"
#include "classic/transfer/driver/driver_host.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/testing/sjis_literal.h"
#include "tools/classic-dict-build/dictionary_writer.h"
#include "tools/classic-rule-asm/grammar_files.h"

namespace classic::testing {

// Every property the driver reads, as the grammar's settings file declares them.
inline constexpr const char* kDriverGrc =
    "#prop_def\n"
    "[E_LEX E S] [DEL_SPACE E S] [DICT_ID E S] [J_LEX E S] [B_LEX E S] [J_CAT E S] [B_CAT E S]\n"
    "[B_FLAG E S] [OPT_OL E S] [SCHP E S] [SCHC E S]\n"
    "#end\n";

class FakeHost : public DriverHost {
 public:
  // Each reading of the clock moves it on by step milliseconds.
  std::uint32_t NowMilliseconds() override { return now += step; }
  void MessageBox(const std::string& text, const std::string& title) override {
    (void)title;
    boxes.push_back(text);
    if (onBox) onBox();
  }
  void PumpOneMessage() override {
    if (onPump) onPump();
  }
  bool ClipMode() override { return clip; }
  void StopAfterFatalError() override { ++fatalStops; }
  void EndProgram(const std::string& text) override { ended.push_back(text); }

  std::function<void()> onPump;  // a message that arrives while the rules run
  std::function<void()> onBox;   // what the user does while a box is shown
  std::uint32_t now = 0;
  std::uint32_t step = 0;
  bool clip = false;
  int fatalStops = 0;
  std::vector<std::string> boxes;  // EUC-JP
  std::vector<std::string> ended;
};

class DictionaryFolder {
 public:
  DictionaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "classic-driver-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern + "/";
  }
  ~DictionaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  DictionaryFolder(const DictionaryFolder&) = delete;
  DictionaryFolder& operator=(const DictionaryFolder&) = delete;

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path + name, std::ios::binary) << bytes;
  }
  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    Write(name, std::string(bytes.begin(), bytes.end()));
  }
  void Remove(const std::string& name) const { std::filesystem::remove(path + name); }

  // The grammar (rule source), empty phase dictionaries and the alternatives; the symbol ids
  // of the grammar by name.
  bool WriteGrammar(const std::string& rules, std::vector<AlternativesEntry> alternatives, std::string& why) {
    std::vector<std::string> errors;
    const auto grammar = AssembleRules(rules, "test.rules", errors);
    if (!grammar) {
      why = errors.empty() ? "assembly failed" : errors[0];
      return false;
    }
    symbols = grammar->symbols;
    if (!SaveGrammarFiles(MakeGrammarFiles(*grammar), path, why)) return false;
    const auto files = MakePhaseDictionary({}, why);
    if (!files) return false;
    for (const char x : std::string("ATGM"))
      if (!SavePhaseDictionary(*files, x, path, why)) return false;
    if (!WriteAlternatives(std::move(alternatives), why)) return false;
    Write("GRC.INI", std::string(kDriverGrc));
    return true;
  }
  bool WriteAlternatives(std::vector<AlternativesEntry> entries, std::string& why,
                         std::size_t blockSize = 2) const {
    const auto ol = MakeAlternativesDictionary(std::move(entries), why, blockSize);
    return ol && SaveAlternativesDictionary(*ol, path, why);
  }
  // The analyzer writes the tree in EUC-JP.
  void WriteTree(const std::string& utf8) const { Write(kTreeFileName, SjisToEucKeepSingle(Sjis(utf8))); }
  std::uint16_t Symbol(const std::string& name) const {
    for (std::size_t i = 0; i < symbols.size(); ++i)
      if (symbols[i] == name) return static_cast<std::uint16_t>(i);
    return 0xFFFF;
  }

  std::string path;
  std::vector<std::string> symbols;
};

}  // namespace classic::testing
