// Fuzz target for the proxy's decoding of a fetched page into the engine's Shift-JIS text: the
// first byte picks the charset the reply names (or none) and whether the page is plain text; the
// rest is the page, converted whole and in pieces of odd sizes. Checks that nothing crashes, that
// the text never grows beyond what references and the plain-text frame can explain, that it holds
// no NUL, and that a META charset is read without running past the page.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "webproxy/translate/kanji_service.h"
#include "webproxy/translate/page_decoder.h"

namespace {

constexpr const char* kCharsets[] = {"",      "euc-jp",     "shift_jis", "iso-2022-jp",
                                     "utf-8", "iso-8859-1", "x-unknown"};

std::string Decode(std::string_view charset, bool plain, std::string_view page, size_t piece) {
  webgate::LinkedKanjiService kanji;
  webgate::PageDecoder decoder(charset, plain, &kanji);
  std::string out;
  for (size_t at = 0; at < page.size(); at += piece) out += decoder.Convert(page.substr(at, piece));
  out += decoder.Finish();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view charset = kCharsets[data[0] % std::size(kCharsets)];
  const bool plain = (data[0] & 0x80) != 0;
  const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);
  for (size_t piece : {page.size() ? page.size() : size_t{1}, size_t{1}, size_t{7}}) {
    const std::string text = Decode(charset, plain, page, piece);
    // At most a character reference ("&#1114111;", 10 bytes) for each byte, and the frame of a
    // plain text page.
    if (text.size() > page.size() * 10 + 256) std::abort();
    if (text.find('\0') != std::string::npos) std::abort();
  }
  if (webgate::MetaCharsetOf(page).size() > page.size()) std::abort();
  return 0;
}
