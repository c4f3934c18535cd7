// The addresses the page re-open controller reads from the browser and hands back to it: the
// browser's answer about its window, the address of the same page through the proxy in a mode,
// and the item that asks the browser to open it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace webctl {

// The address that opens a window-information answer ("\"http://...\",\"title\",..."): the
// first field without its quotes, '\' escaping the next character inside them; an unquoted
// answer gives its text up to the first ','. nullopt for an empty address.
std::optional<std::string> AddressFromWindowInfo(std::string_view answer);

// Whether `mode` is a mode prefix a command may name: letters and digits ending in one '|'
// ("e|", "e2j|", "ej|").
bool IsModePrefix(std::string_view mode);

// The address of the same page through the proxy in `mode`: the mode's label ("ej--") in front
// of the host name, after any credentials, and any earlier mode prefix of either form taken
// away. nullopt when the address is not a plain "http://" one (a file, a secure page) or has
// no host.
std::optional<std::string> ReopenAddress(std::string_view address, std::string_view mode);

// The open request for `address` in the browser's last active window: the address quoted, with
// '\' before every '"' and '\' in it, then ",,0xFFFFFFFF,0x7,,,". nullopt for an address with
// control characters, which no request may carry.
std::optional<std::string> OpenURLItem(std::string_view address);

}  // namespace webctl
