// BSTR-bearing values, VARIANT conversion, SAFEARRAY ownership, GUID text and error info.
#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <utility>

#include "platform/com/error_info.h"
#include "platform/com/guid.h"
#include "platform/com/safearray.h"
#include "platform/com/variant.h"

using namespace platform::com;

namespace {

// Null and empty BSTRs often count as equal, so null gets a text of its own here to keep them
// apart in failures and comparisons.
std::u16string text(BSTR s) { return s ? std::u16string(s, SysStringLen(s)) : u"<null>"; }

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
  // Lower-case digits are parsed at compile time, while str() gives upper case.
  constexpr GUID g = guid("{63e4e4d1-b19d-11d1-a563-006097780f96}");
  EXPECT_EQ(g.data1, 0x63E4E4D1u);
  EXPECT_EQ(g.data4[7], 0x96);
  EXPECT_EQ(g.str(), "{63E4E4D1-B19D-11D1-A563-006097780F96}");
  // The braces may be left out when parsing.
  EXPECT_EQ(GUID::parse("63E4E4D1-B19D-11D1-A563-006097780F96"), g);
  // In order: no text, one digit short, a wrong separator, a digit that is not hexadecimal, and
  // parentheses in place of braces.
  for (const char* bad :
       {"", "{63E4E4D1-B19D-11D1-A563-006097780F9}", "{63E4E4D1_B19D-11D1-A563-006097780F96}",
        "{63E4E4D1-B19D-11D1-A563-006097780F9G}", "(63E4E4D1-B19D-11D1-A563-006097780F96)"})
    EXPECT_FALSE(GUID::parse(bad)) << bad;
}

struct ToText {
  Variant in;
  std::u16string expected;
};

TEST(VariantChangeType, NumbersAndEmptyBecomeText) {
  std::vector<ToText> cases;
  cases.push_back({Variant(), u""});
  cases.push_back({Variant::fromI4(-5), u"-5"});
  // An unsigned value must not pass through a signed type, which would give "-1".
  cases.push_back({Variant::fromUI4(0xFFFFFFFFu), u"4294967295"});
  cases.push_back({Variant::fromR4(0.5f), u"0.5"});
  // VARIANT_TRUE is -1, so the text is that number and not a word.
  cases.push_back({Variant::fromBool(true), u"-1"});
  cases.push_back({Variant::fromString(u"kept"), u"kept"});
  for (auto& c : cases) {
    Variant out;
    ASSERT_EQ(VariantChangeType(&out, &c.in, 0, VT_BSTR), S_OK);
    ASSERT_EQ(out.vt, VT_BSTR);
    EXPECT_EQ(text(out.bstrVal), c.expected);
  }
}

TEST(VariantChangeType, FailuresLeaveBothSidesUntouched) {
  struct Case {
    Variant in;
    VARTYPE to;
    HRESULT expected;
  };
  std::vector<Case> cases;
  cases.push_back({Variant::fromError(E_FAIL), VT_BSTR, DISP_E_TYPEMISMATCH});
  cases.push_back({Variant::fromString(u"abc"), VT_I4, DISP_E_TYPEMISMATCH});
  // Trailing characters make the whole text a mismatch; it is not read as 12.
  cases.push_back({Variant::fromString(u"12x"), VT_I4, DISP_E_TYPEMISMATCH});
  // This is a well-formed number, but above 2147483647, so it is an overflow and not a mismatch.
  cases.push_back({Variant::fromString(u"99999999999"), VT_I4, DISP_E_OVERFLOW});
  cases.push_back({Variant::fromI4(-1), VT_UI4, DISP_E_OVERFLOW});
  // The largest VT_I2 value is 32767.
  cases.push_back({Variant::fromI4(70000), VT_I2, DISP_E_OVERFLOW});
  cases.push_back({Variant::fromR4(3e9f), VT_I4, DISP_E_OVERFLOW});
  // 2^63 and 2^64: the doubles that the largest 64-bit integers round to.
  for (auto [real, to] :
       {std::pair{9223372036854775808.0, VT_I8}, std::pair{18446744073709551616.0, VT_UI8}}) {
    Variant r8;
    r8.vt = VT_R8;
    r8.dblVal = real;
    cases.push_back({r8, VARTYPE(to), DISP_E_OVERFLOW});
  }
  for (auto& c : cases) {
    // The target starts with a string, so a conversion that clears or overwrites it before failing
    // is noticed.
    Variant out = Variant::fromString(u"before");
    Variant original = c.in;
    EXPECT_EQ(VariantChangeType(&out, &c.in, 0, c.to), c.expected);
    EXPECT_EQ(text(out.bstrVal), u"before");
    EXPECT_EQ(c.in.vt, original.vt);
  }
}

TEST(VariantChangeType, RealsAtTheEdgesOf64BitIntegers) {
  Variant r8;
  r8.vt = VT_R8;
  r8.dblVal = -9223372036854775808.0;  // -2^63 is the smallest 64-bit integer itself
  Variant out;
  ASSERT_EQ(VariantChangeType(&out, &r8, 0, VT_I8), S_OK);
  EXPECT_EQ(out.llVal, std::numeric_limits<int64_t>::min());
  // Doubles just below 2^64 are 2048 apart, so this is 2^64 - 2048 and must convert exactly.
  r8.dblVal = 18446744073709549568.0;  // the largest double below 2^64
  ASSERT_EQ(VariantChangeType(&out, &r8, 0, VT_UI8), S_OK);
  EXPECT_EQ(out.ullVal, 18446744073709549568ull);
}

