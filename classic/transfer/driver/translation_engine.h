// The engine side of the classic translator: loads the compiled grammar and the dictionaries
// once, then translates one analysed sentence at a time. Each transfer resets the engine areas,
// reads GRC.INI and the analysis tree file from the dictionary folder, runs the top rule of the
// run mode under the time limit, falls back to the rule the grammar's stage counter names when
// the time ran out or a limit was hit, and builds the English sentence and its word records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classic/transfer/driver/alternatives_dictionary.h"
#include "classic/transfer/driver/driver_host.h"
#include "classic/transfer/driver/driver_settings.h"
#include "classic/transfer/driver/output_word.h"
#include "classic/transfer/machine/rule_machine.h"
#include "classic/transfer/rules/grc_reader.h"
#include "classic/transfer/rules/phase_dictionaries.h"

namespace classic {

class EngineProfile;

// The analyzer's answer for a sentence.
enum AnalyzerStatus : int {
  kTreeWritten = 1,
  kAnalysisInterrupted = 2,
  kFixedPhrase = 3,
  kAnalysisFailed = 4,
  kAnalyzerOutOfMemory = 5,
};

enum RunMode : std::uint8_t {
  kNormalRun = 0,
  kFirstFallback = 1,
  kWordTranslation = 2,  // also the second fallback
  kLastFallback = 3,
};

class TranslationEngine {
 public:
  // The flag byte a clip client receives before the text: none for an English sentence, 1 for
  // an interrupted one, 2 for a message in place of a translation or a fixed phrase.
  struct Translation {
    std::uint8_t flag = 0;
    std::string text;  // Shift-JIS
  };

  TranslationEngine(const EngineProfile& profile, DriverHost& host);
  TranslationEngine(const TranslationEngine&) = delete;
  TranslationEngine& operator=(const TranslationEngine&) = delete;

  // Reads the dictionary folder from the profile, loads the compiled files and dictionaries and
  // reads GRC.INI once to see that it declares the properties of a tree. False, after its box
  // and with the reason in InitError, when the engine cannot translate.
  bool InitEngine();
  const std::string& InitError() const { return initError_; }
  // Closes the dictionary streams.
  void FreeEngine();
  // The private folder (ending in a separator) where the analyzer of the same run writes the
  // tree file. Until it is set every transfer fails as with a missing tree.
  void SetTreeFolder(std::string folder) { treeFolder_ = std::move(folder); }
  // Reads the translation settings and the technical dictionaries' marks again.
  void LoadSettings();

  // Transfers the sentence the analyzer has answered for. fixedPhrase: the English of a fixed
  // phrase (status 3), as the analyzer sent it.
  Translation TranslateSentence(int status, std::string_view fixedPhrase = {});
  // Before the next sentence of a run: false when the run was interrupted (it ends); any other
  // stop is forgotten.
  bool ContinueWithNextSentence();
  // The user's or the clip client's interrupt.
  void Interrupt() { diagnostics_.stopFlag = kAborted; }
  // The fatal stop of a sentence: box, the window's side, stop flag 2.
  void TranslationFatalError();

  std::uint8_t runMode = kNormalRun;

  const std::string& Directory() const { return directory_; }
  const TranslationSettings& Settings() const { return settings_; }
  TranslationSettings& MutableSettings() { return settings_; }
  std::vector<OutputWord>& OutputWords() { return records_; }
  AlternativesDictionary& Alternatives() { return alternatives_; }
  SymbolTable& Symbols() { return symbols_; }
  RuleDiagnostics& Diagnostics() { return diagnostics_; }
  RuleMachine& Machine() { return machine_; }
  TreeNodes& Nodes() { return nodes_; }
  PropertyTable& Properties() { return properties_; }
  // The rule end code of the sentence's last run (0 when no rule ran).
  std::uint8_t LastEndCode() const { return lastEndCode_; }

  static const char* TopRule(std::uint8_t runMode);

 private:
  bool LoadRomDictionaries(const std::string& directory);
  bool CheckGrammarSettings();
  // GRC.INI's text: read again only when the file changed since it was last read.
  const std::string* GrammarSettingsText(bool* changed = nullptr);
  void RunTranslation(std::uint32_t startTime);
  bool ReadTreeFile(const std::string& path);
  Translation Message(std::uint8_t flag, std::string_view utf8);
  void Box(std::string_view utf8);

  const EngineProfile& profile_;
  DriverHost& host_;
  std::string directory_;
  std::string treeFolder_;
  std::string initError_;
  std::string grcText_;
  struct FileStamp {
    long long size = -1, seconds = 0, nanoseconds = 0, inode = 0;
    bool operator==(const FileStamp&) const = default;
  } grcStamp_;
  TranslationSettings settings_;
  std::string marks_[2];

  RuleDiagnostics diagnostics_;
  SymbolTable symbols_{diagnostics_};
  TreeNodes nodes_{diagnostics_};
  PropertyTable properties_{nodes_, symbols_, diagnostics_};
  TreeReader trees_{nodes_, properties_, symbols_, diagnostics_};
  GrcReader grc_{nodes_, properties_, symbols_, trees_, diagnostics_};
  WellKnownSymbols known_;
  RuleImage image_;
  PhaseDictionaries dictionaries_;
  AlternativesDictionary alternatives_;
  RuleMachine machine_{nodes_, properties_, symbols_, image_, known_, diagnostics_, host_};

  std::vector<OutputWord> records_;
  std::uint8_t lastEndCode_ = 0;
};

}  // namespace classic
