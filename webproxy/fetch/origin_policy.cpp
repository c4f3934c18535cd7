/*
 * Classifies hosts by their text alone, without a lookup, and checks a resolved socket address
 * against the proxy's own port. The fetcher applies the text tests before it resolves a name, and
 * ReachesProxy to each address found before it connects to any.
 */
#include "webproxy/fetch/origin_policy.h"

#include <arpa/inet.h>

#include <cstring>
#include <string>

namespace webgate {

bool IsLocalLiteral(std::string_view host) {
  std::string text(host);
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool IsLocalhostName(std::string_view host) {
  if (host.ends_with('.')) host.remove_suffix(1);
  constexpr std::string_view kName = "localhost";
  if (host.size() < kName.size()) return false;
  std::string tail(host.substr(host.size() - kName.size()));
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // "a.localhost" passes, "mylocalhost" does not. The size test comes first because for the bare
  // name the index would wrap below zero.
  return tail == kName && (host.size() == kName.size() || host[host.size() - kName.size() - 1] == '.');
}

bool ReachesProxy(const sockaddr* address, uint16_t proxyPort) {
  // 0.0.0.0 connects to this machine as well.
  auto reachesV4 = [&](uint32_t hostOrder) {
    return hostOrder == INADDR_LOOPBACK || hostOrder == INADDR_ANY;
  };
  if (address->sa_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(address);
    return ntohs(a->sin_port) == proxyPort && reachesV4(ntohl(a->sin_addr.s_addr));
  }
  if (address->sa_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(address);
    if (ntohs(a->sin6_port) != proxyPort || !IN6_IS_ADDR_V4MAPPED(&a->sin6_addr)) return false;
    uint32_t v4 = 0;
    std::memcpy(&v4, a->sin6_addr.s6_addr + 12, sizeof v4);
    return reachesV4(ntohl(v4));
  }
  return false;
}

}  // namespace webgate
