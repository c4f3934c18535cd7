// The proxy's settings in the current user's registry: defaults, type checks, the values the
// listener reads.
#include "webproxy/prefs/pref_file.h"

#include <gtest/gtest.h>

#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "webproxy/prefs/proxy_limits.h"

namespace webgate {
namespace {

constexpr const char* kKey = "Software\\Quorel\\vzwebgate\\Proxy Server Preferences";

struct PrefFileTest : ::testing::Test {
  void SetUp() override {
    (void)platform::registry::testing::programTestHome();
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
  }
  void SetRaw(const char* name, reg::DWORD type, const void* data, reg::DWORD size) {
    reg::HKEY key = nullptr;
    ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kKey, &key, nullptr), reg::ERROR_SUCCESS);
    reg::RegSetValueEx(key, name, type, static_cast<const reg::BYTE*>(data), size);
    reg::RegCloseKey(key);
  }
};

TEST_F(PrefFileTest, AbsentKeyIsMadeAndEveryDefaultApplies) {
  uint32_t initial = CharacterCode("E");
  EXPECT_FALSE(RARuzad2MainPrefFile().GetDWORD(pref::kInitialPageTranslation, initial));
  EXPECT_EQ(initial, 0x45u);
  reg::HKEY key = nullptr;
  EXPECT_EQ(reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kKey, 0, 0, &key), reg::ERROR_SUCCESS);
  reg::RegCloseKey(key);
  EXPECT_EQ(ReadProxyPort(), 8080u);
  ProxyLimits limits = ReadProxyLimits();
  EXPECT_EQ(limits.maxConnections, ProxyLimits().maxConnections);
  EXPECT_FALSE(limits.localOriginsOnly);
  EXPECT_EQ(CharacterCode("LAST"), 0x4C415354u);
  EXPECT_EQ(CharacterCode("IE"), 0x4945u);
}

TEST_F(PrefFileTest, ValuesOfTheWrongTypeCountAsMissing) {
  SetRaw(pref::kInitialPageTranslation, reg::REG_SZ, "J", 2);
  uint32_t initial = CharacterCode("E");
  EXPECT_FALSE(RARuzad2MainPrefFile().GetDWORD(pref::kInitialPageTranslation, initial));
  EXPECT_EQ(initial, CharacterCode("E"));
  uint32_t zero = 0;
  SetRaw(pref::kOuterProxyPort, reg::REG_DWORD, &zero, 4);
  uint32_t port = 8080;
  EXPECT_TRUE(RARuzad2MainPrefFile().GetDWORD(pref::kOuterProxyPort, port));
  EXPECT_EQ(port, 0u);
  SetRaw("Empty", reg::REG_BINARY, "", 0);
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(RARuzad2MainPrefFile().GetBinary("Empty", bytes));
  SetRaw("Image", reg::REG_BINARY, "\x01\x00\x02", 3);
  EXPECT_TRUE(RARuzad2MainPrefFile().GetBinary("Image", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 2}));
  SetRaw(pref::kOuterProxyName, reg::REG_SZ, "proxy\0junk", 11);
  std::string name = "unchanged";
  EXPECT_TRUE(RARuzad2MainPrefFile().GetString(pref::kOuterProxyName, name));
  EXPECT_EQ(name, "proxy");
  std::string kept = "kept";
  EXPECT_FALSE(RARuzad2MainPrefFile().GetString(pref::kOuterProxyPort, kept));
  EXPECT_EQ(kept, "kept");
}

TEST_F(PrefFileTest, WritesAndTheLimitsTheListenerReads) {
  RARuzad2MainPrefFile().SetDWORD(pref::kProxyBasedTranslationPort, 18123);
  RARuzad2MainPrefFile().SetDWORD(pref::kRequestHeadTimeout, 250);
  RARuzad2MainPrefFile().SetDWORD(pref::kMaxConnections, 0);  // 0 is no limit to keep: the default
  RARuzad2MainPrefFile().SetDWORD(pref::kLocalOriginsOnly, 1);
  RARuzad2MainPrefFile().SetString(pref::kOuterProxyExclude, "a b");
  EXPECT_EQ(ReadProxyPort(), 18123u);
  ProxyLimits limits = ReadProxyLimits();
  EXPECT_EQ(limits.requestHeadTimeoutMs, 250u);
  EXPECT_EQ(limits.maxConnections, ProxyLimits().maxConnections);
  EXPECT_TRUE(limits.localOriginsOnly);
  std::string exclude;
  EXPECT_TRUE(RARuzad2MainPrefFile().GetString(pref::kOuterProxyExclude, exclude));
  EXPECT_EQ(exclude, "a b");
}

}  // namespace
}  // namespace webgate
