// The two services a compiled dictionary answers from tables of its own file.
#pragma once

#include <array>
#include <cstdint>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/facilities/word_facilities.h"

namespace ej {

// The eight idiom lists of the file's idiom table; each list is read on its first request and
// kept.
class Dictionary40Compiled_AlmightyIdiomInterface final : public AlmightyIdiomInterface_ {
 public:
  explicit Dictionary40Compiled_AlmightyIdiomInterface(const DictionaryRep_EX_40Compiled* rep) : rep_(rep) {}
  // Raises std::out_of_range for a list number outside 0..7, CorruptDictionary for a list that
  // points outside the file.
  const IdiomListType& IdiomList(int list) override;

 private:
  const DictionaryRep_EX_40Compiled* rep_;
  std::array<IdiomListType, kListCount> lists_;
  std::array<bool, kListCount> loaded_{};
};

// Binary search in the file's sorted table of grammatical-form words.
class Dictionary40Compiled_GrammaticalFormInterface final : public GrammaticalFormWordsInterface_ {
 public:
  explicit Dictionary40Compiled_GrammaticalFormInterface(const DictionaryRep_EX_40Compiled* rep)
      : rep_(rep) {}
  bool IsGrammaticalFormWord(const char* word) override;

 private:
  const DictionaryRep_EX_40Compiled* rep_;
};

}  // namespace ej
