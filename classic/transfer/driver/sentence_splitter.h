// Cuts a Shift-JIS text into the sentences that are analysed and translated one at a time, by
// the reading settings. A sentence never holds more than 240 bytes and never splits a two-byte
// character. A longer stretch without a delimiter is cut where a word most likely ends within its
// last 120 bytes (after a blank, a comma or a closing bracket; else where hiragana meet the next
// word; else at a change of script), and only where there is no such place before the character
// that would not fit; what follows the cut starts the next sentence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classic/transfer/driver/driver_settings.h"

namespace classic {

inline constexpr std::size_t kSentenceBytes = 240;

std::vector<std::string> SplitSentences(std::string_view sjis, const ReadingSettings& settings);

// The sentences as the translator keeps them: each followed by "\r\n".
std::string SentenceList(const std::vector<std::string>& sentences);

}  // namespace classic
