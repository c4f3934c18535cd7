// The panel's menus made from the entries, its saved position and each entry's help.
#include "shell/opdeck/panel_entries.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace shell::opdeck {
namespace {

// Makes entries with launch commands counted from kLaunchFirst, their texts in CP932 as in a real
// list. Entries(2) gives 10001 and 10002, followed by the hidden help entry unless withHelp is
// false.
ComponentList Entries(int visible, bool withHelp = true) {
  ComponentList list;
  for (int i = 0; i < visible; ++i) {
    auto e = std::make_unique<ComponentEntry>();
    e->progId = "P" + std::to_string(i);
    e->text = platform::text::Utf8ToCp932("項目" + std::to_string(i + 1));
    e->commandId = kLaunchFirst + i;
    list.push_back(std::move(e));
  }
  if (withHelp) AppendHelpEntry(list, "/nowhere/opdeck");
  return list;
}

TEST(PanelMenus, HelpItemsCoverEveryLaunchableEntry) {
  ComponentList list = Entries(2);
  std::vector<MenuLine> items = EntryHelpItems(list);
  // The separator, whose id is 0, plus one line for each of the two entries. Help ids run beside
  // the launch ids: 13001 belongs to 10001.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, 0);
  EXPECT_EQ(items[1].id, 13001);
  EXPECT_EQ(items[1].text, "項目1のヘルプ(&1)...");
  EXPECT_EQ(items[2].text, "項目2のヘルプ(&2)...");
  EXPECT_EQ(EntryOfHelp(list, 13002), list[1].get());
  EXPECT_EQ(EntryOfHelp(list, 13003), nullptr);  // the hidden help entry has no help item

  // As many help items as launch commands: the 33rd entry has its help too.
  ComponentList full = Entries(34);
  std::vector<MenuLine> all = EntryHelpItems(full);
  // One separator and 33 items: the 34th entry gets none, and 13034 finds nothing.
  EXPECT_EQ(all.size(), 1u + 33u);
  EXPECT_EQ(all.back().id, 13033);
  EXPECT_EQ(EntryOfHelp(full, 13033), full[32].get());
  EXPECT_EQ(EntryOfHelp(full, 13034), nullptr);
}

TEST(PanelMenus, TrayItemsFollowTheBarsOrderWithoutSeparatorsOrHiddenEntries) {
  ComponentList list = Entries(3);
  // The separator 0, the hidden help entry and 10099, which no entry has, drop out. The numbers
  // follow the place in the bar, so 10003, standing first, gets &1.
  std::vector<MenuLine> items = TrayLaunchItems(list, {10003, 0, 10001, kHelpButton, 10002, 10099});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, 10003);
  EXPECT_EQ(items[0].text, "項目3(&1)...");
  EXPECT_EQ(items[1].text, "項目1(&2)...");
  EXPECT_EQ(items[2].text, "項目2(&3)...");
}

TEST(PanelMenus, TheHelpEntryIsHiddenAndCarriesTheProgramWhenThePanelIsNotRegistered) {
  ComponentList list = Entries(0);
  ASSERT_EQ(list.size(), 1u);
  const ComponentEntry& help = *list[0];
  EXPECT_TRUE(help.hidden);
  EXPECT_EQ(help.commandId, kHelpButton);
  EXPECT_EQ(help.iconNo, 3);
  EXPECT_EQ(platform::text::Cp932ToUtf8(help.text), "ヘルプの表示");
  EXPECT_EQ(help.serverPath, "/nowhere/opdeck");
  EXPECT_TRUE(help.command.empty());
  EXPECT_EQ(FindEntry(list, kHelpButton), &help);
  EXPECT_EQ(FindEntry(list, 10001), nullptr);
}

TEST(PanelPosition, ReadWrittenAndKeptInsideTheWorkArea) {
  EXPECT_EQ(ParsePosition("0, 0"), (std::pair{0, 0}));
  EXPECT_EQ(ParsePosition("120, -4"), (std::pair{120, -4}));
  EXPECT_EQ(ParsePosition("12,34"), (std::pair{12, 34}));
  for (const char* bad : {"", "12", "12;34", "a, b", ", 3"})
    EXPECT_EQ(ParsePosition(bad), std::nullopt) << bad;
  EXPECT_EQ(FormatPosition(120, 45), "120, 45");
  // Left, top, width and height: x runs from 0 to 1023 and y from 24 to 767, which makes {1023,
  // 767} the last point inside. A point outside in either direction goes to the corner, not to the
  // nearest edge: {-50, 100} becomes {0, 24}, not {0, 100}.
  const Area work{0, 24, 1024, 744};
  struct Case {
    std::pair<int, int> saved, placed;
  } cases[] = {
      {{100, 100}, {100, 100}},   {{1800, 900}, {0, 24}},  // saved on a larger screen
      {{-50, 100}, {0, 24}},      {{100, 0}, {0, 24}},     // above the work area (under a top panel)
      {{1023, 767}, {1023, 767}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceInWorkArea(c.saved, work), c.placed) << c.saved.first;
}

TEST(PanelHelp, AnEntryWithoutHelpOpensTheHelpOnHelpAndAPathIsRefused) {
  ComponentEntry e;
  e.serverPath = "/usr/bin/vzpopup";
  EXPECT_TRUE(EntryHelp(e).helpOnHelp);
  // A help name holding a path gives an empty file with helpOnHelp false, which keeps a refusal
  // apart from an entry that has no help.
  e.help = "..\\..\\etc\\passwd";
  HelpTarget refused = EntryHelp(e);
  EXPECT_FALSE(refused.helpOnHelp);
  EXPECT_TRUE(refused.file.empty());
}

}  // namespace
}  // namespace shell::opdeck
