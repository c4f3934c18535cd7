// The analyzer's engine room: set-up from the profile (dictionary directory, morphology
// dictionary, sentence defaults, translation settings), the analysis of one sentence (fixed
// phrases, pick-up, connections, lattice, alternative groups, tree file) or of one word lookup,
// and the status that goes back to the transfer engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/sentence_defaults.h"
#include "classic/analyzer/tree_file_output.h"
#include "classic/analyzer/tree_file_writer.h"

namespace classic {

class EngineProfile;
class PhraseDictionary;
class TechnicalDictionary;
class UserWordDictionary;
class UserWordLookup;

class SentenceAnalyzer {
 public:
  /// A sentence longer than this after widening is refused.
  static constexpr std::size_t kSentenceLimit = 500;

  /// The dictionaries the user keeps; any may be null.
  struct Dictionaries {
    const UserWordDictionary* userWords = nullptr;
    UserWordLookup* userLookup = nullptr;
    TechnicalDictionary* technical[2] = {nullptr, nullptr};
    const PhraseDictionary* phrases = nullptr;
  };

  struct Result {
    AnalysisStop status = AnalysisStop::kAnalysed;
    /// For a fixed phrase: its English (Shift-JIS).
    std::string english;
    /// The limit that cut the analysis short, if one did (also when the fallback tree was written).
    std::string limit;
  };

  explicit SentenceAnalyzer(const EngineProfile& profile) : profile_(profile) {}
  ~SentenceAnalyzer();

  /// Reads DICP dir, loads the morphology dictionary and "def_cur.dat", applies the translation
  /// settings. False with `error` set when the analyzer cannot work.
  bool Init(std::string* error);
  /// Reads the translation settings of HONYAKU again.
  void LoadSettings();
  void SetDictionaries(const Dictionaries& dictionaries) { dictionaries_ = dictionaries; }
  /// The private folder (ending in a separator) where the tree file goes for the transfer
  /// engine of the same run. Until it is set no tree is written.
  void SetTreeFolder(std::string folder) { treeFolder_ = std::move(folder); }
  /// Asked between the steps; false when the transfer engine interrupted the analysis.
  void SetInterruptCheck(std::function<bool()> check) { interrupt_ = std::move(check); }

  /// Analyses a Shift-JIS sentence: in mode 0 writes the tree file (or matches a fixed phrase);
  /// in modes 1 and 2 writes the lookup results into the profile.
  Result AnalyzeSentence(std::string_view sjis, AnalysisMode mode = AnalysisMode::kSentence);

  /// The code of the answer for a status: 1 analysed, 2 interrupted, 3 fixed phrase, 4 failed.
  static int ReplyCode(AnalysisStop status);

  const std::string& Directory() const { return directory_; }
  std::string TreePath() const;
  const AnalysisState& State() const { return state_; }
  MorphologyDictionary* Morphology() { return morphology_.get(); }
  const SentenceDefaults& Defaults() const { return defaults_; }
  bool UserDictionaryOn() const { return userDictionaryOn_; }

 private:
  bool RunAnalysis();
  bool Interrupted();

  const EngineProfile& profile_;
  std::string directory_;
  std::string treeFolder_;
  std::unique_ptr<MorphologyDictionary> morphology_;
  SentenceDefaults fileDefaults_;
  SentenceDefaults defaults_;
  bool userDictionaryOn_ = true;
  Dictionaries dictionaries_;
  std::function<bool()> interrupt_;
  AnalysisState state_;
  TreeFileOutput treeOutput_;
  // The tree text of the last sentence; its room serves the next.
  TreeText treeText_;
};

/// Every byte of the sentence is 0x80 or above (two-byte EUC-JP only).
bool CheckSentence(std::string_view euc);

}  // namespace classic
