// The images of the tool-bar page, which the proxy serves itself for "prxy|" requests.
#pragma once

#include <span>
#include <string_view>

namespace webgate {

struct ProxyImageEntry {
  const char* name;  // "kTranslatePage"
  std::string_view gif;
};

// Every image the program carries (generated from webproxy/images).
std::span<const ProxyImageEntry> ProxyImageTable();

// The GIF bytes of the named image, the name compared without regard to ASCII case (a browser
// writes the host it is asked for in small letters); empty when the proxy carries none.
std::string_view ProxyImage(std::string_view name);

}  // namespace webgate
