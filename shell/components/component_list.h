// The list of launchable entries the operation panel shows: every Info entry of every
// installed component, in Order, merged with the panel's cache in its profile so that a
// change since the last start can be told (the panel then resets its toolbar).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/components/component_server.h"

namespace platform::ui {
class Profile;
}

namespace shell {

// The panel's section and its launch commands: entry k (0-based, in list order once the list
// changed) gets kPanelFirstCommandId + k.
inline constexpr char kComponentInfoSection[] = "ComponentInfo";
inline constexpr int kPanelFirstCommandId = 10001;

class ComponentEntry : public ComponentServer {
 public:
  int iconNo = 0;
  std::string command;
  std::string text;
  std::string help;
  int commandId = 0;  // the panel's command number of the entry
  int sniffer = 0;
  int option = 0;
};

using ComponentList = std::vector<std::unique_ptr<ComponentEntry>>;

// Inserts before the first entry whose Order is greater (appends when there is none), so that
// entries of equal Order keep the order of insertion. Answers the entry's index.
template <class Entry>
int InsertByOrder(std::vector<std::unique_ptr<Entry>>& list, std::unique_ptr<Entry> entry) {
  size_t i = 0;
  while (i < list.size() && list[i]->order <= entry->order) ++i;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::move(entry));
  return static_cast<int>(i);
}

// Deletes every entry and empties the list.
template <class Entry>
void ClearComponentList(std::vector<std::unique_ptr<Entry>>& list) {
  list.clear();
}

// Builds the list (which the caller has emptied) from the cache under `section` of the profile
// and the component keys, and answers the number of changes since the cache was written, one
// for each: cached entry whose server is gone, cached entry the registry no longer has, entry
// new in the registry (unless no cached entry was left), entry whose Order changed. A new Text,
// Help, IconNo or Sniffer is taken over without counting. Command ids run from `firstId`, one
// for each entry; after a change they are given afresh in list order, so they stay within
// firstId .. firstId + size - 1.
int BuildComponentList(ComponentList& list, const platform::ui::Profile& profile, std::string_view section,
                       int firstId);

// Writes every entry that is found and not hidden, in list order, as the cache under `section`.
void SaveComponentList(const ComponentList& list, platform::ui::Profile& profile, std::string_view section);

}  // namespace shell
