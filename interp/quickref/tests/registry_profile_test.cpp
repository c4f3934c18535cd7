/*
 * Writes settings through the profile and reads them back in two ways: through the same object,
 * then with registry calls on the key itself. The first shows that values and defaults come back
 * intact, the second fixes the key path and the stored bytes.
 */
#include "interp/quickref/registry_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"

namespace quickref {
namespace {

namespace reg = platform::registry;

class RegistryProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { reg::testing::programTestHome(); }
};

TEST_F(RegistryProfileTest, ValuesLiveUnderTheProgramTitleInCodePage932) {
  RegistryProfile profile("ワールド早見表");
  // These reads come before the writes, so they find no value and return the default passed in.
  EXPECT_EQ(profile.GetInt("Main Options", "Dialog Page", 7), 7);
  EXPECT_EQ(profile.GetString("Currency Options", "USA Rate", "115.0"), "115.0");
  profile.WriteInt("Main Options", "Dialog Page", 2);
  profile.WriteInt("Main Options", "Dialog Left", -40);
  profile.WriteString("Currency Options", "User Defined Country", "韓国");
  EXPECT_EQ(profile.GetInt("Main Options", "Dialog Page", 7), 2);
  EXPECT_EQ(profile.GetInt("Main Options", "Dialog Left", 0), -40);
  EXPECT_EQ(profile.GetString("Currency Options", "User Defined Country", ""), "韓国");
  // A text where an integer is asked for reads as the default.
  EXPECT_EQ(profile.GetInt("Currency Options", "User Defined Country", 5), 5);

  // What other programs of the suite see: REG_DWORD and a code page 932 REG_SZ.
  reg::HKEY key = nullptr;
  // The path spells the constructor's title in code page 932 bytes. Its last byte, 0x5c, equals a
  // backslash but is the second half of a character, not a separator.
  ASSERT_EQ(reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER,
                              "Software\\Quorel\\\x83\x8f\x81\x5b\x83\x8b\x83\x68\x91\x81\x8c\xa9\x95\x5c", 0,
                              0, &key),
            reg::ERROR_SUCCESS);
  reg::HKEY section = nullptr;
  ASSERT_EQ(reg::RegOpenKeyEx(key, "Currency Options", 0, 0, &section), reg::ERROR_SUCCESS);
  std::string raw;
  EXPECT_EQ(reg::RegGetString(section, "User Defined Country", &raw), reg::ERROR_SUCCESS);
  EXPECT_EQ(raw, "\x8a\xd8\x8d\x91");
  reg::RegCloseKey(section);
  reg::RegCloseKey(key);
}

}  // namespace
}  // namespace quickref
