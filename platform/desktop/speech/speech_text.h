// How a text is read aloud: cut into runs of English and of Japanese, each read by its own voice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

struct SpeechRun {
  bool japanese = false;
  std::u16string text;
  bool operator==(const SpeechRun&) const = default;
};

// Full-width letters and digits become ASCII first. Kana, kanji and Japanese punctuation make a
// Japanese run, Latin letters an English one; digits, blanks and other signs go with the run
// they stand in (at the start, with the run that follows). A text with no letters of either
// kind is one English run.
std::vector<SpeechRun> SplitSpeechRuns(std::u16string_view text);

bool IsJapaneseCharacter(char16_t unit);

}  // namespace platform::desktop
