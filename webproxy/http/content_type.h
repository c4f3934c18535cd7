// The parts of a Content-Type value the proxy decides by: the media type and its charset.
#pragma once

#include <string>
#include <string_view>

namespace webgate {

// The media type in small letters, without parameters and blanks ("text/html" for
// "Text/HTML; charset=EUC-JP"); empty for an empty value.
std::string MediaTypeOf(std::string_view contentType);
// The charset parameter in small letters, without quotes; empty when there is none.
std::string CharsetOf(std::string_view contentType);

}  // namespace webgate
