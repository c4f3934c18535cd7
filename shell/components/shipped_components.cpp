/*
 * Holds the table of the suite's component keys and writes or deletes the keys of one row. A
 * caller takes a row from ShippedComponents or FindShippedComponent and passes it on; the row
 * itself then decides whether a second maker is involved and with which entries. Rows refer to
 * constant arrays of this table, so pointers to them stay valid while the program runs.
 */
#include "shell/components/shipped_components.h"

#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"
#include "platform/text/ascii.h"

namespace shell {

namespace {

// The Text of an applet's entry is a placeholder: the applet writes its display name over it
// when it registers.
constexpr ComponentInfo kVzdesk[] = {{"", 2, "vzdesk", "vzdesk.hlp", 20, 0, 1}};
// The values follow the member order of ComponentInfo: here iconNo is 2, order 30, option 0 and
// sniffer 1.
constexpr ComponentInfo kTzdesk[] = {{"", 2, "tzdesk", "tzdesk.hlp", 30, 0, 1}};
constexpr ComponentInfo kVzpopup[] = {{"", 3, "vzpopup", "vzpopup.hlp", 25, 0, 1}};
constexpr ComponentInfo kTzpopup[] = {{"", 4, "tzpopup", "tzpopup.hlp", 35, 0, 1}};
constexpr ComponentInfo kVtlexview[] = {{"", 1, "", "vtlexview.hlp", 40, 0, 1}};
// Only the command tells these two apart in the panel's list, which compares ProgID, Command and
// Option.
constexpr ComponentInfo kVzwebctl[] = {{"ej|", 0, "vzwebctl", "vzwebctl.hlp", 1, 0, 0},
                                       {"e2j|", 1, "vzwebctl", "vzwebctl.hlp", 2, 0, 0}};
constexpr ComponentInfo kVzwebctlBrand[] = {{"ej|", 2, "Svzwebctl", "Svzwebctl.hlp", 1, 0, 0},
                                            {"e2j|", 3, "Svzwebctl", "Svzwebctl.hlp", 2, 0, 0}};

// A row with {} for its entries still gets a key, but one without Info entries, so it offers
// nothing to launch.
constexpr ShippedComponent kComponents[] = {
    {"ZorvVzdesk.Application", kVzdesk},
    {"ZorvTzdesk.Application", kTzdesk},
    {"ZorvVzpopup.Application", kVzpopup},
    {"ZorvTzpopup.Application", kTzpopup},
    {"ZorvVtlexview.Application", kVtlexview},
    {"ZorvVzwebctl.Application", kVzwebctl, true, kVzwebctlBrand},
    {"ZorvVzcore.Version", {}, true},
    {"ZorvVzlexicon.Version", {}, true},
    {"ZorvVzwebgate.Application", {}, true},
    {"ZorvVzsettings.Version", {}, true},
    {"ZorvVtvantel2.Application", {}, true},
    {"ZorvTzcore.Version", {}, true},
    {"ZorvTzsettings.Version", {}, true},
    {"ZorvVzwebconv.Version", {}, true},
    {"zorvgrab.Version", {}, true},
    {"ZorvVzhalt.Application", {}, true},
    {"ZorvTzhalt.Application", {}, true},
    {"ZorvVzwordbook.Application", {}},
    {"ZorvVtquickref.Application", {}},
    {"ZorvVtinterp.Application", {}},
    {"ZorvOpdeck.Application", {}},
    {"zorvkeys.Application", {}},
    {"ZorvVzwebsetup.Application", {}},
};

// The key is emptied first so that no entry of an earlier, longer set survives: after Info0 to
// Info2, writing a single entry would otherwise leave Info1 and Info2 to be counted.
bool WriteKey(std::string_view maker, std::string_view progId, std::span<const ComponentInfo> entries) {
  const std::string key = MakeComponentKey(maker, progId);
  if (platform::com::FAILED(platform::com::replaceKeyEmpty(platform::registry::HKEY_CLASSES_ROOT, key)))
    return false;
  bool ok = true;
  // The write stands left of &&, so the remaining entries are still written after one has failed.
  for (size_t n = 0; n < entries.size(); ++n)
    ok = WriteComponentInfo(maker, progId, static_cast<int>(n), entries[n]) && ok;
  return ok;
}

}  // namespace

std::span<const ShippedComponent> ShippedComponents() { return kComponents; }

const ShippedComponent* FindShippedComponent(std::string_view progId) {
  for (const ShippedComponent& c : kComponents)
    if (platform::text::SameAsciiNoCase(c.progId, progId)) return &c;
  return nullptr;
}

bool WriteShippedComponentKeys(const ShippedComponent& c) {
  bool ok = WriteKey(kMaker, c.progId, c.entries);
  if (c.engineBrandCopy)
    ok = WriteKey(kEngineBrand, c.progId, c.brandEntries.empty() ? c.entries : c.brandEntries) && ok;
  return ok;
}

bool DeleteShippedComponentKeys(const ShippedComponent& c) {
  // The results are ignored because 0 also means that the key did not exist; opening the keys
  // afterwards decides the answer.
  DeleteComponentKey(kMaker, c.progId);
  if (c.engineBrandCopy) DeleteComponentKey(kEngineBrand, c.progId);
  auto gone = [&](std::string_view maker) {
    platform::registry::HKEY key = nullptr;
    if (platform::registry::RegOpenKeyEx(platform::registry::HKEY_CLASSES_ROOT,
                                         MakeComponentKey(maker, c.progId).c_str(), 0, 0,
                                         &key) != platform::registry::ERROR_SUCCESS)
      return true;
    platform::registry::RegCloseKey(key);
    return false;
  };
  return gone(kMaker) && gone(kEngineBrand);
}

}  // namespace shell
