#include "webproxy/http/proxy_url.h"

#include <algorithm>

#include "webproxy/http/mode_table.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

constexpr std::string_view kLabelEnd = "--";

// The length of the known prefix name that `text` starts with, followed by "--" and at least
// one byte of host; 0 when it starts with none.
size_t LabelPrefixLength(std::string_view text) {
  auto matches = [&](std::string_view name) {
    return text.size() > name.size() + kLabelEnd.size() && EqualNoCase(text.substr(0, name.size()), name) &&
           text.substr(name.size(), kLabelEnd.size()) == kLabelEnd;
  };
  for (std::string_view name : {"f", "tscmd", "prxy"})
    if (matches(name)) return name.size();
  for (const ProxyModeEntry& row : ProxyModes()) {
    std::string_view name = row.hostPrefix;
    name.remove_suffix(1);  // the '|'
    if (matches(name)) return name.size();
  }
  return 0;
}

// Where the host name begins after the '|' form and the label form of the prefix.
size_t PrefixEnd(std::string_view host) {
  size_t end = 0;
  size_t bar = host.rfind('|');
  if (bar != std::string_view::npos && bar != 0) end = bar + 1;
  while (size_t n = LabelPrefixLength(host.substr(end))) end += n + kLabelEnd.size();
  return end;
}

}  // namespace

std::string CanonicalModeLabels(std::string_view host) {
  std::string out;
  size_t bar = host.rfind('|');
  size_t pos = bar != std::string_view::npos && bar != 0 ? bar + 1 : 0;
  out.append(host.substr(0, pos));
  while (size_t n = LabelPrefixLength(host.substr(pos))) {
    out.append(host.substr(pos, n));
    out.push_back('|');
    pos += n + kLabelEnd.size();
  }
  out.append(host.substr(pos));
  return out;
}

ProxyURLParts SplitProxyURL(std::string_view url) {
  std::string text;
  text.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size() && url[i + 1] == '7' &&
        (url[i + 2] == 'C' || url[i + 2] == 'c')) {
      text.push_back('|');
      i += 2;
    } else {
      text.push_back(url[i]);
    }
  }
  ProxyURLParts parts;
  parts.path = text;
  size_t slashes = text.find("//");
  if (slashes == std::string::npos) return parts;
  std::string host = text.substr(slashes + 2);
  size_t slash = host.find('/');
  if (slash == std::string::npos) {
    parts.host = CanonicalModeLabels(host);
    return parts;
  }
  parts.path = Mid(host, slash);
  host = Left(host, slash);
  // A bracketed IPv6 address keeps its colons; the port comes after the bracket.
  size_t colon = host.find(':', host.starts_with('[') ? std::min(host.find(']'), host.size()) : 0);
  if (colon != std::string::npos) {
    std::string portText = host.substr(colon + 1);
    host = Left(host, colon);
    if (!portText.empty()) {
      int64_t port = 0;
      for (char c : portText) {
        if (c < '0' || c > '9') break;
        port = port * 10 + (c - '0');
        if (port > 0x7FFFFFFF) break;  // a port past any real one; kept small enough to hold
      }
      parts.port = static_cast<int32_t>(port > 0x7FFFFFFF ? 0 : port);
    }
  }
  parts.host = CanonicalModeLabels(host);
  return parts;
}

std::string LabelForm(std::string_view prefixedHost) {
  const size_t end = PrefixEnd(prefixedHost);
  std::string out;
  for (char c : prefixedHost.substr(0, end)) {
    if (c == '|')
      out += "--";
    else
      out.push_back(c);
  }
  out.append(prefixedHost.substr(end));
  return out;
}

std::string StripModePrefix(std::string_view host) { return std::string(host.substr(PrefixEnd(host))); }

std::string ModePrefixOf(std::string_view host) { return std::string(host.substr(0, PrefixEnd(host))); }

}  // namespace webgate
