// The operation panel's list of entries, built from the component keys and its cache.
#include "shell/components/component_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/profile.h"
#include "shell/components/tests/component_fixture.h"

namespace shell {
namespace {

using testing::ComponentsTest;
namespace reg = platform::registry;

class ComponentLists : public ComponentsTest {
 protected:
  // Builds the list as the panel does at its start, saves it as the panel does at its end, and
  // answers the changes.
  int Start() {
    list_.clear();
    int changes = BuildComponentList(list_, profile_, kComponentInfoSection, kPanelFirstCommandId);
    SaveComponentList(list_, profile_, kComponentInfoSection);
    return changes;
  }
  // "ProgID Command Order id", entry by entry.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const auto& e : list_)
      shown.push_back(e->progId + " " + e->command + " " + std::to_string(e->order) + " " +
                      std::to_string(e->commandId));
    return shown;
  }
  void CheckIdsDense() const {
    std::vector<int> ids;
    for (const auto& e : list_) ids.push_back(e->commandId);
    std::sort(ids.begin(), ids.end());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], kPanelFirstCommandId + static_cast<int>(i));
  }

  platform::ui::Profile profile_{"opdeck"};
  ComponentList list_;
};

TEST_F(ComponentLists, FirstStartListsEveryEntryInOrderWithoutChanges) {
  Install("ZorvVzdesk.Application", {{"", 2, "英日エディタ", "vzdesk.hlp", 20, 0, 1}});
  Install("ZorvVzwebctl.Application", {{"ej|", 0, "web", "", 1}, {"e2j|", 1, "web", "", 2}});
  Install("ZorvVzpopup.Application", {{"", 3, "pop", "", 25, 7, 1}});
  Install("ZorvQuiet.Version", {});

  // Ids in the order the keys enumerate (by name), places by Order.
  EXPECT_EQ(Start(), 0) << "no cache: nothing to compare with";
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "ZorvVzwebctl.Application ej| 1 10003", "ZorvVzwebctl.Application e2j| 2 10004",
                         "ZorvVzdesk.Application  20 10001", "ZorvVzpopup.Application  25 10002"}));
  const ComponentEntry& pop = *list_[3];
  EXPECT_EQ(pop.iconNo, 3);
  EXPECT_EQ(pop.option, 7);
  EXPECT_EQ(pop.sniffer, 1);
  EXPECT_TRUE(pop.isNew);

  // The cache holds them in list order; the next start finds the same list and nothing new.
  EXPECT_EQ(profile_.GetInt(kComponentInfoSection, "Num", 0), 4);
  EXPECT_EQ(profile_.GetString("ComponentInfo\\0", "Command", "?"), "ej|");
  EXPECT_EQ(profile_.GetInt("ComponentInfo\\3", "CommandID", 0), 10002);
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "ZorvVzwebctl.Application ej| 1 10001", "ZorvVzwebctl.Application e2j| 2 10002",
                         "ZorvVzdesk.Application  20 10003", "ZorvVzpopup.Application  25 10004"}));
  EXPECT_FALSE(list_[0]->isNew) << "from the cache";
}

TEST_F(ComponentLists, InstallingAndUninstallingIsOneChangeEach) {
  Install("ZorvVzdesk.Application", {{"", 2, "desk", "", 20}});
  Install("ZorvTzdesk.Application", {{"", 2, "tzdesk", "", 30}});
  ASSERT_EQ(Start(), 0);

  Install("ZorvVzpopup.Application", {{"", 3, "pop", "", 25}});
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"ZorvVzdesk.Application  20 10001", "ZorvVzpopup.Application  25 10002",
                                      "ZorvTzdesk.Application  30 10003"}));
  EXPECT_EQ(Start(), 0);

  // The server file goes: the entry goes at the next start.
  std::filesystem::remove(folder_ + "/ZorvVzpopup.Application.bin");
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ZorvVzdesk.Application  20 10001",
                                               "ZorvTzdesk.Application  30 10002"}));
  // The component key goes while the server stays: the cached entry goes too.
  ASSERT_EQ(DeleteComponentKey(kMaker, "ZorvTzdesk.Application"), 1);
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ZorvVzdesk.Application  20 10001"}));
}

