// The lookup service's process-wide state: the open dictionaries, the hits of the last search
// with their cursor, and the exact-match sequence. Every lookup object of the process shares it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace vzlexicon {

class DictionarySet {
 public:
  // The one set of the process.
  static DictionarySet& Instance();

  // Objects of several apartments call into the set at once; each call of a lookup object
  // holds this lock for its whole run.
  std::recursive_mutex& Lock() { return lock_; }

  // Opens one dictionary file (a compiled one by its magic, else a user dictionary, read-only)
  // and appends it; false, appending nothing, when it cannot be opened.
  bool OpenDictionaryFile(const std::string& path);
  // Empties the hits and releases every open dictionary.
  void CloseAllDictionaries();
  size_t OpenCount() const { return open_.size(); }

  // Fills the hit list from every open dictionary (at most `maximum` hits each), in display
  // order without repeats; the number of hits. `word` is a prefix, or a pattern with "*" and
  // "?" matched against the whole headword.
  int SearchHeadwords(const std::string& word, int maximum, bool wholeHeadword);
  // The headword under the cursor and its dictionary number, the cursor advanced; -1 at the end.
  int16_t NextHit(std::string* headword);
  // The detail text of hit n and its dictionary number; -1 and empty text for no such hit.
  int16_t DetailOfHit(int n, std::string* text);
  // One exact hit of `word` per call with its detail text, at most ten, then -1.
  int16_t MatchNext(const std::string& word, std::string* text);

  int HitCount() const { return static_cast<int>(hits_.size()); }

 private:
  DictionarySet();
  void ClearHits();
  int16_t DictionaryNumberOf(ej::DictionaryKindCode code) const;
  // The entry as a person may see it: itself, a rebuilt entry of its shown readings in the
  // scratch dictionary, or null when none may be shown.
  ej::Entry_EX Displayed(const ej::Entry_EX& entry, ej::DictionaryKindCode kind);

  struct Open {
    ej::Dictionary_EX dictionary;
    std::string path;
  };

  std::recursive_mutex lock_;
  std::vector<Open> open_;
  std::vector<ej::Entry_EX> hits_;
  size_t cursor_ = 0;
  bool cursorValid_ = false;
  std::map<uint16_t, int16_t> kindTable_;
  ej::Dictionary_EX scratch_;
  std::string matchWord_;
  int matchCounter_ = 0;
};

// The kind code of the dictionary an entry belongs to.
ej::DictionaryKindCode KindCodeOf(const ej::Entry_EX& entry);

}  // namespace vzlexicon
