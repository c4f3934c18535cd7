// Component keys: their removal with everything below them, and the Info entries' values as the
// readers take them.
#include "shell/components/component_key.h"

#include <gtest/gtest.h>

#include "platform/com/testing/inproc_server_test_steps.h"
#include "shell/components/shipped_components.h"
#include "shell/components/tests/component_fixture.h"

namespace shell {
namespace {

using platform::com::testing::classesKeyExists;
using testing::ComponentsTest;
namespace reg = platform::registry;

using ComponentKeys = ComponentsTest;

TEST_F(ComponentKeys, DeletingAKeyTakesItsInfoEntriesWithTheirValuesAndSubkeys) {
  const std::string key = MakeComponentKey(kMaker, "ZorvTest.Application");
  EXPECT_EQ(key, "Software\\Quorel\\Component\\ZorvTest.Application");
  // Three entries, so that the deletion has several subkeys with values to clear, not just one.
  for (int n = 0; n < 3; ++n)
    ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvTest.Application", n, {"c", 1, "t", "h", 0, 0, 0}));
  reg::HKEY deep = nullptr;
  // Two more levels below Info1 show that the deletion goes all the way down and not only through
  // the Info entries.
  ASSERT_EQ(
      reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, (key + "\\Info1\\More\\Deeper").c_str(), &deep, nullptr),
      reg::ERROR_SUCCESS);
  reg::RegSetString(deep, "Value", "x");
  reg::RegCloseKey(deep);
  // The neighbour lies under the same root key, so a deletion that reached too far would take it
  // along.
  ASSERT_TRUE(WriteComponentInfo(kMaker, "ZorvOther.Application", 0, {}));

  EXPECT_EQ(DeleteComponentKey(kMaker, "ZorvTest.Application"), 1);
  EXPECT_FALSE(classesKeyExists(key));
  EXPECT_TRUE(classesKeyExists(MakeComponentKey(kMaker, "ZorvOther.Application"))) << "a neighbour stays";
  // The second call tells the two results apart: 1 for a key that was deleted, 0 for one that is
  // no longer there.
  EXPECT_EQ(DeleteComponentKey(kMaker, "ZorvTest.Application"), 0) << "nothing left to delete";
  EXPECT_EQ(DeleteRegistryTree("Software\\Quorel\\Component\\Nothing"), 0);
}

TEST_F(ComponentKeys, NumbersCountByTheirLowestByteAndMissingValuesTakeTheirDefaults) {
  const std::string key = MakeComponentKey(kMaker, "ZorvTest.Application") + "\\Info0";
  reg::HKEY k = nullptr;
  // The values are written directly, since WriteComponentInfo would write nearly every value and
  // this test needs some to be missing.
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, key.c_str(), &k, nullptr), reg::ERROR_SUCCESS);
  // 200 is 0xC8, and as a signed byte 200 - 256 = -56. Order keeps that result, while IconNo,
  // given the same byte below, turns it into 0.
  reg::RegSetDword(k, "Order", 200);           // -56
  reg::RegSetDword(k, "Option", 0x1234'5605);  // 5
  reg::RegSetDword(k, "IconNo", 0xC8);         // -56: no icon position, so 0
  reg::RegSetDword(k, "Sniffer", 0x101);       // 1
  reg::RegSetString(k, "Text", "名前");
  reg::RegCloseKey(k);
  std::optional<ComponentInfo> info = ReadComponentInfo(kMaker, "ZorvTest.Application", 0);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->order, -56);
  EXPECT_EQ(info->option, 5);
  EXPECT_EQ(info->iconNo, 0);
  EXPECT_EQ(info->sniffer, 1);
  EXPECT_EQ(info->text, "名前");
  // Command and Help were never written, so these two checks cover the defaults.
  EXPECT_EQ(info->command, "");
  EXPECT_EQ(info->help, "");

  // A key without values is an entry of defaults; the numbering stops at the first gap.
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT,
                                (MakeComponentKey(kMaker, "ZorvTest.Application") + "\\Info1").c_str(), &k,
                                nullptr),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(k);
  // Info2 is left out on purpose: the count must stop there and give 2, although Info3 exists.
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT,
                                (MakeComponentKey(kMaker, "ZorvTest.Application") + "\\Info3").c_str(), &k,
                                nullptr),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(k);
  EXPECT_EQ(ReadComponentInfo(kMaker, "ZorvTest.Application", 1), ComponentInfo{});
  EXPECT_EQ(CountInfoKeys(kMaker, "ZorvTest.Application"), 2);
  EXPECT_FALSE(ReadComponentInfo(kMaker, "ZorvTest.Application", 2));
}

TEST_F(ComponentKeys, ShippedKeysAreWrittenUnderBothMakersAndRemovedFromBoth) {
  // The lower-case spelling exercises the comparison without case; from here on the test uses
  // web->progId, the table's own spelling.
  const ShippedComponent* web = FindShippedComponent("zorvvzwebctl.application");
  ASSERT_TRUE(web);
  ASSERT_TRUE(WriteShippedComponentKeys(*web));
  EXPECT_EQ(CountInfoKeys(kMaker, web->progId), 2);
  EXPECT_EQ(ReadComponentInfo(kMaker, web->progId, 1)->command, "e2j|");
  // Info0 has icon 0 under kMaker and 2 under the engine brand, so a 2 proves that brandEntries
  // were written and not a copy of entries.
  EXPECT_EQ(ReadComponentInfo(kEngineBrand, web->progId, 0)->iconNo, 2);
  EXPECT_EQ(ReadComponentInfo(kEngineBrand, web->progId, 1)->text, "Svzwebctl");
  EXPECT_TRUE(DeleteShippedComponentKeys(*web));
  // WriteShippedComponentKeys made two keys for this row, so the copy under the second maker is
  // looked for separately.
  EXPECT_FALSE(classesKeyExists(MakeComponentKey(kEngineBrand, web->progId)));

  // This row has the brand copy but no entries of either kind, so both keys are created empty.
  const ShippedComponent* grab = FindShippedComponent("zorvgrab.Version");
  ASSERT_TRUE(grab);
  ASSERT_TRUE(WriteShippedComponentKeys(*grab));
  EXPECT_TRUE(classesKeyExists(MakeComponentKey(kEngineBrand, "zorvgrab.Version")));
  // The key exists and yet counts 0 entries, and the panel's list is built from entries, not from
  // keys.
  EXPECT_EQ(CountInfoKeys(kMaker, "zorvgrab.Version"), 0) << "the panel never lists the grabber";
  EXPECT_FALSE(FindShippedComponent("Nobody.Application"));
}

}  // namespace
}  // namespace shell
