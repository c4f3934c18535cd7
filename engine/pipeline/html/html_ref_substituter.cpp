/*
 * Filters a token stream so that character references go downstream as single-byte tokens.
 * NextToken first empties the queue of bytes left from the previous reference, then pulls one
 * token: a named kind maps to one fixed byte, and a numeric one is decoded by
 * DecodeNumericReference to code page 932 bytes, the first returned and the others queued. A
 * reference it cannot decode passes through unchanged.
 */
#include "engine/pipeline/html/html_ref_substituter.h"

#include <stdexcept>

#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind.h"
#include "platform/text/cp932.h"

namespace ej {

namespace {

constexpr std::string_view kBlackSquare = "\x81\xA1";

// The Unicode characters a numeric reference may name, as UTF-16.
std::u16string Utf16Of(unsigned long value) {
  // Values past the 16-bit range need a surrogate pair: 0x1F600 leaves v = 0xF600 and gives
  // 0xD83D, 0xDE00. The caller has already turned away surrogates and values above 0x10FFFF.
  if (value >= 0x10000) {
    const unsigned long v = value - 0x10000;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
  }
  return std::u16string(1, static_cast<char16_t>(value));
}

}  // namespace

HTMLRefSubstituter::HTMLRefSubstituter(Producer* upstream, TokenFactory* factory, TokenTextStore* store,
                                       bool namedReferences)
    : store_(store), named_(namedReferences) {
  SetProducer(upstream);
  SetTokenFactory(factory);
}

Token HTMLRefSubstituter::MakeByteToken(unsigned char b) {
  if (factory() == nullptr) throw std::logic_error("HTMLRefSubstituter without a token factory");
  // The byte travels in the token value itself, so no text is stored for it.
  return factory()->NewToken(tk::Byte) | b;
}

std::string HTMLRefSubstituter::DecodeNumericReference(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '&') ++i;
  if (i < text.size() && text[i] == '#') ++i;
  unsigned long value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    value = value * 10 + static_cast<unsigned long>(text[i] - '0');
    // Pinning the value after each digit keeps a long run of digits from wrapping round to a valid
    // character.
    if (value > 0x10FFFF) value = 0x110000;  // no character; stays out of range
  }
  // A hexadecimal reference such as &#x41; stops at the x with no digit read, so NextToken hands
  // its token on unchanged.
  if (!digits) return {};
  switch (value) {
    case 145:
    case 146:
      return "'";
    case 147:
    case 148:
      return "\"";
    case 149:
      return "*";
    case 150:
    case 151:
      return "-";
    default:
      break;
  }
  // Tab and line feed are text; every other control character, a surrogate or a value past
  // Unicode is no character a page may put into the text.
  const bool control = (value < 0x20 && value != '\t' && value != '\n') || (value >= 0x7F && value < 0xA0);
  if (control || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF) return std::string(kBlackSquare);
  std::size_t replaced = 0;
  std::string bytes = platform::text::Utf16ToCp932(Utf16Of(value), &replaced);
  if (replaced != 0 || bytes.empty()) return std::string(kBlackSquare);
  return bytes;
}

Token HTMLRefSubstituter::NextToken() {
  if (!pending_.empty()) {
    const Token t = pending_.front();
    pending_.pop_front();
    return t;
  }
  const Token t = PullFromUpstream();
  const int kind = TokenKindOf(t);
  if (named_) {
    switch (kind) {
      case tk::HTMLCERquot:
        return MakeByteToken('"');
      case tk::HTMLCERamp:
        return MakeByteToken('&');
      case tk::HTMLCERgt:
        return MakeByteToken('>');
      case tk::HTMLCERlt:
        return MakeByteToken('<');
      case tk::HTMLCERnbsp:
        return MakeByteToken(' ');
      default:
        break;
    }
  }
  if (kind != tk::HTMLCERnumber || store_ == nullptr) return t;
  const auto text = store_->TextOf(t);
  if (!text) return t;
  const std::string bytes = DecodeNumericReference(*text);
  if (bytes.empty()) return t;
  // &#12354; is U+3042, bytes 0x82 0xA0: 0xA0 is queued and 0x82 returned, so the pair stays
  // adjacent in the stream.
  for (std::size_t i = 1; i < bytes.size(); ++i)
    pending_.push_back(MakeByteToken(static_cast<unsigned char>(bytes[i])));
  return MakeByteToken(static_cast<unsigned char>(bytes[0]));
}

}  // namespace ej
