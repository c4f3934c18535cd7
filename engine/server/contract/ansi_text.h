// Text at the engine's interfaces: a BSTR argument counts up to its first NUL (a null BSTR is
// empty) and becomes code page 932 bytes; a result goes back as a new BSTR, empty rather than
// null.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

namespace ej {

inline std::string AnsiOf(platform::text::BSTR s) {
  std::u16string_view units(s ? s : u"", platform::text::SysStringLen(s));
  return platform::text::Utf16ToCp932(units.substr(0, units.find(u'\0')));
}

// Throws std::bad_alloc when memory runs out.
inline platform::text::BSTR NewBstrOfAnsi(std::string_view bytes) {
  std::u16string units = platform::text::Cp932ToUtf16(bytes);
  return platform::text::SysAllocStringLen(units.data(), static_cast<std::uint32_t>(units.size()));
}

}  // namespace ej
