// What the alternate-word listing reads of a reading and of a paraphrase, named once, over the
// fields the dictionary model keeps them in.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/dictionary/model/entry.h"

namespace ej {

/// The reading's three item strings (its form strings): item 0 letter and digit codes, items 1
/// and 2 particle words with "_" for a blank. Empty strings for a null reading.
std::array<std::string, 3> ReadingItems(const FinePOS_EX& reading);
/// The exclusion flag that keeps a reading out of word lists.
bool ReadingIsHidden(const FinePOS_EX& reading);
/// The flag that makes a reading lose a tie between duplicates: a reading kept for its subject
/// domains only.
bool ReadingDemoteFlag(const FinePOS_EX& reading);
/// The first of the reading's two 16-bit numbers; the larger wins a tie between duplicates.
std::int16_t ReadingRankNumber(const FinePOS_EX& reading);

/// The display text (the raw text as the dictionary presents it for its part of speech).
std::string ParaphraseDisplayText(const Paraphrase_EX& paraphrase);
/// The identifier that is the same in every copy of the entry.
std::int32_t ParaphraseId(const Paraphrase_EX& paraphrase);
bool ParaphraseDemoteFlag(const Paraphrase_EX& paraphrase);
std::int16_t ParaphraseRankNumber(const Paraphrase_EX& paraphrase);
/// True when the dictionary of the reading has learned the paraphrase (bit 0 of its learned
/// value).
bool IsLearnedParaphrase(const FinePOS_EX& reading, const Paraphrase_EX& paraphrase);

}  // namespace ej
