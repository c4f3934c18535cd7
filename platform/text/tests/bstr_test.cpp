/*
 * Checks the string functions and the Bstr wrapper: null against empty, the memory layout, odd
 * byte counts, conversions and ownership. Raw strings made here are either freed with
 * SysFreeString or handed to a Bstr by Attach, never both.
 */
#include "platform/text/bstr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform::text {
namespace {

TEST(Bstr, NullIsDistinctFromEmpty) {
  Bstr null;
  Bstr empty(u"");
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(null.IsEmpty());
  EXPECT_TRUE(empty.IsEmpty());
  // Both views are empty, so only the IsNull comparison in operator== tells them apart.
  EXPECT_NE(null, empty);
  EXPECT_EQ(null, Bstr::Null());
  EXPECT_EQ(empty, Bstr(u""));
  // Copies keep null-ness.
  Bstr null_copy = null;
  Bstr empty_copy = empty;
  EXPECT_TRUE(null_copy.IsNull());
  EXPECT_FALSE(empty_copy.IsNull());
  EXPECT_NE(empty_copy.Get(), nullptr);
  EXPECT_EQ(empty_copy.Get()[0], u'\0');
}

TEST(Bstr, LayoutIsLengthPrefixedAndTerminated) {
  // The explicit 3 is needed: without it the literal would end at its embedded NUL and give just
  // "a".
  const std::u16string text(u"a\0b", 3);
  BSTR s = SysAllocStringLen(text.data(), 3);
  std::uint32_t prefix;
  std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
  // The prefix counts bytes without the terminator: 3 units of 2 bytes make 6.
  EXPECT_EQ(prefix, 6u);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(SysStringByteLen(s), 6u);
  EXPECT_EQ(s[1], u'\0');
  EXPECT_EQ(s[2], u'b');
  EXPECT_EQ(s[3], u'\0');  // terminating unit beyond the length
  // From here owned frees the block; a SysFreeString(s) as well would free it twice.
  Bstr owned = Bstr::Attach(s);
  EXPECT_EQ(owned.View(), text);  // the embedded NUL is kept
  Bstr copy = owned;
  EXPECT_EQ(copy.View(), text);
  EXPECT_NE(copy.Get(), owned.Get());
}

TEST(Bstr, OddByteLengthsSurvive) {
  BSTR s = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(s), 3u);
  // 3 / 2 rounds down to 1, although all 3 bytes are stored.
  EXPECT_EQ(SysStringLen(s), 1u);
  EXPECT_EQ(std::memcmp(s, "abc", 3), 0);
  // Byte 3 is the padding that fills up the last unit.
  EXPECT_EQ(reinterpret_cast<const char*>(s)[3], '\0');
  Bstr owned = Bstr::Attach(s);
  Bstr copy = owned;
  // A copy made by units would have kept only 2 bytes.
  EXPECT_EQ(SysStringByteLen(copy.Get()), 3u);
}

TEST(Bstr, FreeFunctionsHandleNull) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  BSTR z = SysAllocStringLen(nullptr, 4);  // zero-filled room for an out-parameter
  EXPECT_EQ(SysStringLen(z), 4u);
  EXPECT_EQ(z[0], u'\0');
  // Takes 2 of the 3 units and frees the zero-filled string that z held.
  EXPECT_TRUE(SysReAllocStringLen(&z, u"xyz", 2));
  EXPECT_EQ(std::u16string_view(z, SysStringLen(z)), u"xy");
  SysFreeString(z);
  BSTR n = nullptr;
  // A null string in the slot is fine, whereas a null slot, as in the last check, gives false.
  EXPECT_TRUE(SysReAllocStringLen(&n, u"q", 1));
  EXPECT_EQ(SysStringLen(n), 1u);
  SysFreeString(n);
  EXPECT_FALSE(SysReAllocStringLen(nullptr, u"q", 1));
}

TEST(Bstr, ConvertsFromAndToCodePage932) {
  Bstr b = Bstr::FromCp932("\x93\xFA\x96\x7B\x81\x60");
  EXPECT_EQ(b.View(), u"\u65E5\u672C\uFF5E");
  EXPECT_EQ(b.ToCp932(), "\x93\xFA\x96\x7B\x81\x60");
  EXPECT_EQ(b.ToUtf8(), "\xE6\x97\xA5\xE6\x9C\xAC\xEF\xBD\x9E");
  EXPECT_EQ(Bstr::FromUtf8("\xE6\x97\xA5").View(), u"\u65E5");
  EXPECT_FALSE(Bstr::FromCp932("").IsNull());  // converting text always gives a string
  // The null string has an empty view, so it converts to empty text.
  EXPECT_EQ(Bstr().ToCp932(), "");
}

TEST(Bstr, MoveDetachReceive) {
  Bstr a(u"hello");
  const OLECHAR* raw = a.Get();
  Bstr b = std::move(a);
  // The same address shows that the move passed on the allocation instead of copying it.
  EXPECT_EQ(b.Get(), raw);
  EXPECT_TRUE(a.IsNull());  // NOLINT: moved-from is the null string by contract
  a = b;                    // copy-assign into a moved-from object
  EXPECT_EQ(a, b);
  a = a;  // self-assignment keeps the string
  EXPECT_EQ(a.View(), u"hello");
  BSTR detached = b.Detach();
  EXPECT_TRUE(b.IsNull());
  // After Detach the destructor of b has nothing to free, so the test must do it.
  SysFreeString(detached);
  // Receive frees "old" before the slot is filled, and out then owns the new string.
  Bstr out(u"old");
  *out.Receive() = SysAllocString(u"new");
  EXPECT_EQ(out.View(), u"new");
}

}  // namespace
}  // namespace platform::text
