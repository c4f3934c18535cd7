/*
 * Moves the proxy settings between the preference store and ProxySettings, and works out which
 * controls are usable. Loading and saving cover the same seven values, so a new stored setting has
 * to be added to both.
 */
#include "webcontrol/vzwebsetup/proxy_settings.h"

namespace websetup {

namespace pref = webgate::pref;

namespace {

void LoadInt(webgate::RegistryInterface& store, const char* name, int32_t& field) {
  // A number missing from the store leaves the field as the caller set it, so defaults are filled
  // in before loading. The casts keep the bits: -1 is stored as 0xFFFFFFFF and comes back as -1.
  uint32_t value = static_cast<uint32_t>(field);
  if (store.GetDWORD(name, value)) field = static_cast<int32_t>(value);
}

}  // namespace

void LoadStoredSettings(webgate::RegistryInterface& store, ProxySettings& s) {
  LoadInt(store, pref::kProxyBasedTranslationPort, s.port);
  LoadInt(store, pref::kGoThroughOuterProxy, s.useOuterProxy);
  store.GetString(pref::kOuterProxyName, s.outerProxyName);
  LoadInt(store, pref::kOuterProxyPort, s.outerProxyPort);
  store.GetString(pref::kOuterProxyExclude, s.outerProxyExclude);
  LoadInt(store, pref::kDefaultBrowser, s.defaultBrowser);
  LoadInt(store, pref::kInitialPageTranslation, s.initialPageTranslation);
}

void SaveStoredSettings(webgate::RegistryInterface& store, const ProxySettings& s) {
  store.SetDWORD(pref::kProxyBasedTranslationPort, static_cast<uint32_t>(s.port));
  store.SetDWORD(pref::kGoThroughOuterProxy, static_cast<uint32_t>(s.useOuterProxy));
  store.SetString(pref::kOuterProxyName, s.outerProxyName);
  store.SetDWORD(pref::kOuterProxyPort, static_cast<uint32_t>(s.outerProxyPort));
  store.SetString(pref::kOuterProxyExclude, s.outerProxyExclude);
  store.SetDWORD(pref::kDefaultBrowser, static_cast<uint32_t>(s.defaultBrowser));
  store.SetDWORD(pref::kInitialPageTranslation, static_cast<uint32_t>(s.initialPageTranslation));
}

ControlStates StatesOf(const ProxySettings& s) {
  // Only the value 1 counts as on. The outer proxy's controls need both switches: translation 1
  // with outer proxy 0 gives true and false, and translation 0 gives false for both.
  const bool on = s.translationEnabled == 1;
  return {on, on && s.useOuterProxy == 1};
}

}  // namespace websetup