TEST(VariantChangeType, TextAndNarrowNumbersWiden) {
  // Blanks around the number are ignored.
  Variant s = Variant::fromString(u" 42 ");
  Variant out;
  ASSERT_EQ(VariantChangeType(&out, &s, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 42);
  Variant i2;
  i2.vt = VT_I2;
  i2.iVal = -7;
  ASSERT_EQ(VariantChangeType(&out, &i2, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, -7);
  // Rounding halves upwards would give 3 here.
  Variant half = Variant::fromR4(2.5f);  // half to even
  ASSERT_EQ(VariantChangeType(&out, &half, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 2);
  // In place.
  Variant n = Variant::fromI4(12);
  // Source and target are the same variant, so the number must be read before the target is
  // overwritten.
  ASSERT_EQ(VariantChangeType(&n, &n, 0, VT_BSTR), S_OK);
  EXPECT_EQ(text(n.bstrVal), u"12");
}

TEST(SafeArray, BstrVectorOwnsCopiesIncludingNullElements) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, 3);
  ASSERT_NE(sa, nullptr);
  // The explicit length of 6 keeps the zero in the middle; a plain literal would stop after "th".
  Bstr a(u"one"), c(std::u16string_view(u"th\0ree", 6));
  LONG i = 0;
  // The array stores its own copy, so the Bstr still frees its string at the end of the test.
  ASSERT_EQ(SafeArrayPutElement(sa, &i, a.Get()), S_OK);
  i = 2;
  BSTR raw = c.Get();
  ASSERT_EQ(SafeArrayPutElement(sa, &i, raw), S_OK);
  ASSERT_EQ(SafeArrayPutElement(sa, &i, raw), S_OK);  // replacing frees the old copy
  // Three elements from lower bound 0 make 2 the last valid index.
  i = 3;
  EXPECT_EQ(SafeArrayPutElement(sa, &i, raw), DISP_E_BADINDEX);

  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(sa, &copy), S_OK);
  // The original goes first, so the reads below work only if the copy has strings of its own.
  ASSERT_EQ(SafeArrayDestroy(sa), S_OK);
  BSTR got = nullptr;
  // Element 1 was never set and must stay null in the copy, not turn into an empty string.
  i = 1;
  ASSERT_EQ(SafeArrayGetElement(copy, &i, &got), S_OK);
  EXPECT_EQ(got, nullptr);
  i = 2;
  ASSERT_EQ(SafeArrayGetElement(copy, &i, &got), S_OK);
  EXPECT_EQ(text(got), std::u16string(u"th\0ree", 6));
  // SafeArrayGetElement gives out a fresh copy that the caller has to free.
  SysFreeString(got);
  VARTYPE vt = 0;
  ASSERT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_BSTR);
  ASSERT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(SafeArray, BoundsLocksAndUI4Data) {
  SAFEARRAY* empty = SafeArrayCreateVector(VT_UI4, 0, 0);
  ASSERT_NE(empty, nullptr);
  // Set to 9 so that a call which leaves them alone cannot pass for a right answer.
  LONG lb = 9, ub = 9;
  EXPECT_EQ(SafeArrayGetLBound(empty, 1, &lb), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(empty, 1, &ub), S_OK);
  EXPECT_EQ(lb, 0);
  // The upper bound is lower bound plus count minus 1, so 0 + 0 - 1 for an empty array.
  EXPECT_EQ(ub, -1);
  // Dimensions are numbered from 1, and a vector has just one.
  EXPECT_EQ(SafeArrayGetUBound(empty, 2, &ub), DISP_E_BADINDEX);
  SafeArrayDestroy(empty);

  SAFEARRAY* sa = SafeArrayCreateVector(VT_UI4, 0, 2);
  void* data = nullptr;
  // Access locks the array, so destroying it is refused until the matching SafeArrayUnaccessData.
  ASSERT_EQ(SafeArrayAccessData(sa, &data), S_OK);
  static_cast<uint32_t*>(data)[1] = 0xDEADBEEF;
  EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnaccessData(sa), S_OK);
  uint32_t v = 0;
  LONG i = 1;
  ASSERT_EQ(SafeArrayGetElement(sa, &i, &v), S_OK);
  EXPECT_EQ(v, 0xDEADBEEF);
  EXPECT_EQ(SafeArrayGetDim(sa), 1u);

  // An array inside a VARIANT is freed with it and deep-copied with it.
  Variant holder;
  holder.vt = VT_ARRAY | VT_UI4;
  // The variant now owns the array, so no SafeArrayDestroy(sa) may follow.
  holder.parray = sa;
  Variant copy = holder;
  // Different pointers show that each variant has its own array to free.
  EXPECT_NE(copy.parray, holder.parray);

  // Creation reports bad arguments, here missing bounds and then a type that cannot be an element,
  // by returning null.
  EXPECT_EQ(SafeArrayCreate(VT_UI4, 2, nullptr), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
}

TEST(ErrorInfo, IsPerThreadAndTakingItClearsIt) {
  ASSERT_EQ(setThreadError({GUID_NULL, u"Src", u"broken", u"", 0}), S_OK);
  std::thread other([] {
    ComPtr<IErrorInfo> none;
    EXPECT_EQ(GetErrorInfo(0, none.put()), S_FALSE);
    EXPECT_FALSE(none);
  });
  // Joining here means the other thread has looked while this thread's record was still set, so
  // its S_FALSE shows the separation.
  other.join();
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  ErrorRecord r = readErrorInfo(info.get());
  EXPECT_EQ(r.source, u"Src");
  EXPECT_EQ(r.description, u"broken");
  ComPtr<IErrorInfo> again;
  // The first GetErrorInfo took the record, so nothing is left for a second.
  EXPECT_EQ(GetErrorInfo(0, again.put()), S_FALSE);
}

}  // namespace
