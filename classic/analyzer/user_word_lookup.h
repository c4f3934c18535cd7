// The analyzer's questions to the user word dictionary: the words whose key is a stretch of the
// sentence (with the conjugated forms of する and くる in slots 0 and 1), and for a word lookup
// the user words that begin with the looked-up word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/user_word_dictionary.h"

namespace classic {

class EngineProfile;

class UserWordLookup {
 public:
  UserWordLookup(const UserWordDictionary& words, const MorphologyDictionary& morphology);

  /// The next dictionary line for `key` (EUC-JP): headword "," class symbol "," English (EUC-JP,
  /// full width) "," record text; for a conjugated form of slot 0 or 1 the irregular-verb line.
  /// `next` false starts a new question.
  std::optional<std::string> Lookup(std::string_view key, bool next);
  /// No word to find.
  bool Empty() const { return words_.Count() <= 2 && !words_.Holds(0) && !words_.Holds(1); }

 private:
  std::optional<std::string> SlotForm(int slot, std::string_view key);

  const UserWordDictionary& words_;
  const MorphologyDictionary& morphology_;
  int slotType_[2] = {0, 0};
  int cursor_ = -1;
  int formCursor_[2] = {-1, -1};
};

/// Writes the user words whose headword begins with `word` (EUC-JP) to DIC_DISP\UDIC as "T%d",
/// numbered on from `written`, skipping exact matches already among those values; returns the
/// new number of values. Past 20, INFO = "MORE DATA EXIST." ends the listing.
int ListUserWords(const UserWordDictionary& words, const EngineProfile& profile, std::string_view word,
                  int written);

/// 0 when a1 equals b1 and a2 equals b2, else 1.
int PairsDiffer(std::string_view a1, std::string_view b1, std::string_view a2, std::string_view b2);

}  // namespace classic
