// Which origins the proxy may fetch from: with the local-only setting only addresses of this
// machine, judged from the URL's text before any name is looked up; and never the proxy's own
// listening address, which would make a request fetch itself again and again.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string_view>

namespace webgate {

// A literal address on 127.0.0.0/8 or ::1 (brackets allowed); names, "localhost" among them,
// are not literals.
bool IsLocalLiteral(std::string_view host);
// "localhost" or a name below it ("a.localhost"), in any case, with or without a final dot: names
// that stand for this machine by their definition. With the local-only setting the proxy takes
// them for 127.0.0.1 without asking the resolver, so that a browser, which sends no mode-prefix
// label in front of a numeric address, can still reach a local origin through the proxy.
bool IsLocalhostName(std::string_view host);

// Whether connecting to `address` would reach the proxy listening on 127.0.0.1:`proxyPort`.
bool ReachesProxy(const sockaddr* address, uint16_t proxyPort);

}  // namespace webgate
