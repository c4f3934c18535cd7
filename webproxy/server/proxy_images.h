// The images of the tool-bar page, which the proxy serves itself for "prxy|" requests.
#pragma once

#include <string_view>

namespace webgate {

// The GIF bytes of the named image ("kTranslatePage"); empty when the proxy carries none.
std::string_view ProxyImage(std::string_view name);

}  // namespace webgate
