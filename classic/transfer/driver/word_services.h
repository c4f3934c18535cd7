// What a clip client asks of the last English result: the alternative translation of the word
// at an output position (answered with code 10), the new length of the word it replaced, the
// positions of all words, and the lookup of a Japanese word in the translator's alternatives
// dictionary (hits written to the profile).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "classic/transfer/driver/translation_engine.h"

namespace classic {

class WordServices {
 public:
  // Lookup hits written at most; later ones are announced by INFO.
  static constexpr int kMostHits = 20;
  // Bytes of one hit, its headword and category included.
  static constexpr std::size_t kHitBytes = 490;
  // The expanded technical alternatives of one word.
  static constexpr std::size_t kAlternativesBuffer = 256;

  WordServices(TranslationEngine& engine, const EngineProfile& profile, DriverHost& host);

  // The alternative of word i of the last result: a technical word's items (each with its
  // dictionary mark, ended by NUL, the list by byte 2), or the dictionary's item chosen by the
  // word's B_FLAG (with its ending byte 1 or 2); nothing when there is none.
  std::optional<std::string> GetAlternative(std::size_t i);
  // Code 9 at output position p: the code 10 answer (without its NUL).
  std::string SendAlternative(int position);
  // Code 11: the word of the last code 9 now has a text of another length.
  void AdjustWordLength(int oldLength, int newLength);
  // Code 20: JXE T1, T2, ... for the words with a search position, then F = "R".
  void StoreWordPositions();
  // Code 21: mode 10 exact, any other a prefix lookup of the Shift-JIS word and of the
  // analyzer's headwords for it; hits in DIC_DISP\BDIC.
  void LookupWords(std::string_view word, int mode);

  // One request of the clip client (codes 9, 11, 20, 21, code byte first): the answer to post
  // back for code 9, nothing for the others and for a request that is malformed or not one of
  // these.
  std::optional<std::string> Serve(std::string_view request);

  int CurrentWord() const { return currentWord_; }
  // How long a lookup waits for the analyzer's headwords.
  int analyzerWaitMilliseconds = 10000;

 private:
  // False once the lookup has to stop (the hits are full, or the dictionary failed).
  bool Lookup(const std::string& key, bool exact, int& counter);
  // Visits the entries from the key's first block on, through the following blocks, until visit
  // returns false; false (after the box) when a block cannot be read.
  bool ScanEntries(const std::string& key,
                   const std::function<bool(const AlternativesDictionary::Entry&)>& visit);
  void Box(std::string_view utf8);

  TranslationEngine& engine_;
  const EngineProfile& profile_;
  DriverHost& host_;
  int currentWord_ = -1;  // none before the first code 9
};

}  // namespace classic
