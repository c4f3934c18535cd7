// The dictionaries the analyzer keeps for the user, started with the analyzer: the user word
// dictionary named in USER_DICT, the two technical term dictionaries, the fixed phrases of
// "teikei.dat" in the dictionary directory; their settings are written back when the analyzer
// ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "classic/analyzer/dictionary_settings.h"
#include "classic/analyzer/phrase_dictionary.h"
#include "classic/analyzer/sentence_analyzer.h"
#include "classic/analyzer/user_word_dictionary.h"
#include "classic/analyzer/user_word_lookup.h"

namespace classic {

class EngineProfile;
class MorphologyDictionary;

class AnalyzerDictionaries {
 public:
  /// `report` receives the messages (Shift-JIS) of files that could not be loaded.
  AnalyzerDictionaries(const EngineProfile& profile, std::function<void(const std::string&)> report = {},
                       std::function<void()> notifyTranslator = {});

  /// Reads the settings and loads the dictionaries; the morphology dictionary serves the user
  /// words' conjugations. The editors' run states in COND become "DEACTIVE".
  void Start(const std::string& directory, const MorphologyDictionary& morphology);
  /// Writes the settings back (the analyzer's end).
  bool Finish();

  /// The dictionaries as the sentence analysis asks them.
  SentenceAnalyzer::Dictionaries ForAnalysis();

  UserDictionarySettings& Settings() { return settings_; }
  UserWordDictionary& UserWords() { return userWords_; }
  TechnicalDictionarySlots& Technical() { return technical_; }
  PhraseDictionary& Phrases() { return phrases_; }

 private:
  const EngineProfile& profile_;
  std::function<void(const std::string&)> report_;
  UserDictionarySettings settings_;
  UserWordDictionary userWords_;
  std::unique_ptr<UserWordLookup> lookup_;
  TechnicalDictionarySlots technical_;
  PhraseDictionary phrases_;
};

}  // namespace classic
