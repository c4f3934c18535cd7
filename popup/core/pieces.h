// What the pop-up translators and the macro helpers make of one translated sentence: the line
// for a failed or stopped sentence ("### ..."), the J-to-E statuses, the percentage of a run, and
// the blanks a sentence is trimmed of. Texts are code page 932.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace popup {

// The E-to-J status of a sentence: handed to the engine (and translated), stopped, or its
// translation could not start.
inline constexpr int kE2JTranslated = 1;
inline constexpr int kE2JStopped = -1;
inline constexpr int kE2JFailed = -2;

// The line of an E-to-J sentence: the translation (status 1), "### 翻訳に失敗しました。 << s"
// (-2), "### 中止されました。 << s" (-1), otherwise the sentence itself.
std::string FormatE2J(int status, std::string_view translation, std::string_view sentence);

// The line of a J-to-E sentence by the engine's status: 1 to 3 the translation; 0 "### <message>
// - 翻訳を中止します。"; -5 to -1 "### <message> << <source>"; otherwise the source.
std::string FormatJ2E(int status, std::string_view message, std::string_view translation,
                      std::string_view source);

// done × 100 ÷ total, rounded toward zero, at most 100; 0 when total is 0 or less.
int Percent(int64_t done, int64_t total);

// `text` without blanks (spaces, tabs, line ends, the full-width space) at either end.
std::string TrimBlanks(std::string_view text);

// Whether every byte is below 0x80.
bool IsAscii(std::string_view text);

// The macro helpers' joining of one sentence into the result by the generate mode: bit 0 puts
// the source sentence first, bit 1 ends source and piece with CR LF; mode 0 separates pieces
// with one blank.
void JoinPiece(std::string& result, uint32_t mode, std::string_view sentence, std::string_view piece);

// The number of characters of a code page 932 text (a lead byte and its trail are one).
int64_t CharCount(std::string_view text);

}  // namespace popup
