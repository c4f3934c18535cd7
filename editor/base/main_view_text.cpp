/*
 * Builds and reshapes a view's text as byte strings. Sentence marking and bilingual normalising
 * both cut their input with LinesOf, ask the LineModel about each line and join the pieces in a
 * new string. Plain file bytes go through PlainFileText, and rich text through RtfPlainText, which
 * hands it to an RtfReader. The reader walks the bytes once, with one position that its methods
 * share and advance, while a stack of groups decides whether what it meets reaches the output.
 */
#include "editor/base/main_view_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/text/cp932.h"

namespace editor {

std::string InsertionText(std::string_view text, int place) {
  std::string out;
  out.reserve(text.size() + 4);
  if (place != kInsertAtStart) out += "\r\n";
  out += text;
  if (place != kInsertAtEnd) out += "\r\n";
  return out;
}

namespace {

// The lines of a text, each with its LF; the last may have none.
std::vector<std::string_view> LinesOf(std::string_view text) {
  // The views point into `text`, so they hold only while the caller leaves it unchanged. "a\nb"
  // gives "a\n" and "b"; an empty text gives no lines.
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

}  // namespace

// Unlabelled lines gather in `pending` with their line breaks, so a sentence that runs over
// several lines reaches `split` whole. `text` is replaced only at the end because the lines being
// walked are views into it.
void MarkSentences(std::string& text, const LineModel& lines, const SentenceSplit& split) {
  std::string out, pending;
  auto flush = [&] {
    if (pending.empty()) return;
    out += split(pending);
    pending.clear();
  };
  for (std::string_view line : LinesOf(text)) {
    if (lines.IsPairLine(line)) {
      flush();
      out += line;
    } else {
      pending += line;
    }
  }
  flush();
  text = std::move(out);
}

// A block ends once the text has turned both from source to target and back. With lines S1 T1 S2,
// the turn at T1 sets afterSource, the turn at S2 sets afterTarget, and S1 T1 go out. A text that
// starts with its target works too: T1 S1 T2 puts out S1 T1 when T2 comes.
std::string NormalizeBilingualText(std::string_view text, const LineModel& lines) {
  enum Kind { kNone, kSource, kTarget };
  std::string out, sources, targets;
  Kind previous = kNone;
  bool afterTarget = false, afterSource = false;
  for (std::string_view line : LinesOf(text)) {
    Kind kind;
    std::string labelled;
    if (lines.IsSourceLine(line)) {
      kind = kSource;
      labelled = line;
    } else if (lines.IsTargetLine(line)) {
      kind = kTarget;
      labelled = line;
    } else {
      // A line with text says by its end what it is; a blank one belongs with the line before.
      if (LineModel::IsBlankLine(line) && previous != kNone)
        kind = previous;
      else
        kind = lines.IsSentenceLine(line) ? kTarget : kSource;
      labelled = (kind == kSource ? lines.SourcePrefix() : lines.TargetPrefix()) + std::string(line);
    }
    if (previous == kTarget && kind == kSource)
      afterTarget = true;
    else if (previous == kSource && kind == kTarget)
      afterSource = true;
    // This must come before the line is stored, since the line that completes the second turn
    // belongs to the next block.
    if (afterTarget && afterSource) {
      out += sources;
      out += targets;
      sources.clear();
      targets.clear();
      afterTarget = afterSource = false;
    }
    (kind == kSource ? sources : targets) += labelled;
    previous = kind;
  }
  out += sources;
  out += targets;
  return out;
}

bool IsRtfPath(std::string_view path) {
  if (path.size() < 4) return false;
  std::string_view tail = path.substr(path.size() - 4);
  static constexpr std::string_view kExt = ".rtf";
  for (size_t i = 0; i < 4; ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExt[i]) return false;
  }
  return true;
}

std::string PlainFileText(std::string bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return bytes;
  std::u16string units;
  units.reserve((bytes.size() - 2) / 2);
  // Low byte first: 42 30 gives 0x3042. An odd byte at the end has no partner and is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  std::string converted = platform::text::Utf16ToCp932(units);
  return converted.empty() ? bytes : converted;
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Destinations whose text is no part of the document's.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 22> kSkipped = {
      "fonttbl",  "colortbl",          "stylesheet", "info",      "pict",         "object",
      "header",   "headerl",           "headerr",    "footer",    "footerl",      "footerr",
      "footnote", "fldinst",           "themedata",  "datastore", "latentstyles", "listtable",
      "rsidtbl",  "listoverridetable", "generator",  "xmlnsdecl"};
  for (std::string_view s : kSkipped)
    if (s == word) return true;
  return false;
}

