/*
 * Builds and takes apart the byte strings of the conversation, where the first byte is a command
 * code and the rest its arguments. A sender forms a text with one of the builders and cuts it with
 * a split function. The receiver joins the pieces and hands the whole text to the parser for its
 * code. The functions share no state, and the parsers check length and code before they read an
 * argument.
 */
#include "classic/common/conversation_message.h"

#include <cstdio>

namespace classic {

namespace {

// A decimal field of fixed width as sscanf("%d") reads it: leading blanks, a sign, digits; at
// least one digit.
std::optional<int> DecimalField(std::string_view text, std::size_t from, std::size_t width) {
  // substr throws when its start lies past the end, so a text too short for the field has to leave
  // here.
  if (from >= text.size()) return std::nullopt;
  std::string_view field = text.substr(from, width);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  // Remembers where the digits begin, so blanks or a lone sign give std::nullopt, while "12 "
  // gives 12: what follows the digits is ignored.
  const std::size_t digits = i;
  int value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  if (i == digits) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<std::vector<std::string>> SplitTranslatorText(std::string_view text) {
  // The limits count the NUL: 254 bytes make 255 and stay whole, 499 make 500 and become pieces of
  // 250 and 249, and 500 make 501 and are refused.
  const std::size_t withNul = text.size() + 1;
  if (withNul <= kAtomPieceLimit + 1) return std::vector<std::string>{std::string(text)};
  if (withNul > kMessageTextLimit) return std::nullopt;
  return std::vector<std::string>{std::string(text.substr(0, kSplitPiece)),
                                  std::string(text.substr(kSplitPiece))};
}

std::vector<std::string> SplitAnalyzerText(std::string_view text) {
  if (text.size() < kAtomPieceLimit + 1) return {std::string(text)};
  // The cut goes by bytes, so a double-byte character may straddle two pieces and is whole again
  // after joining.
  return {std::string(text.substr(0, kSplitPiece)), std::string(text.substr(kSplitPiece, kSplitPiece))};
}

std::string JoinPieces(const std::vector<std::string>& pieces) {
  std::string text;
  for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) text += pieces[i].substr(0, kAtomPieceLimit);
  return text;
}

std::string AnalysisDoneText(int stopValue, std::string_view english) {
  AnalysisStatus status;
  switch (stopValue) {
    case 0:
    case 1:
      status = AnalysisStatus::kTreeWritten;
      break;
    case 2:
      status = AnalysisStatus::kInterrupted;
      break;
    case 3:
      status = AnalysisStatus::kFixedPhrase;
      break;
    default:
      // Negative values land here too. kOutOfMemory is not produced by this switch, although
      // ParseAnalysisDone accepts it.
      status = AnalysisStatus::kError;
  }
  std::string text;
  text += static_cast<char>(TranslatorCommand::kAnalysisDone);
  text += static_cast<char>(status);
  if (status == AnalysisStatus::kFixedPhrase) text += english;
  return text;
}

std::optional<AnalysisDone> ParseAnalysisDone(std::string_view text) {
  if (text.size() < 2 ||
      static_cast<std::uint8_t>(text[0]) != static_cast<std::uint8_t>(TranslatorCommand::kAnalysisDone)) {
    return std::nullopt;
  }
  const auto status = static_cast<std::uint8_t>(text[1]);
  // Checked before the cast, so that the result holds a named status.
  if (status < 1 || status > 5) return std::nullopt;
  AnalysisDone done{static_cast<AnalysisStatus>(status), {}};
  if (done.status == AnalysisStatus::kFixedPhrase) done.english = std::string(text.substr(2));
  return done;
}

std::string LookupText(bool toAnalyzer, std::uint8_t mode, std::string_view word) {
  std::string text;
  text += static_cast<char>(toAnalyzer ? static_cast<std::uint8_t>(AnalyzerCommand::kLookup)
                                       : static_cast<std::uint8_t>(TranslatorCommand::kLookup));
  text += static_cast<char>(mode);
  text += word;
  return text;
}

std::optional<LookupRequest> ParseLookup(std::string_view text) {
  // LookupText writes 21 for both directions, so one parser serves both. An empty word is
  // accepted.
  if (text.size() < 2 || static_cast<std::uint8_t>(text[0]) != 21) return std::nullopt;
  return LookupRequest{static_cast<std::uint8_t>(text[1]), std::string(text.substr(2))};
}

std::optional<int> ParseAlternativeRequest(std::string_view text) {
  if (text.empty() ||
      static_cast<std::uint8_t>(text[0]) != static_cast<std::uint8_t>(TranslatorCommand::kAlternative)) {
    return std::nullopt;
  }
  return DecimalField(text, 1, 3);
}

std::optional<int> ParseLengthChange(std::string_view text) {
  if (text.empty() ||
      static_cast<std::uint8_t>(text[0]) != static_cast<std::uint8_t>(TranslatorCommand::kLengthChange)) {
    return std::nullopt;
  }
  const auto first = DecimalField(text, 1, 3);
  const auto second = DecimalField(text, 5, 3);
  if (!first || !second) return std::nullopt;
  // Byte 4 is not read. Fields "10 " and "14 " give 4; a shortened text gives a negative number.
  return *second - *first;
}

std::string AlternativeAnswerText(int start, int end, std::string_view alternative) {
  char head[32];
  // Numbers are padded on the right to four columns: 5 and 12 give "5   12  ". A longer number
  // widens its field, and even two of 11 characters fit in the buffer.
  std::snprintf(head, sizeof head, "%c%-4d%-4d", static_cast<char>(ClientCommand::kAlternativeAnswer), start,
                end);
  return std::string(head) + std::string(alternative);
}

std::string ClipAnswerText(std::optional<std::uint8_t> flag, std::string_view text) {
  std::string answer;
  answer += static_cast<char>(ClientCommand::kAnswer);
  if (flag) answer += static_cast<char>(*flag);
  answer += text;
  return answer;
}

std::string WordPositionValue(int start, int length, int searchPosition, int searchCount) {
  char value[64];
  std::snprintf(value, sizeof value, "%d,%d %d,%d", start, length, searchPosition, searchCount);
  return value;
}

}  // namespace classic
