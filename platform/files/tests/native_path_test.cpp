#include "platform/files/native_path.h"

#include <gtest/gtest.h>

namespace platform::files {
namespace {

TEST(NativePath, BackslashesBecomeSlashesAtCharacterBoundaries) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"C:\\dir\\a.sta", "C:/dir/a.sta"},           // drive prefix kept as part of the name
      {"/tmp/x\\a.sta", "/tmp/x/a.sta"},            // both separators accepted
      {"/tmp/\x95\x5C\\x", "/tmp/\xE8\xA1\xA8/x"},  // 表 (trail byte 0x5C) is not split
      {"rel/\x82\xA0.dic", "rel/\xE3\x81\x82.dic"},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto native = NativePath(c.in);
    ASSERT_TRUE(native.has_value()) << c.in;
    EXPECT_EQ(*native, c.out);
  }
  EXPECT_FALSE(NativePath("/tmp/bad\x82").has_value());  // no valid text, no file name
  EXPECT_FALSE(NativePath("/tmp/\x85\x40").has_value());
}

TEST(NativePath, OperatingSystemPathsComeBackAsCodePage932) {
  EXPECT_EQ(PathFromNative("/home/\xE8\xA1\xA8/a"), "/home/\x95\x5C/a");
  EXPECT_EQ(*NativePath(PathFromNative("/home/\xE8\xA1\xA8/a")), "/home/\xE8\xA1\xA8/a");
  EXPECT_EQ(PathFromNative("/h/\xC3\xA9"), "/h/?");  // no code page 932 form
}

}  // namespace
}  // namespace platform::files