// Serves a single Read, which pushes the bottom group that the other methods rely on and moves the
// output away when it returns.
class RtfReader {
 public:
  explicit RtfReader(std::string_view in) : in_(in) {}

  std::string Read() {
    groups_.push_back({});
    while (at_ < in_.size()) {
      const char c = in_[at_];
      if (c == '{') {
        // A group starts with its parent's state and loses its own changes at the closing brace,
        // so text nested in a skipped destination is skipped too.
        groups_.push_back(groups_.back());
        ++at_;
      } else if (c == '}') {
        // The bottom entry stays even when a document closes too many braces, because the other
        // methods read groups_.back() unchecked.
        if (groups_.size() > 1) groups_.pop_back();
        ++at_;
      } else if (c == '\\') {
        ++at_;
        ControlSymbolOrWord();
      } else if (c == '\r' || c == '\n') {
        ++at_;
      } else {
        const auto b = static_cast<unsigned char>(c);
        // Both bytes are taken together because the second can equal a backslash or a brace: in 83
        // 5C the 5C is half of a character, not the start of a control word.
        if (IsLeadByte(b) && at_ + 1 < in_.size()) {
          Emit(in_.substr(at_, 2));
          at_ += 2;
        } else {
          EmitByte(b);
          ++at_;
        }
      }
    }
    return std::move(out_);
  }

 private:
  struct Group {
    bool skip = false;
    int unicodeSkip = 1;  // characters after \u that stand for it in older readers
  };

  void Emit(std::string_view bytes) {
    if (!groups_.back().skip) out_ += bytes;
  }
  // A two-byte character written as two \' escapes arrives here one byte at a time; with page 932
  // the bytes are appended unchanged and join up again in the output.
  void EmitByte(unsigned char b) {
    if (groups_.back().skip) return;
    if (b >= 0x80 && codePage_ != 932) {
      // A single-byte Western page: its upper half as Latin-1 (close enough for text).
      out_ += platform::text::Utf16ToCp932(std::u16string(1, static_cast<char16_t>(b)));
      return;
    }
    out_ += static_cast<char>(b);
  }
  void EmitUnit(char32_t u) {
    if (groups_.back().skip) return;
    std::u16string s;
    if (u >= 0x10000) {
      u -= 0x10000;
      s.push_back(static_cast<char16_t>(0xD800 + (u >> 10)));
      s.push_back(static_cast<char16_t>(0xDC00 + (u & 0x3FF)));
    } else {
      s.push_back(static_cast<char16_t>(u));
    }
    out_ += platform::text::Utf16ToCp932(s);
  }

  // Passes over the characters that follow \uN for readers that do not know it.
  void SkipFallback(int count) {
    // A \'xx escape counts as one character though it takes four bytes. A brace ends the count,
    // since Read must see it to keep the group stack right.
    for (int i = 0; i < count && at_ < in_.size(); ++i) {
      const char c = in_[at_];
      if (c == '{' || c == '}') return;
      if (c == '\\') {
        if (at_ + 1 < in_.size() && in_[at_ + 1] == '\'') {
          at_ += std::min<size_t>(4, in_.size() - at_);
        } else {
          return;  // a control word ends the fallback
        }
      } else {
        ++at_;
      }
    }
  }

