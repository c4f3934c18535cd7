/*
 * Reads the outer proxy settings on each call and matches the host against the exclusion list. The
 * choice returns at the first reason to go straight, so name and port are read from the settings
 * only when the outer proxy is used.
 */
#include "webproxy/fetch/outer_proxy.h"

#include "webproxy/prefs/pref_file.h"
#include "webproxy/text/proxy_strings.h"

namespace webgate {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

}  // namespace

bool ExcludedFromOuterProxy(std::string_view list, std::string_view host) {
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);
  size_t at = 0;
  while (at < list.size()) {
    while (at < list.size() && IsSeparator(list[at])) ++at;
    size_t end = at;
    while (end < list.size() && !IsSeparator(list[end])) ++end;
    std::string_view entry = list.substr(at, end - at);
    // Moved on before the entry is trimmed, so that skipping an empty entry cannot loop on it.
    at = end;
    if (entry.starts_with("*")) entry.remove_prefix(1);
    if (entry.starts_with(".")) entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == '.') entry.remove_suffix(1);
    // A lone "*" or "." is empty by now and excludes nothing.
    if (entry.empty()) continue;
    if (EqualNoCase(host, entry)) return true;
    if (host.size() > entry.size() && host[host.size() - entry.size() - 1] == '.' &&
        EqualNoCase(host.substr(host.size() - entry.size()), entry))
      return true;
  }
  return false;
}

OuterProxyChoice ChooseOuterProxy(std::string_view host) {
  OuterProxyChoice choice;
  RARuzad2MainPrefFile prefs;
  uint32_t go = 0;
  prefs.GetDWORD(pref::kGoThroughOuterProxy, go);
  if (go == 0) return choice;
  std::string exclude;
  prefs.GetString(pref::kOuterProxyExclude, exclude);
  if (ExcludedFromOuterProxy(exclude, host)) return choice;
  choice.use = true;
  prefs.GetString(pref::kOuterProxyName, choice.name);
  prefs.GetDWORD(pref::kOuterProxyPort, choice.port);
  return choice;
}

bool UseOuterProxy(std::string_view host) { return ChooseOuterProxy(host).use; }

}  // namespace webgate
