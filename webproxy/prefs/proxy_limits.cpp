/*
 * Builds the proxy's limits by starting from the defaults in ProxyLimits and replacing those for
 * which the settings key holds a usable number. Nothing is cached, so each call sees the key as it
 * is then.
 */
#include "webproxy/prefs/proxy_limits.h"

#include "webproxy/prefs/pref_file.h"

namespace webgate {

namespace {

void ReadPositive(RegistryInterface& prefs, const char* name, uint32_t& value) {
  uint32_t read = value;
  // A stored 0 leaves the default in place: maxConnections stays 128 instead of turning every
  // connection away.
  if (prefs.GetDWORD(name, read) && read != 0) value = read;
}

}  // namespace

ProxyLimits ReadProxyLimits() {
  ProxyLimits limits;
  RARuzad2MainPrefFile prefs;
  ReadPositive(prefs, pref::kMaxConnections, limits.maxConnections);
  ReadPositive(prefs, pref::kRequestHeadTimeout, limits.requestHeadTimeoutMs);
  ReadPositive(prefs, pref::kClientIdleTimeout, limits.clientIdleTimeoutMs);
  ReadPositive(prefs, pref::kOriginConnectTimeout, limits.originConnectTimeoutMs);
  ReadPositive(prefs, pref::kOriginIdleTimeout, limits.originIdleTimeoutMs);
  ReadPositive(prefs, pref::kMaxRequestBody, limits.maxRequestBody);
  uint32_t localOnly = 0;
  prefs.GetDWORD(pref::kLocalOriginsOnly, localOnly);
  // Here 0 is a real answer, so ReadPositive is not used.
  limits.localOriginsOnly = localOnly != 0;
  return limits;
}

uint32_t ReadProxyPort() {
  uint32_t port = pref::kDefaultPort;
  RARuzad2MainPrefFile().GetDWORD(pref::kProxyBasedTranslationPort, port);
  return port;
}

}  // namespace webgate
