// What every connection of a listening server shares: the notifier maker, the limits read when
// listening began, and the listening port.
#pragma once

#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/prefs/proxy_limits.h"

namespace webgate {

struct ServerEnvironment {
  NotifierMaker* maker = nullptr;
  ProxyLimits limits;
  uint16_t port = 0;

  FetchEnvironment Fetch() const { return FetchEnvironment{maker, limits, port}; }
};

}  // namespace webgate
