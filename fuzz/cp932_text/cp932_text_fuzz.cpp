// Arbitrary bytes as code page 932 text: the conversions, the path boundary and the Shift-JIS
// repair must never crash, and their documented promises must hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"
#include "platform/files/native_path.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  std::size_t replaced = 0;
  std::u16string units = platform::text::Cp932ToUtf16(bytes, &replaced);
  if (replaced > size || units.size() > size) std::abort();  // never more than one unit a byte
  std::string back = platform::text::Utf16ToCp932(units);
  // Decoding what was encoded is stable: a second round gives the same units.
  if (platform::text::Cp932ToUtf16(back) !=
      platform::text::Cp932ToUtf16(platform::text::Utf16ToCp932(platform::text::Cp932ToUtf16(back))))
    std::abort();
  // The same bytes read as UTF-16 and as UTF-8.
  std::u16string raw(size / 2, u'\0');
  for (std::size_t i = 0; i < raw.size(); ++i)
    raw[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  platform::text::Utf16ToCp932(raw);
  platform::text::Utf16ToUtf8(raw);
  platform::text::Utf8ToCp932(bytes);
  platform::text::Bstr b = platform::text::Bstr::FromCp932(bytes);
  if (b.Length() != units.size()) std::abort();

  if (auto native = platform::files::NativePath(bytes)) {
    if (native->find('\\') != std::string::npos) std::abort();  // every separator converted
  }

  // After repair every character is valid and the length is unchanged.
  std::string repaired = bytes;
  ej::RepairSjisText(repaired.data(), repaired.data() + repaired.size());
  if (repaired.size() != size) std::abort();
  if (ej::SjisFirstInvalidChar(repaired.data(), repaired.data() + repaired.size()) !=
      repaired.data() + repaired.size())
    std::abort();

  // The NUL-terminated routines on the text up to its first NUL.
  const char* text = bytes.c_str();
  std::size_t count = 0;
  ej::SjisCountChars(text, std::string(text).size(), &count);
  ej::SjisFindText(text, "\x82\xA0");
  ej::SuffixPosition(text, "s");
  ej::StripMO2(text);
  const char* cursor = text;
  while (*cursor) ej::SplitWord(&cursor);
  std::string lower = text;
  ej::StringToLowerSjis(lower);
  return 0;
}