TEST_F(ComponentLists, OrderTextAndCommandChangesAsTheRegistryMakesThem) {
  Install("ZorvVzwebctl.Application", {{"ej|", 0, "web", "", 1}, {"e2j|", 1, "web", "", 2}});
  Install("ZorvVzdesk.Application", {{"", 2, "desk", "", 20}});
  ASSERT_EQ(Start(), 0);
  ASSERT_EQ(list_.size(), 2u + 1u) << "two entries that differ only in Command are two";

  // A new label is taken over without a change.
  ASSERT_TRUE(
      WriteComponentInfo(kMaker, "ZorvVzdesk.Application", 0, {"", 5, "エディタ", "new.hlp", 20, 0, 1}));
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(list_[2]->text, "エディタ");
  EXPECT_EQ(list_[2]->help, "new.hlp");
  EXPECT_EQ(list_[2]->iconNo, 5);
  EXPECT_EQ(list_[2]->sniffer, 1);

  // An Order of 200 reads as -56 and sorts first: one change.
  reg::HKEY k = nullptr;
  ASSERT_EQ(reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT,
                              "Software\\Quorel\\Component\\ZorvVzdesk.Application\\Info0", 0, 0, &k),
            reg::ERROR_SUCCESS);
  reg::RegSetDword(k, "Order", 200);
  reg::RegCloseKey(k);
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Shown()[0], "ZorvVzdesk.Application  -56 10001");
  CheckIdsDense();

  // A changed Command is another entry: the old one goes, the new one comes.
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvVzwebctl.Application", 1, {"e2j2|", 1, "web", "", 2}));
  EXPECT_EQ(Start(), 2);
  EXPECT_EQ(Shown()[2], "ZorvVzwebctl.Application e2j2| 2 10003");
}

TEST_F(ComponentLists, AfterAnInstallManyEntriesKeepTheirIdsInThePanelsRange) {
  for (int i = 0; i < 20; ++i)
    Install("ZorvMany" + std::to_string(i) + ".Application", {{"", 0, "m", "", 10 + i}});
  ASSERT_EQ(Start(), 0);
  Install("ZorvLate.Application", {{"", 0, "late", "", 15}});
  EXPECT_EQ(Start(), 1);
  ASSERT_EQ(list_.size(), 21u);
  EXPECT_EQ(list_[6]->progId, "ZorvLate.Application") << "after the entries of Order up to 15";
  CheckIdsDense();
  for (const auto& e : list_) EXPECT_LE(e->commandId, kPanelFirstCommandId + 20);
}

TEST_F(ComponentLists, ADamagedCacheLosesOnlyWhatTheRegistryLacks) {
  Install("ZorvVzdesk.Application", {{"", 2, "desk", "", 20}});
  ASSERT_EQ(Start(), 0);
  // The cache names the entry twice and one whose ProgID is empty ends the list.
  profile_.WriteInt(kComponentInfoSection, "Num", 3);
  profile_.WriteString("ComponentInfo\\1", "ProgID", "ZorvVzdesk.Application");
  profile_.WriteString("ComponentInfo\\2", "ProgID", "");
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"ZorvVzdesk.Application  20 10001"}));

  // Hidden and not-found entries are not cached.
  list_[0]->hidden = true;
  SaveComponentList(list_, profile_, kComponentInfoSection);
  EXPECT_EQ(profile_.GetInt(kComponentInfoSection, "Num", -1), 0);
}

TEST_F(ComponentLists, InsertByOrderKeepsEqualOrdersInInsertionOrder) {
  ComponentList list;
  for (int order : {5, 3, 5, 1, 3}) {
    auto e = std::make_unique<ComponentEntry>();
    e->order = order;
    e->text = std::to_string(list.size());
    InsertByOrder(list, std::move(e));
  }
  std::string seen;
  for (const auto& e : list) seen += std::to_string(e->order) + e->text + " ";
  EXPECT_EQ(seen, "13 31 34 50 52 ");
  ClearComponentList(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace shell
