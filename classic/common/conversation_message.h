// The conversation of the classic translator, its analyzer and the clip client: texts that begin
// with a one-byte command code and travel in up to three global atoms of at most 254 bytes each
// (window message 10000; 10001 is the analyzer's busy re-post). This is the codec: splitting a
// text into atom pieces and joining them, the command codes, and the argument and answer
// formats. Parsers never trust the peer: a malformed argument gives std::nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

inline constexpr unsigned kProcessMessage = 10000;
inline constexpr unsigned kBusyRepost = 10001;
/// An atom name as received: read into a 255-byte buffer.
inline constexpr std::size_t kAtomPieceLimit = 254;
/// A piece of a split text.
inline constexpr std::size_t kSplitPiece = 250;
/// Longest text a writer sends.
inline constexpr std::size_t kMessageTextLimit = 500;

/// Codes to the analyzer.
enum class AnalyzerCommand : std::uint8_t {
  kAnalyze = 1,
  kClose = 4,
  kOpenEditor = 6,
  kReadSettings = 7,
  kInterrupt = 12,
  kCloseFromOther = 14,
  kHideEditors = 18,
  kShowEditors = 19,
  kLookup = 21,
  kReloadTechnical = 22,
};

/// Codes to the translator.
enum class TranslatorCommand : std::uint8_t {
  kAnalysisDone = 2,
  kEnd = 4,
  kJoinClipboard = 5,
  kTranslateText = 6,
  kReadSettings = 7,
  kTranslateWord = 8,
  kAlternative = 9,
  kLengthChange = 11,
  kInterrupt = 12,
  kTechnicalChanged = 13,
  kAnalyzerFailed = 14,
  kActive = 15,
  kInactive = 16,
  kWordPositions = 20,
  kLookup = 21,
};

/// Codes to the clip client.
enum class ClientCommand : std::uint8_t {
  kAnswer = 3,
  kAlternativeAnswer = 10,
  kEnding = 14,
};

/// The status byte of an analysis-done answer.
enum class AnalysisStatus : std::uint8_t {
  kTreeWritten = 1,
  kInterrupted = 2,
  kFixedPhrase = 3,
  kError = 4,
  kOutOfMemory = 5,
};

/// The pieces the translator's writer sends: one for a text of up to 254 bytes, else the first
/// 250 bytes and the rest. std::nullopt for a text of 500 bytes or more: such a text is refused
/// with an answer, not sent (and the caller's text is never changed).
std::optional<std::vector<std::string>> SplitTranslatorText(std::string_view text);
/// The pieces the analyzer's writer sends: one below 255 bytes, else 250 and up to 250 more;
/// bytes beyond 500 are dropped.
std::vector<std::string> SplitAnalyzerText(std::string_view text);
/// Joins the pieces as the receiver does, each cut to what its 255-byte buffer holds.
std::string JoinPieces(const std::vector<std::string>& pieces);

/// The analyzer's answer: code 2, the status for the analyzer's stop value (0 and 1 -> 1,
/// 2 -> 2, 3 -> 3 with the fixed phrase's English, any other -> 4).
std::string AnalysisDoneText(int stopValue, std::string_view english = {});
struct AnalysisDone {
  AnalysisStatus status;
  std::string english;  // for kFixedPhrase
};
std::optional<AnalysisDone> ParseAnalysisDone(std::string_view text);

/// A lookup request (code 21 either way): the mode byte and the word.
std::string LookupText(bool toAnalyzer, std::uint8_t mode, std::string_view word);
struct LookupRequest {
  std::uint8_t mode;
  std::string word;
};
std::optional<LookupRequest> ParseLookup(std::string_view text);

/// Code 9: an output position, decimal, in bytes 1 to 3.
std::optional<int> ParseAlternativeRequest(std::string_view text);
/// Code 11: two numbers in bytes 1-3 and 5-7; gives the change of length (second - first).
std::optional<int> ParseLengthChange(std::string_view text);
/// Code 10: "%c%-4d%-4d" and the alternative text.
std::string AlternativeAnswerText(int start, int end, std::string_view alternative);
/// Code 3: the flag byte (1 interrupted, 2 a message) or the English directly.
std::string ClipAnswerText(std::optional<std::uint8_t> flag, std::string_view text);
/// A JXE word-position value: "start,length search,count".
std::string WordPositionValue(int start, int length, int searchPosition, int searchCount);

}  // namespace classic
