// The yes-or-no questions about a word that sentence splitting and the punctuation pass ask of
// a dictionary, and the idiom lists by punctuation mark.
//
// Each facility is a DictionaryInterface_ that a dictionary hands out under the facility's class
// name (GetInterface, or the typed getters of Dictionary_EX). A dictionary that lacks one answers
// null. The dictionary rep owns the facility object; it lives as long as the rep. Words are
// NUL-terminated code page 932 texts. Not thread-safe: callers serialise all use.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/dictionary/model/dictionary_interface.h"

namespace ej {

// "GrammaticalFormWordsInterface_": is the word a conjunction, preposition or article.
class GrammaticalFormWordsInterface_ : public DictionaryInterface_ {
 public:
  virtual bool IsGrammaticalFormWord(const char* word) = 0;
};

// "SingleWordsWithPeriodsInterface_": is the word one word written with a period ("etc.").
class SingleWordsWithPeriodsInterface_ : public DictionaryInterface_ {
 public:
  virtual bool IsSingleWordWithPeriods(const char* word) = 0;
};

// "CanUseUpPeriodInterface_": can the word absorb a sentence-final period.
class CanUseUpPeriodInterface_ : public DictionaryInterface_ {
 public:
  virtual bool CanUseUpPeriod(const char* word) = 0;
};

// "CannotEndSentInterface_": can the word not end a sentence.
class CannotEndSentInterface_ : public DictionaryInterface_ {
 public:
  virtual bool CannotEndSent(const char* word) = 0;
};

// "CannotBeginSentInterface_": can the word not begin a sentence.
class CannotBeginSentInterface_ : public DictionaryInterface_ {
 public:
  virtual bool CannotBeginSent(const char* word) = 0;
};

// "LowerCaseWordsInterface_": does the word exist in lower case.
class LowerCaseWordsInterface_ : public DictionaryInterface_ {
 public:
  virtual bool IsLowerCaseWord(const char* word) = 0;
};

// "AlmightyIdiomInterface_": eight idiom lists, one for each punctuation mark, each a list of
// (text, value) pairs in file order.
class AlmightyIdiomInterface_ : public DictionaryInterface_ {
 public:
  using IdiomListType = std::vector<std::pair<std::string, std::uint32_t>>;
  static constexpr int kListCount = 8;

  // List 0..7. The reference stays valid as long as the facility.
  virtual const IdiomListType& IdiomList(int list) = 0;

  // The list of the punctuation mark that begins the text: "." 0, "?" 1, "!" 2, "-" 3, the
  // double quote 4, "'" 5, ")" 6, "]" 7; null for any other first byte (and for a null text).
  const IdiomListType* IdiomListForPunctuation(const char* text);
};

}  // namespace ej
