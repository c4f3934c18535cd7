// The word facilities answered by looking the word up in the dictionary itself.
//
// Each lookup object holds the dictionary rep it answers for without a share of it; the rep
// makes it on the first request for its name, hands the same object out afterwards and deletes
// it with itself. A query takes a counted handle on the rep for the length of the call, looks
// the word up and tests the entries in order: true at the first entry that passes. A word the
// dictionary does not know, and a word longer than the 255 bytes a lookup takes, answer false.
// Lookup failures of the rep (file errors) pass through to the caller.
#pragma once

#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/dictionary/model/dictionary.h"

namespace ej {

// Passes an entry with a reading whose POS code is below 15,000 and names "CONJ", "PREP" or
// "ART".
class GrammaticalFormWordsInterface_Lookup : public GrammaticalFormWordsInterface_ {
 public:
  explicit GrammaticalFormWordsInterface_Lookup(DictionaryRep_<Entry_EX>* rep) : rep_(rep) {}
  bool IsGrammaticalFormWord(const char* word) override;

 private:
  DictionaryRep_<Entry_EX>* rep_;
};

// Passes an entry whose headword holds a period and, after any leading spaces, no space. A word
// that begins with an ASCII small letter only accepts entries whose headword does too.
class SingleWordsWithPeriodsInterface_Lookup : public SingleWordsWithPeriodsInterface_ {
 public:
  explicit SingleWordsWithPeriodsInterface_Lookup(DictionaryRep_<Entry_EX>* rep) : rep_(rep) {}
  bool IsSingleWordWithPeriods(const char* word) override;

 private:
  DictionaryRep_<Entry_EX>* rep_;
};

// Passes an entry whose headword holds a period before its first space (or has no space); same
// case rule as above.
class CanUseUpPeriodInterface_Lookup : public CanUseUpPeriodInterface_ {
 public:
  explicit CanUseUpPeriodInterface_Lookup(DictionaryRep_<Entry_EX>* rep) : rep_(rep) {}
  bool CanUseUpPeriod(const char* word) override;

 private:
  DictionaryRep_<Entry_EX>* rep_;
};

// Passes an entry with a reading flagged CannotEndSent; same case rule as above.
class CannotEndSentInterface_Lookup : public CannotEndSentInterface_ {
 public:
  explicit CannotEndSentInterface_Lookup(DictionaryRep_<Entry_EX>* rep) : rep_(rep) {}
  bool CannotEndSent(const char* word) override;

 private:
  DictionaryRep_<Entry_EX>* rep_;
};

// Passes an entry with a reading flagged CannotBeginSent; same case rule as above.
class CannotBeginSentInterface_Lookup : public CannotBeginSentInterface_ {
 public:
  explicit CannotBeginSentInterface_Lookup(DictionaryRep_<Entry_EX>* rep) : rep_(rep) {}
  bool CannotBeginSent(const char* word) override;

 private:
  DictionaryRep_<Entry_EX>* rep_;
};

// Looks up the word lower-cased (ASCII letters, double-byte characters untouched) and passes an
// entry whose headword begins with an ASCII small letter.
class LowerCaseWordsInterface_Lookup : public LowerCaseWordsInterface_ {
 public:
  explicit LowerCaseWordsInterface_Lookup(DictionaryRep_<Entry_EX>* rep) : rep_(rep) {}
  bool IsLowerCaseWord(const char* word) override;

 private:
  DictionaryRep_<Entry_EX>* rep_;
};

}  // namespace ej
