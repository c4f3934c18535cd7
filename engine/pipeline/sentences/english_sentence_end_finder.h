// The English sentence-end rules on top of the sentence ender's buffering: periods, question
// and exclamation marks, closing quotes and brackets, dashes, separators, line layout (blank
// lines, short lines, label lines) and the dictionary's sentence word lists and idioms. Every
// translator's chain uses this finder; the ender alone honours explicit ends only.
//
// The word lists come from the job's dictionaries: for each list, the first dictionary that
// offers it. A list that no dictionary offers takes a fixed answer (see SentenceWordLists), so
// a job without lists still splits by punctuation, layout and the built-in word lists. The
// lists are fetched again every kRefreshEvery sentences. The finder touches the dictionaries,
// so its pulls run under the translation-core lock like every other pull of a chain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/pipeline/sentences/english_sentence_ender.h"

namespace ej {

class AlmightyIdiomInterface_;
class CannotBeginSentInterface_;
class CannotEndSentInterface_;
class CanUseUpPeriodInterface_;
class SingleWordsWithPeriodsInterface_;
class LowerCaseWordsInterface_;

/// The six sentence lists of a dictionary set; null where none offers one.
struct SentenceWordLists {
  AlmightyIdiomInterface_* idioms = nullptr;                // no idiom
  CannotBeginSentInterface_* cannotBegin = nullptr;         // every word can begin
  CannotEndSentInterface_* cannotEnd = nullptr;             // every word can end
  CanUseUpPeriodInterface_* canUseUpPeriod = nullptr;       // every word absorbs a period
  SingleWordsWithPeriodsInterface_* singleWords = nullptr;  // no dotted word is listed
  LowerCaseWordsInterface_* lowerCaseWords = nullptr;       // no word is accepted
};

class EnglishSentenceEndFinder : public EnglishSentenceEnder {
 public:
  static constexpr unsigned kRefreshEvery = 100;

  EnglishSentenceEndFinder() = default;

  /// Keeps the job's dictionaries and fetches their sentence lists.
  void SetDictionaries(const std::vector<Dictionary_EX>& dictionaries) override;
  /// Uses the given lists instead of the dictionaries' (for tools and tests).
  void SetSentenceWordLists(const SentenceWordLists& lists);
  const SentenceWordLists& word_lists() const { return lists_; }

  /// The number abbreviations that keep a period before a number ("Fig. 3"); any case.
  static bool IsNumberAbbreviation(std::string_view word);

 protected:
  void SplitOffSentence() override;
  void EmitSentence(int end) override;
  bool IsSentenceEnd(int i, int& end) override;
  void ExtendEnd(int& end) override;

 private:
  void RefreshSentenceInterfaces();
  bool CaseAnswer(int i, int& end);
  bool ContinueSentenceAfter(int end);

  bool PeriodEndsSentence(int a, int& end);
  bool StartsNewSentenceAfter(int i);
  bool ShortLineEnds(int i);
  bool LabelLineEnds(int i);
  bool BeginsOnNewLine();
  bool IdiomMatchesAt(int i);
  bool CannotEndSentence(int p1, int w1);

  // Terms over buffer positions (-1 is absent).
  std::string_view Text(int i);
  bool HasText(int i);
  int KindOrBad(int i);
  bool IsWord(int i, std::string_view w);
  bool BeginsWithLowerCase(int i);
  bool IsPunctuationAt(int i);
  bool IsCommonWordAt(int i);

  // Questions to the lists, with the answers of a missing list.
  bool CannotBeginSent(std::string_view word);
  bool CannotEndSent(std::string_view word);
  bool CanUseUpPeriod(std::string_view word);
  bool IsListedDottedWord(std::string_view word);
  bool IsLowerCaseWord(std::string_view word);

  std::vector<Dictionary_EX> dictionaries_;
  bool listsFromDictionaries_ = false;
  SentenceWordLists lists_;
  unsigned sentenceCount_ = 0;
};

}  // namespace ej
