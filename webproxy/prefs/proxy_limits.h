// The bounds the proxy keeps so that no peer can hold it: how many browser connections it serves
// at once and how long it waits for each peer. They are values of the proxy's settings key beside
// the ones its settings program writes, read when the proxy starts to listen; the defaults apply
// when they are missing.
#pragma once

#include <cstdint>

namespace webgate {

struct ProxyLimits {
  // Connections served at once; one more is answered "503 Service Unavailable" and closed.
  uint32_t maxConnections = 128;
  // The browser's whole request head must arrive within this time.
  uint32_t requestHeadTimeoutMs = 30'000;
  // Longest wait for the browser to take reply bytes.
  uint32_t clientIdleTimeoutMs = 60'000;
  // Longest wait for a connection to an origin, and then for each of its bytes.
  uint32_t originConnectTimeoutMs = 30'000;
  uint32_t originIdleTimeoutMs = 60'000;
  // Fetch only from this machine (127.0.0.0/8 and ::1), refusing every other origin before its
  // name is looked up. Tests turn it on, so that no request leaves the machine.
  bool localOriginsOnly = false;
  // The largest request body (a form's upload) the proxy takes and passes on; a longer one is
  // answered "413 Content Too Large".
  uint32_t maxRequestBody = 64 * 1024 * 1024;
};

namespace pref {
inline constexpr const char* kMaxConnections = "MaxConnections";
inline constexpr const char* kRequestHeadTimeout = "RequestHeadTimeout";
inline constexpr const char* kClientIdleTimeout = "ClientIdleTimeout";
inline constexpr const char* kOriginConnectTimeout = "OriginConnectTimeout";
inline constexpr const char* kOriginIdleTimeout = "OriginIdleTimeout";
inline constexpr const char* kLocalOriginsOnly = "LocalOriginsOnly";
inline constexpr const char* kMaxRequestBody = "MaxRequestBody";
}  // namespace pref

// The limits as the settings key holds them now. A time of 0 or a connection count of 0 counts
// as missing.
ProxyLimits ReadProxyLimits();
// ProxyBasedTranslationPort, 8080 when missing (unchecked: the listener refuses a port that is
// not one).
uint32_t ReadProxyPort();

}  // namespace webgate
