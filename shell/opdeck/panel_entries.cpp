#include "shell/opdeck/panel_entries.h"

#include <charconv>
#include <cstdio>

#include "platform/text/cp932.h"
#include "shell/components/help_file.h"

namespace shell::opdeck {

void AppendHelpEntry(ComponentList& list, const std::string& ownProgram) {
  auto help = std::make_unique<ComponentEntry>();
  if (!help->Locate(kPanelProgId)) {
    help->progId = kPanelProgId;
    help->serverPath = ownProgram;
    help->found = true;
    help->status = kServerFound;
  }
  help->text = platform::text::Utf8ToCp932("ヘルプの表示");
  help->iconNo = 3;
  help->commandId = kHelpButton;
  help->hidden = true;
  list.push_back(std::move(help));
}

ComponentEntry* FindEntry(const ComponentList& list, int commandId) {
  for (const auto& e : list)
    if (e->commandId == commandId) return e.get();
  return nullptr;
}

std::vector<MenuLine> EntryHelpItems(const ComponentList& list) {
  std::vector<MenuLine> items{{0, {}}};
  int n = 0;
  for (const auto& e : list) {
    if (e->hidden) continue;
    if (kEntryHelpFirst + n > kEntryHelpLast) break;
    char number[16];
    std::snprintf(number, sizeof number, "%d", n + 1);
    items.push_back(
        {kEntryHelpFirst + n, platform::text::Cp932ToUtf8(e->text) + "のヘルプ(&" + number + ")..."});
    ++n;
  }
  return items;
}

ComponentEntry* EntryOfHelp(const ComponentList& list, int id) {
  int n = id - kEntryHelpFirst;
  if (n < 0 || id > kEntryHelpLast) return nullptr;
  for (const auto& e : list) {
    if (e->hidden) continue;
    if (n-- == 0) return e.get();
  }
  return nullptr;
}

std::vector<MenuLine> TrayLaunchItems(const ComponentList& list, const std::vector<int>& row) {
  std::vector<MenuLine> items;
  int n = 1;
  for (int id : row) {
    const ComponentEntry* e = id ? FindEntry(list, id) : nullptr;
    if (!e || e->hidden) continue;
    items.push_back({id, platform::text::Cp932ToUtf8(e->text) + "(&" + std::to_string(n++) + ")..."});
  }
  return items;
}

std::optional<std::pair<int, int>> ParsePosition(std::string_view text) {
  auto number = [&](int& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
  };
  std::pair<int, int> p;
  if (!number(p.first) || text.empty() || text.front() != ',') return std::nullopt;
  text.remove_prefix(1);
  if (!number(p.second)) return std::nullopt;
  return p;
}

std::string FormatPosition(int left, int top) { return std::to_string(left) + ", " + std::to_string(top); }

std::pair<int, int> PlaceInWorkArea(std::pair<int, int> position, const Area& work) {
  const bool inside = position.first >= work.left && position.first < work.left + work.width &&
                      position.second >= work.top && position.second < work.top + work.height;
  return inside ? position : std::pair{work.left, work.top};
}

HelpTarget EntryHelp(const ComponentEntry& entry) {
  if (entry.help.empty()) return {{}, true};
  return {HelpFileOf(entry.serverPath, entry.help), false};
}

}  // namespace shell::opdeck
