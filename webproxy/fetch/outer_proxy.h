// Whether a fetch goes through the outer proxy the settings name (GoThroughOuterProxy,
// OuterProxyName, OuterProxyPort) or straight to the origin because OuterProxyExclude lists its
// host. The settings are read afresh for each fetch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace webgate {

struct OuterProxyChoice {
  bool use = false;
  std::string name;  // host name or dotted address
  uint32_t port = 8080;
};

// The choice for a fetch from `host` (without mode prefix and port).
OuterProxyChoice ChooseOuterProxy(std::string_view host);
// The settings' yes or no for `host`.
bool UseOuterProxy(std::string_view host);

// Whether the exclusion list names `host`. Entries are separated by blanks, ',' or ';' in any
// mix; an entry names the host itself and every host below it ("example.com" also
// "www.example.com", not "badexample.com"); a leading "*." or "." is the same as none. ASCII case
// is ignored.
bool ExcludedFromOuterProxy(std::string_view list, std::string_view host);

}  // namespace webgate