  // Starts just past the backslash. A word's letters, number and one delimiting space are consumed
  // before Word acts, so \bin data begins exactly at at_.
  void ControlSymbolOrWord() {
    if (at_ >= in_.size()) return;
    const char c = in_[at_];
    if (!IsLetter(c)) {
      ++at_;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          EmitByte(static_cast<unsigned char>(c));
          break;
        case '~':
          EmitByte(' ');
          break;
        case '_':
          EmitByte('-');
          break;
        case '*':
          groups_.back().skip = true;  // an optional destination this reader does not know
          break;
        case '\'': {
          const int hi = at_ < in_.size() ? HexValue(in_[at_]) : -1;
          const int lo = at_ + 1 < in_.size() ? HexValue(in_[at_ + 1]) : -1;
          if (hi < 0 || lo < 0) {
            if (hi >= 0) ++at_;  // a cut-off escape: its digit is no text
            break;
          }
          at_ += 2;
          EmitByte(static_cast<unsigned char>(hi * 16 + lo));
          break;
        }
        case '\r':
        case '\n':
          Emit("\r\n");
          break;
        default:
          break;
      }
      return;
    }
    const size_t start = at_;
    while (at_ < in_.size() && IsLetter(in_[at_]) && at_ - start < 32) ++at_;
    const std::string_view word = in_.substr(start, at_ - start);
    bool hasParam = false;
    bool negative = false;
    long param = 0;
    if (at_ < in_.size() && in_[at_] == '-') {
      negative = true;
      ++at_;
    }
    while (at_ < in_.size() && IsDigit(in_[at_])) {
      hasParam = true;
      // The number stops growing below a hundred million, so it cannot overflow, while further
      // digits are still consumed.
      if (param < 10000000) param = param * 10 + (in_[at_] - '0');
      ++at_;
    }
    if (negative) param = -param;
    if (at_ < in_.size() && in_[at_] == ' ') ++at_;
    Word(word, hasParam, param);
  }

  // Runs in skipped groups too: Emit drops the text there, but the jump over \bin data must still
  // happen, or a brace among those bytes would upset the group stack.
  void Word(std::string_view word, bool hasParam, long param) {
    if (word == "par" || word == "line" || word == "sect" || word == "page") {
      Emit("\r\n");
    } else if (word == "tab") {
      Emit("\t");
    } else if (word == "u" && hasParam) {
      EmitUnit(static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFF);
      SkipFallback(groups_.back().unicodeSkip);
    } else if (word == "uc" && hasParam) {
      groups_.back().unicodeSkip = static_cast<int>(std::min<long>(std::max<long>(param, 0), 16));
    } else if (word == "ansicpg" && hasParam) {
      codePage_ = static_cast<int>(param);
    } else if (word == "bin" && hasParam) {
      // Binary data: its bytes are no text.
      at_ += std::min<size_t>(static_cast<size_t>(std::max<long>(param, 0)), in_.size() - at_);
    } else if (word == "lquote" || word == "rquote") {
      EmitUnit(word == "lquote" ? 0x2018 : 0x2019);
    } else if (word == "ldblquote" || word == "rdblquote") {
      EmitUnit(word == "ldblquote" ? 0x201C : 0x201D);
    } else if (word == "emdash" || word == "endash") {
      EmitByte('-');
    } else if (word == "bullet") {
      EmitUnit(0x30FB);
    } else if (IsSkippedDestination(word)) {
      groups_.back().skip = true;
    }
  }

  std::string_view in_;
  size_t at_ = 0;
  std::vector<Group> groups_;
  std::string out_;
  // Holds for the whole document, not per group, until an \ansicpg word names another page.
  int codePage_ = 932;
};

}  // namespace

std::optional<std::string> RtfPlainText(std::string_view rtf) {
  if (rtf.substr(0, 5) != "{\\rtf") return std::nullopt;
  return RtfReader(rtf).Read();
}

}  // namespace editor
