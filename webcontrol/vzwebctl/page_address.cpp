/*
 * Takes a page address out of the browser's answer, rewrites it for a translation mode and wraps
 * it as an open request, all as plain string work. The output of one step is the input of the
 * next: AddressFromWindowInfo, ReopenAddress, OpenURLItem. An empty optional at any step means
 * there is nothing to open, and the caller stops there. Prefix removal and the label form of the
 * host come from webgate.
 */
#include "webcontrol/vzwebctl/page_address.h"

#include "webproxy/http/proxy_url.h"

namespace webctl {
namespace {

constexpr std::string_view kHttp = "http://";

// Only `text` is folded, so `head` must be given in lower case. Folding covers A to Z alone and
// does not depend on the locale.
bool StartsWithNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != head[i]) return false;
  }
  return true;
}

// "%7C" in a host name is the '|' of a prefix written by a program that escaped it.
std::string UnescapeBars(std::string_view host) {
  std::string out;
  for (size_t i = 0; i < host.size(); ++i) {
    // All three characters must be present, so a host ending in "%7" is copied as it stands.
    if (host[i] == '%' && i + 2 < host.size() && host[i + 1] == '7' &&
        (host[i + 2] == 'C' || host[i + 2] == 'c')) {
      out += '|';
      i += 2;
    } else {
      out += host[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> AddressFromWindowInfo(std::string_view answer) {
  std::string address;
  if (!answer.empty() && answer[0] == '"') {
    // A missing closing quote is accepted and the address runs to the end of the answer. A lone
    // '\' as the last character is kept.
    for (size_t i = 1; i < answer.size(); ++i) {
      if (answer[i] == '\\' && i + 1 < answer.size()) {
        address += answer[++i];
      } else if (answer[i] == '"') {
        break;
      } else {
        address += answer[i];
      }
    }
  } else {
    address = answer.substr(0, answer.find(','));
  }
  if (address.empty()) return std::nullopt;
  return address;
}

bool IsModePrefix(std::string_view mode) {
  // Two characters is the least that leaves something before the '|', so "|" alone is refused. A
  // second '|' as in "e|j|" fails the letter and digit check below.
  if (mode.size() < 2 || mode.back() != '|') return false;
  for (char c : mode.substr(0, mode.size() - 1))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::optional<std::string> ReopenAddress(std::string_view address, std::string_view mode) {
  if (!IsModePrefix(mode) || !StartsWithNoCase(address, kHttp)) return std::nullopt;
  std::string_view rest = address.substr(kHttp.size());
  const size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  std::string_view tail = hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);
  std::string_view credentials;
  // The last '@' divides, so one inside a password stays with the credentials.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
    credentials = authority.substr(0, at + 1);
    authority = authority.substr(at + 1);
  }
  // Bars are unescaped before the old prefix is stripped, so that "e2j%7Cwww.example.com" loses
  // its prefix too. A port stays attached to the host, and a leading ':' therefore means that
  // there is a port but no host.
  const std::string host = webgate::StripModePrefix(UnescapeBars(authority));
  if (host.empty() || host[0] == ':') return std::nullopt;
  return std::string(kHttp) + std::string(credentials) + webgate::LabelForm(std::string(mode) + host) +
         std::string(tail);
}

std::optional<std::string> OpenURLItem(std::string_view address) {
  std::string item = "\"";
  for (char c : address) {
    // As a signed char, a byte from 0x80 up would be negative and be refused as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    if (c == '"' || c == '\\') item += '\\';
    item += c;
  }
  item += "\",,0xFFFFFFFF,0x7,,,";
  return item;
}

}  // namespace webctl
