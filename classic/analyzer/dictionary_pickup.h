// The first step of the analysis: every dictionary word at every position of the sentence, for
// every key length, from the user word dictionary, the two technical term dictionaries and the
// system dictionary, as word records and word hits; conjugating stems get a hit for each ending
// that follows them; user and technical words take over the grammar of the system word they
// stand for; a technical term found again becomes an alternative translation of the first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/morphology_dictionary.h"

namespace classic {

class TechnicalDictionary;
class UserWordLookup;

/// The value of a word's property as the analysis reads it: the names of its grammar for
/// "J_POST_NO", "J_CAT", "J_INF_TYPE", "J_INF_NAME", its lexical text for "J_LEX", else a stored
/// property (loaded on first use); empty when it has none.
std::string WordProperty(const MorphologyDictionary& dictionary, WordArea& area, std::size_t word,
                         std::string_view name);

/// The morphology record text of a user or technical dictionary line looked up under `surface`;
/// empty for a class the analysis does not take. `secondUsage` gives the second record of a
/// verb of case type TI.
std::string MorphologyRecordOfLine(std::string_view line, std::string_view surface, bool secondUsage = false);

class DictionaryPickup {
 public:
  struct Sources {
    UserWordLookup* userWords = nullptr;  // null or off: not asked
    TechnicalDictionary* technical[2] = {nullptr, nullptr};
    /// Called now and then; false ends the pick-up as interrupted.
    std::function<bool()> interrupt;
  };

  DictionaryPickup(MorphologyDictionary& dictionary, Sources sources)
      : dictionary_(dictionary), sources_(sources) {}

  /// Fills the state's word records, hits and alternatives from its sentence. False when a limit
  /// or an interrupt ended it (the state's stop and limit say which).
  bool Run(AnalysisState& state);

 private:
  struct KeyEntry {
    int category;
    std::string lexical;
    std::size_t first, last;
  };
  void PickUserWords(AnalysisState& state, std::string_view key, std::vector<KeyEntry>& userKeys);
  void PickTechnicalWords(AnalysisState& state, int slot, std::string_view key,
                          const std::vector<KeyEntry>& userKeys, std::vector<KeyEntry>& technicalKeys);
  void AddAlternative(AnalysisState& state, const KeyEntry& term, std::size_t first, std::size_t last,
                      int digit);
  bool SameWord(AnalysisState& state, std::size_t a, std::size_t b);
  bool Shadowed(AnalysisState& state, std::size_t s, std::size_t first, std::size_t last);
  void Inherit(AnalysisState& state, std::size_t s, std::size_t u);
  bool AddHits(AnalysisState& state, std::size_t word, int position, int bytes);

  MorphologyDictionary& dictionary_;
  Sources sources_;
  int specialTypes_[3] = {0, 0, 0};
  int technicalNumber_ = 0;
};

}  // namespace classic
