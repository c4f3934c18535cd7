/*
 * Pulls a token, converts the stored text of word and number kinds, and passes the same token on.
 * The converters build a new string and replace the caller's only when a digit changed, and that
 * result also decides whether the store is written. In a converting mode a text store must be set
 * before a word or number token is pulled.
 */
#include "engine/pipeline/digits/digit_converter.h"

#include <stdexcept>

#include "platform/text/cp932.h"

namespace ej {

namespace {
constexpr unsigned char kFullWidthLead = 0x82;
constexpr unsigned char kFullWidthZero = 0x4F;  // second byte of the full-width 0

bool ConvertsDigits(int kind) {
  return kind == tk::Number || kind == tk::Word || kind == tk::NumberSequence || kind == tk::PhoneNumber;
}
}  // namespace

bool DigitConverter::ToAsciiDigits(std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool changed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end fails the length test and is copied alone, which keeps text[i +
    // 1] in range.
    if (platform::text::IsCp932LeadByte(b) && i + 1 < text.size()) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if (b == kFullWidthLead && second >= kFullWidthZero && second <= kFullWidthZero + 9) {
        out += static_cast<char>('0' + (second - kFullWidthZero));
        changed = true;
      } else {
        out.append(text, i, 2);
      }
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (changed) text = std::move(out);
  return changed;
}

bool DigitConverter::ToFullWidthDigits(std::string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  bool changed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (platform::text::IsCp932LeadByte(b) && i + 1 < text.size()) {
      out.append(text, i, 2);
      ++i;
    } else if (b >= '0' && b <= '9') {
      out += static_cast<char>(kFullWidthLead);
      // The digits keep their order: '0' is 0x30 and gives 0x4F, '9' is 0x39 and gives 0x58.
      out += static_cast<char>(b + 0x1F);
      changed = true;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (changed) text = std::move(out);
  return changed;
}

Token DigitConverter::NextToken() {
  const Token t = PullFromUpstream();
  if (mode_ == kPassThrough || !ConvertsDigits(TokenKindOf(t))) return t;
  if (store_ == nullptr) throw std::logic_error("DigitConverter pulled without a text store");
  auto stored = store_->TextOf(t);
  if (!stored) return t;
  std::string text(*stored);
  // Any mode other than kPassThrough and kToAscii converts to full width.
  const bool changed = mode_ == kToAscii ? ToAsciiDigits(text) : ToFullWidthDigits(text);
  if (changed) store_->SetText(t, text);
  return t;
}

}  // namespace ej
