// Arbitrary bytes on the clipboard, as our own text block and as another program's text: the
// reader gives valid code page 932 text or nothing, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/clipboard.h"
#include "platform/text/cp932.h"

namespace {

void ExpectText(const std::string& text) {
  std::size_t replaced = 0;
  platform::text::Cp932ToUtf16(text, &replaced);
  if (replaced != 0 || text.find('\0') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string own = platform::desktop::TextFromOwnBlock(bytes);
  ExpectText(own);
  if (!own.empty() && bytes.compare(0, own.size(), own) != 0) std::abort();  // taken as it is
  ExpectText(platform::desktop::TextFromForeignBytes(bytes));
  platform::desktop::Utf8FormOfText(bytes);
  platform::desktop::MimeTypeOfFormatName(bytes);
  return 0;
}
