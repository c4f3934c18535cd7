// The byte form of values between processes: exact bytes for the cases that are easy to get
// wrong, and hostile input refused without a crash.
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/remote_objects.h"
#include "platform/com/safearray.h"
#include "platform/com/wire_codec.h"

using namespace platform::com;

namespace {

// References to objects are not what these tests are about: only null ones are written or read.
class NullObjects final : public wire::ObjectCodec {
 public:
  bool writeObject(wire::Writer& w, IUnknown* object, const IID&) override {
    if (object) return false;
    w.u32(0x4A424F51);
    w.u32(0);
    return true;
  }
  bool readObject(wire::Reader& r, const IID&, IUnknown** out) override {
    *out = nullptr;
    return r.u32() == 0x4A424F51 && r.u32() == 0 && r.ok();
  }
};

Variant uintArray(std::vector<uint32_t> values) {
  Variant v;
  v.vt = VT_ARRAY | VT_UI4;
  v.parray = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) static_cast<uint32_t*>(v.parray->pvData)[i] = values[i];
  return v;
}

Variant bstrArrayWithNull() {
  Variant v;
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  static_cast<BSTR*>(v.parray->pvData)[1] = SysAllocString(u"z");
  return v;
}

std::vector<uint8_t> encode(const VARIANT& v) {
  NullObjects objects;
  wire::Writer w;
  EXPECT_TRUE(wire::writeVariant(w, v, objects));
  return w.bytes();
}

TEST(WireCodec, GoldenBytesAndRoundTrips) {
  Variant nullText;
  nullText.vt = VT_BSTR;
  Variant emptyText = Variant::fromString(u"");
  Variant withNul = Variant::fromString(std::u16string(u"a\0b", 3));
  Variant error = Variant::fromError(static_cast<SCODE>(0x80004005));
  Variant nullArray;
  nullArray.vt = VT_ARRAY | VT_UI4;
  struct Case {
    const char* name;
    const VARIANT* value;
    std::vector<uint8_t> bytes;
  };
  Variant empty, uints = uintArray({1, 2}), texts = bstrArrayWithNull();
  const Case cases[] = {
      {"null BSTR", &nullText, {0x08, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"empty BSTR", &emptyText, {0x08, 0, 0, 0, 0, 0}},
      {"a\\0b", &withNul, {0x08, 0, 6, 0, 0, 0, 'a', 0, 0, 0, 'b', 0}},
      {"EMPTY", &empty, {0, 0}},
      {"ERROR", &error, {0x0A, 0, 0x05, 0x40, 0x00, 0x80}},
      {"UI4 array", &uints, {0x13, 0x20, 1, 0, 0x13, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
      {"BSTR array with a null", &texts, {0x08, 0x20, 1,    0,    0x08, 0,    2, 0, 0, 0, 0,   0,
                                          0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'z', 0}},
      {"null array", &nullArray, {0x13, 0x20, 0, 0, 0x13, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = encode(*c.value);
    EXPECT_EQ(bytes, c.bytes) << c.name;
    NullObjects objects;
    wire::Reader r(bytes);
    Variant back;
    ASSERT_TRUE(wire::readVariant(r, &back, objects)) << c.name;
    EXPECT_TRUE(r.atEnd()) << c.name;
    EXPECT_EQ(encode(back), bytes) << c.name;
  }
  // Null and empty stay apart after the trip.
  wire::Reader r(cases[0].bytes);
  Variant back;
  NullObjects objects;
  ASSERT_TRUE(wire::readVariant(r, &back, objects));
  EXPECT_EQ(back.bstrVal, nullptr);
}

TEST(WireCodec, HostileBytesAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated BSTR", {0x08, 0, 10, 0, 0, 0, 'a', 0}},
      {"BSTR length past the end", {0x08, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"count times size overflows", {0x13, 0x20, 1, 0, 0x13, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"nine dimensions", {0x13, 0x20, 9, 0, 0x13, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"element type other than the VARIANT's", {0x13, 0x20, 1, 0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"unknown type", {0x40, 0}},
      {"by-reference value", {0x08, 0x40, 0, 0, 0, 0}},
      {"object reference of kind 4", {0x0D, 0, 0x51, 0x4F, 0x42, 0x4A, 4, 0, 0, 0}},
      {"truncated header", {0x03}},
  };
  for (const Case& c : cases) {
    NullObjects objects;
    wire::Reader r(c.bytes);
    Variant v;
    EXPECT_FALSE(wire::readVariant(r, &v, objects)) << c.name;
    EXPECT_EQ(v.vt, VT_EMPTY) << c.name;  // nothing half-made is left to free
  }
  // Nesting deeper than the limit is refused rather than recursed into.
  std::vector<uint8_t> deep;
  for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {0x0C, 0x20, 1, 0, 0x0C, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  NullObjects objects;
  wire::Reader r(deep);
  Variant v;
  EXPECT_FALSE(wire::readVariant(r, &v, objects));
}

TEST(WireCodec, ValuesThatCannotLeaveTheProcessAreNotWritten) {
  int32_t n = 5;
  Variant byRef;
  byRef.vt = VT_BYREF | VT_I4;
  byRef.plVal = &n;
  NullObjects objects;
  wire::Writer w;
  EXPECT_FALSE(wire::writeVariant(w, byRef, objects));
  desc::Param local{desc::Type::Local, desc::In, nullptr};
  const void* p = &n;
  EXPECT_FALSE(wire::writeValue(w, local, &p, nullptr, objects));
  byRef.vt = VT_EMPTY;
}

TEST(WireCodec, MalformedFramesAreRefused) {
  // A RELEASE whose count runs past its body, and calls naming no interface or no method.
  const uint8_t release[] = {0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3};
  EXPECT_FALSE(decodeFrameForTest(5, release, sizeof release));
  std::vector<uint8_t> call(8 + 16 + 4, 0);
  EXPECT_FALSE(decodeFrameForTest(3, call.data(), call.size()));
  EXPECT_FALSE(decodeFrameForTest(3, call.data(), 5));
}

}  // namespace
