// The passes that take readings out of the chart again or mark them: missing companion words,
// readings the learning statistics and the settings exclude, other subject domains, competitors
// of user entries with priority and the parts of fixed phrases; the subject-domain counts of the
// sentence; learned counts of adjunct cells.
#pragma once

#include "engine/analysis/sentence/sentence_context.h"

namespace ej {

void FilterCompanionTexts(SentenceContext& context);
void DropUnusableReadings(SentenceContext& context);
void ChooseCellPriorityReadings(SentenceContext& context);
void ResolvePriorityReadings(SentenceContext& context);
void ApplyFixedPhraseReadings(SentenceContext& context);
void CountSubjectDomains(SentenceContext& context);
void DropOutOfDomainReadings(SentenceContext& context);
void SuppressAdjunctCellCounts(SentenceContext& context);

// Positive when a is the more preferred reading: a user entry with priority (class 5 over 2),
// then the dictionary of the smaller weight. Either may be null.
int CompareReadingsByDictionaryWeight(const SentenceContext& context, const FinePOS_EX* a,
                                      const FinePOS_EX* b);

// Whether the reading can only be an adjunct (its learned counts then read 0 in its cell).
bool IsAdjunctReading(const FinePOS_EX& reading);

// The they-translation switches the class test of paraphrases reads (set from the job's settings).
bool TheyTranslationSwitchOn(int which);
// 41 all three on, 42 only the first, 43 only the second, 44 only the third; other codes change
// nothing.
void SetTheyTranslation(std::uint16_t code);

}  // namespace ej
