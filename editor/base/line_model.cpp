/*
 * Classifies lines by their last character or by the label in front, with the direction deciding
 * which marks and which label apply. Trailing blanks are trimmed first, so a line end does not
 * hide the mark. Labels and marks are converted to code page 932 once and then compared as bytes.
 */
#include "editor/base/line_model.h"

#include "platform/text/cp932.h"

namespace editor {
namespace {

// These values all lie below 0x40, where code page 932 trail bytes begin, so trimming from the
// back cannot cut a two-byte character in half.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

const std::string& EnglishLabel() {
  static const std::string label = platform::text::Utf8ToCp932("英文：");
  return label;
}

const std::string& JapaneseLabel() {
  static const std::string label = platform::text::Utf8ToCp932("和文：");
  return label;
}

bool StartsWith(std::string_view line, const std::string& prefix) {
  return !line.empty() && line.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

int LastCharStart(std::string_view text) {
  int last = -1;
  for (size_t i = 0; i < text.size();) {
    last = static_cast<int>(i);
    i += platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return last;
}

bool LineModel::IsBlankLine(std::string_view line) { return TrimRight(line).empty(); }

bool LineModel::LacksSentenceEnd(std::string_view line) const {
  const std::string_view text = TrimRight(line);
  if (text.empty()) return false;
  if (direction_ == Direction::kJToE) {
    // One byte is enough here: the three marks are also below 0x40 and cannot be trail bytes.
    const char c = text.back();
    return c != '.' && c != '?' && c != '!';
  }
  static const std::string marks[] = {platform::text::Utf8ToCp932("。"), platform::text::Utf8ToCp932("？"),
                                      platform::text::Utf8ToCp932("！")};
  const int last = LastCharStart(text);
  // The text is not empty, so `last` is at least 0, and `end` holds one whole character of one or
  // two bytes.
  const std::string_view end = text.substr(last);
  for (const std::string& mark : marks) {
    if (end == mark) return false;
  }
  return true;
}

const std::string& LineModel::SourcePrefix() const {
  return direction_ == Direction::kEToJ ? EnglishLabel() : JapaneseLabel();
}

const std::string& LineModel::TargetPrefix() const {
  return direction_ == Direction::kEToJ ? JapaneseLabel() : EnglishLabel();
}

bool LineModel::IsSourceLine(std::string_view line) const { return StartsWith(line, SourcePrefix()); }

bool LineModel::IsTargetLine(std::string_view line) const { return StartsWith(line, TargetPrefix()); }

void LineModel::StripSourcePrefix(std::string& line) const {
  // The test comes first because erase would otherwise cut the same number of bytes from an
  // unlabelled line.
  if (IsSourceLine(line)) line.erase(0, SourcePrefix().size());
}

void LineModel::StripTargetPrefix(std::string& line) const {
  if (IsTargetLine(line)) line.erase(0, TargetPrefix().size());
}

}  // namespace editor
