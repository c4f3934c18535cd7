// What the transfer and the output stage read of a node's dictionary reading, in one place, so
// that the fields the dictionary model keeps them in are named once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

/// The priority marks the HonorPriority switches honour.
inline constexpr int kPartOfSpeechPriorityMark = 2;
inline constexpr int kTopPriorityMark = 5;

/// The headword of the reading's entry (empty for a null reading).
std::string ReadingHeadword(const FinePOS_EX& reading);
/// The kind code of the dictionary that holds the reading (0 when it has none).
std::uint16_t ReadingDictionaryKind(const FinePOS_EX& reading);
/// True when the kind code is one of a temporary dictionary (30001 to 32767).
bool IsTemporaryDictionaryKind(std::uint16_t kindCode);
/// The grammar symbol of the reading (its part-of-speech code, 15 bits).
GrammarCode ReadingGrammarSymbol(const FinePOS_EX& reading);
/// The reading's 4-bit priority mark (kept in the record's class field).
int ReadingPriorityMark(const FinePOS_EX& reading);
/// The base reading of a conjugated-form reading; the reading itself otherwise.
FinePOS_EX ReadingBase(const FinePOS_EX& reading);
/// The first paraphrase of the reading, or a null handle.
Paraphrase_EX FirstParaphrase(const FinePOS_EX& reading);

/// The paraphrase's raw text in the romanised working form; empty for a null handle.
std::string ParaphraseRawText(const Paraphrase_EX& paraphrase);
std::string ParaphraseSecondText(const Paraphrase_EX& paraphrase);
/// The 10-bit Japanese part-of-speech code (kept in the record's inflection-code field).
std::int32_t ParaphraseJapanesePos(const Paraphrase_EX& paraphrase);

}  // namespace ej
