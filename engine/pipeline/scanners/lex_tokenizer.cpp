#include "engine/pipeline/scanners/lex_tokenizer.h"

#include <algorithm>

#include "engine/pipeline/scanners/scanner_error.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "platform/text/cp932.h"

namespace ej {

namespace {
constexpr char kTokenBreakByte = '\x01';
}  // namespace

std::string LexTokenizer::RepairText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == 0) {
      out += '#';
    } else if (platform::text::IsCp932LeadByte(b)) {
      if (i + 1 < text.size() && platform::text::IsCp932TrailByte(static_cast<unsigned char>(text[i + 1]))) {
        out.append(text.substr(i, 2));
      } else {
        out += "\x81\xA1";  // the black square, standing for both bytes
      }
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

int LexTokenizer::BlankRunKind(const char* text, int length) {
  int blanks = 0;
  for (int i = 0; i < length; ++i) {
    if (text[i] == '\t') return tk::Tab;
    if (static_cast<unsigned char>(text[i]) == 0x81) ++i;  // full-width space, one blank
    ++blanks;
  }
  return blanks > 2 ? tk::Tab : tk::Space;
}

bool LexTokenizer::ContainsColonSlash(const char* text, int length) {
  return std::string_view(text, static_cast<std::size_t>(length)).find(":/") != std::string_view::npos;
}

bool LexTokenizer::AtEndOfText() const {
  return end_seen_ && matched_ + static_cast<std::uint64_t>(YYLeng()) == fed_;
}

int LexTokenizer::LexerInput(char* buf, int max_size) {
  // The scanner asks for input only when the match in progress has taken every byte fed so
  // far, so that match is fed_ - matched_ bytes long. An over-long one is cut by a TokenBreak
  // byte, which ends every match and which the tokenizer drops; never between the two bytes
  // of a double-byte character.
  const std::uint64_t in_progress = fed_ - matched_;
  if (in_progress >= kMaxTokenBytes && !expect_trail_ && !end_seen_) {
    buf[0] = kTokenBreakByte;
    ++fed_;
    return 1;
  }
  // Bytes go over in runs, not one per call: at every refill the scanner moves the match in
  // progress to the front of its buffer, so one byte per call makes a long token quadratic.
  // A run never reaches past the point where a cut may be due.
  const std::uint64_t room = in_progress >= kMaxTokenBytes ? 1 : kMaxTokenBytes - in_progress;
  const int limit = static_cast<int>(std::min<std::uint64_t>(room, static_cast<std::uint64_t>(max_size)));
  int n = 0;
  while (n < limit && !end_seen_) {
    const Token t = PullUpstream();
    const int kind = TokenKindOf(t);
    if (kind == tk::Byte && ByteOf(t) == static_cast<unsigned char>(kTokenBreakByte) && !expect_trail_) {
      // A control byte 0x01 in the text is the scanner's own break byte: it splits words like
      // a TokenBreak and is not text, so it must not count as read either (held tags would
      // otherwise wait for a byte that is never emitted).
      buf[n++] = kTokenBreakByte;
      ++fed_;
    } else if (kind == tk::Byte) {
      const unsigned char b = ByteOf(t);
      buf[n++] = static_cast<char>(b);
      ++bytes_read_;
      ++fed_;
      const bool trail = expect_trail_;
      after_blank_ = trail ? lead_ == 0x81 && b == 0x40 : b == ' ' || b == '\t';
      expect_trail_ = !trail && platform::text::IsCp932LeadByte(b);
      lead_ = expect_trail_ ? b : 0;
    } else if (kind == tk::EndOfText) {
      end_seen_ = true;
    } else if (kind == tk::TokenBreak) {
      buf[n++] = kTokenBreakByte;
      ++fed_;
      expect_trail_ = false;
      after_blank_ = false;
    } else {
      HoldToken(t, bytes_read_);
      // The blanks before a tag end there, so the blanks after it are a token of their own
      // and each stays on its side of the tag ("Hello <img> world" keeps both of its blanks
      // apart); a word is never cut, since only a blank run is broken.
      if (after_blank_) {
        buf[n++] = kTokenBreakByte;
        ++fed_;
        after_blank_ = false;
      }
    }
  }
  return n;
}

void LexTokenizer::LexerError(const char* msg) {
  throw ScannerError(std::string("English word scanner: ") + msg);
}

Token LexTokenizer::ScanToken() {
  if (factory() == nullptr) throw std::logic_error("LexTokenizer pulled without a token factory");
  const int kind = yylex();
  scanned_text_.clear();
  if (kind == 0) return factory()->NewToken(tk::EndOfText);
  matched_ += static_cast<std::uint64_t>(YYLeng());
  if (run_end_ != 0 && matched_ >= run_end_) {
    run_end_ = 0;
    LeaveRunWithoutInternetNames();
  }
  if (kind == tk::DBCSWord) {
    scanned_text_ = RepairText(std::string_view(YYText(), static_cast<std::size_t>(YYLeng())));
    return factory()->NewToken(tk::Word);
  }
  scanned_text_.assign(YYText(), static_cast<std::size_t>(YYLeng()));
  return factory()->NewToken(kind);
}

Token LexTokenizer::NextToken() {
  while (pending_.empty()) {
    if (held_.Release(bytes_emitted_, pending_)) break;
    // Source bytes of the match, which the repair of a double-byte word may not preserve.
    const std::uint64_t matched_before = matched_;
    const Token t = ScanToken();
    if (TokenKindOf(t) == tk::TokenBreak) continue;
    held_.Release(bytes_emitted_, pending_);
    if (TokenKindOf(t) != tk::EndOfText) {
      if (store_ == nullptr) throw std::logic_error("LexTokenizer pulled without a text store");
      store_->SetText(t, scanned_text_);
      bytes_emitted_ += matched_ - matched_before;
    }
    pending_.push_back(t);
  }
  const Token front = pending_.front();
  pending_.pop_front();
  return front;
}

}  // namespace ej
