// Proxy URLs: the absolute URL of a request line split into host, path and port, and the mode
// prefix in front of the host name.
//
// A prefix is written in one of two forms. The '|' form ("e2j|www.example.com") is what the
// proxy's own pages and older clients send; the URL standard forbids '|' in a host, so a current
// browser sends nothing for it, but it does send a leading label that ends in "--"
// ("e2j--www.example.com"), which stays a valid host name. Both are accepted; the label form
// counts only for the names the proxy knows (the frame marker "f", the modes of the mode table,
// "tscmd" and "prxy").
#pragma once

#include <string>
#include <string_view>

namespace webgate {

struct ProxyURLParts {
  std::string host;  // with any mode prefix, in its '|' form
  std::string path;
  int32_t port = 80;
};

// Splits an absolute URL. "%7C" and "%7c" stand for '|'. Without "//" the host stays empty and the
// path is the whole URL; without a '/' after the host the path is also the whole URL. The port is
// read from the leading digits after a ':' in the host (no digits give 0). The host's prefix
// labels are given in the '|' form.
ProxyURLParts SplitProxyURL(std::string_view url);

// The host without its mode prefix: what follows the last '|' (when one stands at a position
// other than 0) and any prefix labels after it.
std::string StripModePrefix(std::string_view host);
// The host's mode prefix as written, up to and including its last '|' and any prefix labels
// after that; empty when there is none.
std::string ModePrefixOf(std::string_view host);

// A mode prefix ("f|e2j|") in the label form that a current browser sends ("f--e2j--"): every
// '|' becomes "--". A host with a prefix comes out the same way.
std::string LabelForm(std::string_view prefixedHost);

// The host with every leading prefix label ("e2j--", "f--", "tscmd--") in the '|' form; other
// text unchanged.
std::string CanonicalModeLabels(std::string_view host);

}  // namespace webgate
