#include "shell/components/component_list.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/text/ascii.h"
#include "platform/ui/profile.h"
#include "shell/components/component_info.h"
#include "shell/components/component_key.h"

namespace shell {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = platform::text::AsciiLower(c);
  return out;
}

// What makes two entries the same: ProgID and Command without case, and Option.
using EntryKey = std::tuple<std::string, std::string, int>;
EntryKey KeyOf(std::string_view progId, std::string_view command, int option) {
  return {Lower(progId), Lower(command), option};
}

std::string EntrySection(std::string_view section, int n) {
  return std::string(section) + "\\" + std::to_string(n);
}

struct RegistryEntry {
  std::string progId;
  ComponentInfo info;
};

std::vector<RegistryEntry> RegistryEntries() {
  std::vector<RegistryEntry> entries;
  for (const std::string& progId : ComponentProgIds(kMaker)) {
    const int count = CountInfoKeys(kMaker, progId);
    for (int n = 0; n < count; ++n)
      if (std::optional<ComponentInfo> info = ReadComponentInfo(kMaker, progId, n))
        entries.push_back({progId, *info});
  }
  return entries;
}

}  // namespace

int BuildComponentList(ComponentList& list, const platform::ui::Profile& profile, std::string_view section,
                       int firstId) {
  int changes = 0;
  int nextId = firstId;

  // 1. The cached entries whose servers are still there, in the cached order.
  const int cached = profile.GetInt(section, "Num", 0);
  for (int n = 0; n < cached; ++n) {
    const std::string s = EntrySection(section, n);
    std::string progId = profile.GetString(s, "ProgID", "");
    if (progId.empty()) break;
    auto entry = std::make_unique<ComponentEntry>();
    if (!entry->Locate(progId, false)) {
      ++changes;
      continue;
    }
    entry->command = profile.GetString(s, "Command", "");
    entry->text = profile.GetString(s, "Text", "");
    entry->help = profile.GetString(s, "Help", "");
    entry->iconNo = profile.GetInt(s, "IconNo", 0);
    entry->order = profile.GetInt(s, "Order", 0);
    entry->sniffer = profile.GetInt(s, "Sniffer", 0);
    entry->option = profile.GetInt(s, "Option", 0);
    entry->commandId = nextId++;
    list.push_back(std::move(entry));
  }
  const bool hadCache = !list.empty();

  // 2. Cached entries the registry no longer has (or that the cache lists twice) go, each a
  // change. The rest stay, so that one component installed since the last start is one change,
  // not one for every entry as when the whole cache was dropped.
  const std::vector<RegistryEntry> registry = RegistryEntries();
  std::map<EntryKey, int> available;
  for (const RegistryEntry& r : registry) ++available[KeyOf(r.progId, r.info.command, r.info.option)];
  for (auto it = list.begin(); it != list.end();) {
    auto slot = available.find(KeyOf((*it)->progId, (*it)->command, (*it)->option));
    if (slot != available.end() && slot->second > 0) {
      --slot->second;
      ++it;
    } else {
      it = list.erase(it);
      ++changes;
    }
  }

  // 3. Every registered entry: one already listed takes over what may have changed, a new one is
  // inserted in its Order position.
  for (const RegistryEntry& r : registry) {
    const EntryKey key = KeyOf(r.progId, r.info.command, r.info.option);
    auto same = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<ComponentEntry>& e) {
      return KeyOf(e->progId, e->command, e->option) == key;
    });
    if (same != list.end()) {
      ComponentEntry& e = **same;
      e.text = r.info.text;
      e.help = r.info.help;
      e.iconNo = r.info.iconNo;
      e.sniffer = r.info.sniffer;
      if (e.order != r.info.order) {
        std::unique_ptr<ComponentEntry> moved = std::move(*same);
        list.erase(same);
        moved->order = r.info.order;
        InsertByOrder(list, std::move(moved));
        ++changes;
      }
      continue;
    }
    auto entry = std::make_unique<ComponentEntry>();
    if (!entry->Locate(r.progId, true)) continue;
    entry->command = r.info.command;
    entry->text = r.info.text;
    entry->help = r.info.help;
    entry->iconNo = r.info.iconNo;
    entry->order = r.info.order;
    entry->sniffer = r.info.sniffer;
    entry->option = r.info.option;
    entry->commandId = nextId++;
    InsertByOrder(list, std::move(entry));
    if (hadCache) ++changes;
  }

  // Entries dropped above left holes in the ids; the toolbar is reset after a change anyway, so
  // the ids are given again in list order and stay in the panel's range.
  if (changes > 0) {
    int id = firstId;
    for (auto& e : list) e->commandId = id++;
  }
  return changes;
}

void SaveComponentList(const ComponentList& list, platform::ui::Profile& profile, std::string_view section) {
  int n = 0;
  for (const auto& e : list) {
    if (!e->found || e->hidden) continue;
    const std::string s = EntrySection(section, n);
    profile.WriteString(s, "ProgID", e->progId);
    profile.WriteString(s, "Command", e->command);
    profile.WriteString(s, "Text", e->text);
    profile.WriteString(s, "Help", e->help);
    profile.WriteInt(s, "IconNo", e->iconNo);
    profile.WriteInt(s, "Order", e->order);
    profile.WriteInt(s, "Sniffer", e->sniffer);
    profile.WriteInt(s, "Option", e->option);
    profile.WriteInt(s, "CommandID", e->commandId);
    ++n;
  }
  profile.WriteInt(section, "Num", n);
}

}  // namespace shell
