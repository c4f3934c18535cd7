// The analyzer and the transfer engine in one process over the built dictionary folder: a
// sentence is analysed into its tree file, the tree read, the grammar run, and the English read
// from the leaves as the output of the sentence reads them (E_LEX of each leaf in order, pieces
// split at blanks, DEL_SPACE F joining a piece to the one before).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "classic/analyzer/sentence_analyzer.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/grc_reader.h"
#include "classic/transfer/rules/phase_dictionaries.h"
#include "classic/transfer/rules/rom_files.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"

namespace classic::testing {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class JeTranslator {
 public:
  // Links the built folder's files into a folder of its own, where the analyzer writes its trees.
  bool Open(std::string& why) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "classic-je-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      why = "no temporary folder";
      return false;
    }
    dir_ = pattern + "/";
    for (const auto& entry : fs::directory_iterator(CLASSIC_DICTIONARY_DIR))
      if (entry.is_regular_file() && entry.path().filename() != "trans.tre")
        fs::create_symlink(entry.path(), dir_ + entry.path().filename().string());
    profile_.Set("DICP", "dir", dir_);
    analyzer_ = std::make_unique<SentenceAnalyzer>(profile_);
    analyzer_->SetTreeFolder(dir_);
    if (!analyzer_->Init(&why)) return false;
    grc_ = ReadFile(dir_ + "GRC.INI");
    return LoadFullwordDictionary(dir_, symbols_, known_, why) && LoadGrammarRom(dir_, image_, why) &&
           dictionaries_.Load(dir_, why);
  }
  ~JeTranslator() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The English of a UTF-8 sentence, as ASCII; the rule's end code in `code`.
  std::string Translate(const std::string& utf8, const char* rule = "SG_JE_TRANSLATION",
                        int* code = nullptr) {
    analyzer_->AnalyzeSentence(platform::text::Utf8ToCp932(utf8));
    TreeCharStream grc(grc_, diagnostics_);
    grcReader_.ReadGrcSections(grc);
    TreeCharStream tree(ReadFile(analyzer_->TreePath()), diagnostics_);
    nodes_.root = trees_.ReadTree(tree);
    machine_.ResetForSentence(0);
    const int result = machine_.RunRuleByName(rule);
    if (code) *code = result;
    return English();
  }

  std::string English() {
    std::string out;
    Leaves(nodes_.root, out);
    return out;
  }
  // The leaves as "J_LEX/J_CAT" in UTF-8, blank-separated.
  std::string Readings() {
    std::string out;
    Words(nodes_.root, out);
    return out;
  }
  const std::string& Trace() const { return diagnostics_.TraceText(); }

 private:
  void Leaves(std::uint16_t n, std::string& out) {
    for (; n != kNoNode; n = nodes_[n].nextSibling) {
      if (nodes_[n].firstChild != kNoNode) {
        Leaves(nodes_[n].firstChild, out);
        continue;
      }
      const std::string english = Value(n, "E_LEX");
      if (english.empty()) continue;
      const bool joins = Value(n, "DEL_SPACE").substr(0, 1) == "F";
      std::istringstream pieces(NarrowEuc(english));
      std::string piece;
      bool first = true;
      while (pieces >> piece) {
        if (!out.empty() && !(first && joins)) out += ' ';
        out += piece;
        first = false;
      }
    }
  }
  void Words(std::uint16_t n, std::string& out) {
    for (; n != kNoNode; n = nodes_[n].nextSibling) {
      if (nodes_[n].firstChild != kNoNode) {
        Words(nodes_[n].firstChild, out);
        continue;
      }
      if (!out.empty()) out += ' ';
      out += platform::text::Cp932ToUtf8(EucToSjis(Value(n, "J_LEX"))) + "/" + Value(n, "J_CAT");
    }
  }
  std::string Value(std::uint16_t n, const char* name) {
    const std::uint16_t s = symbols_.LookupSymbol(name);
    if (s == kNoSymbol) return {};
    properties_.LoadNodeProperty(n, s, 'N');
    if (properties_.valueBuffer.count != 1) return {};
    return symbols_.IdentStringXfer(properties_.valueBuffer.elements[0]);
  }

  std::string dir_;
  EngineProfile profile_;
  std::unique_ptr<SentenceAnalyzer> analyzer_;
  std::string grc_;
  RuleDiagnostics diagnostics_;
  SymbolTable symbols_{diagnostics_};
  TreeNodes nodes_{diagnostics_};
  PropertyTable properties_{nodes_, symbols_, diagnostics_};
  TreeReader trees_{nodes_, properties_, symbols_, diagnostics_};
  GrcReader grcReader_{nodes_, properties_, symbols_, trees_, diagnostics_};
  WellKnownSymbols known_;
  RuleImage image_;
  PhaseDictionaries dictionaries_;
  MachineHost host_;
  RuleMachine machine_{nodes_, properties_, symbols_, image_, known_, diagnostics_, host_};

 public:
  JeTranslator() { machine_.SetPhaseDictionaries(&dictionaries_); }
};

}  // namespace classic::testing
