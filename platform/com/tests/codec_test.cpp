// The byte form of values between processes: exact bytes for the cases that are easy to get
// wrong, and hostile input refused without a crash.
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/remote_objects.h"
#include "platform/com/safearray.h"
#include "platform/com/testing/raw_peer.h"
#include "platform/com/wire_codec.h"
#include "platform/registry/testing/program_test_home.h"

using namespace platform::com;
namespace rawpeer = platform::com::testing;

namespace {

// References to objects are not what these tests are about: only null ones are written or read.
class NullObjects final : public wire::ObjectCodec {
 public:
  // A null reference becomes eight bytes, the marker word and then a zero. A live object makes the
  // write fail, so one that slipped into a test value would show up in encode().
  bool writeObject(wire::Writer& w, IUnknown* object, const IID&) override {
    if (object) return false;
    w.u32(0x4A424F51);
    w.u32(0);
    return true;
  }
  // The out pointer is cleared before anything is read, so a refusal leaves null behind. The
  // second word must be zero: a 4 there, as in the refused bytes further down, makes this return
  // false.
  bool readObject(wire::Reader& r, const IID&, IUnknown** out) override {
    *out = nullptr;
    return r.u32() == 0x4A424F51 && r.u32() == 0 && r.ok();
  }
};

// The array type and the VARIANT's type must name the same element, because the wire form carries
// both: 0x13 0x20 for VT_ARRAY | VT_UI4, and later 0x13 0 for the element alone.
Variant uintArray(std::vector<uint32_t> values) {
  Variant v;
  v.vt = VT_ARRAY | VT_UI4;
  v.parray = SafeArrayCreateVector(VT_UI4, 0, static_cast<ULONG>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) static_cast<uint32_t*>(v.parray->pvData)[i] = values[i];
  return v;
}

// Only element 1 is filled. Element 0 stays as the array was created, a null BSTR, and goes out as
// the length 0xFFFFFFFF.
Variant bstrArrayWithNull() {
  Variant v;
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  static_cast<BSTR*>(v.parray->pvData)[1] = SysAllocString(u"z");
  return v;
}

// The check inside does not stop the caller: a refused write is reported here, and whatever bytes
// were written are still returned for comparison.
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
  // The length is given because a bare literal would end at the embedded NUL. On the wire it
  // counts bytes, not characters: 3 characters give 6.
  Variant withNul = Variant::fromString(std::u16string(u"a\0b", 3));
  Variant error = Variant::fromError(static_cast<SCODE>(0x80004005));
  // An array type without an array keeps its type and element type on the wire but announces 0
  // dimensions, so no bounds follow.
  Variant nullArray;
  nullArray.vt = VT_ARRAY | VT_UI4;
  // Values are held by pointer, so the Variants above must outlive the table.
  struct Case {
    const char* name;
    const VARIANT* value;
    std::vector<uint8_t> bytes;
  };
  Variant empty, uints = uintArray({1, 2}), texts = bstrArrayWithNull();
  // Numbers go low byte first. An array is its type, the number of dimensions, the element type, a
  // count and lower bound, then the elements: {1, 2} gives 0x2013, 1, 0x13, 2, 0, 1, 2.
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
    // Reading must use up exactly what writing produced; a leftover byte would be taken for the
    // start of the next value in a longer message.
    EXPECT_TRUE(r.atEnd()) << c.name;
    EXPECT_EQ(encode(back), bytes) << c.name;
  }
  // Null and empty stay apart after the trip.
  wire::Reader r(cases[0].bytes);
  Variant back;
  NullObjects objects;
  ASSERT_TRUE(wire::readVariant(r, &back, objects));
  // The loop compares bytes only; this looks at the pointer itself, which must be null and not a
  // string of length 0.
  EXPECT_EQ(back.bstrVal, nullptr);
}

TEST(WireCodec, HostileBytesAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Some cases are built so that a weaker check would pass them. 0xFFFFFFFF elements of 4 bytes
  // come to 0x3FFFFFFFC, which no longer fits 32 bits. Element type 3 is as wide as 0x13, so only
  // comparing the types tells them apart.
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
  // Each 14-byte block is the header of a one-element VARIANT array whose element is the next
  // block, so every block adds one level of nesting.
  for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {0x0C, 0x20, 1, 0, 0x0C, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  NullObjects objects;
  wire::Reader r(deep);
  Variant v;
  EXPECT_FALSE(wire::readVariant(r, &v, objects));
}

// A VARIANT takes 2 bytes on the wire when empty and 16 in memory; a text 4 bytes and a
// string allocation. Read past a frame's budget, such arrays are refused before they are made.
TEST(WireCodec, ArraysThatWouldTakeManyTimesTheirBytesInMemoryAreRefused) {
  struct Case {
    VARTYPE element;
    uint32_t count;
    bool read;
  };
  // 1 << 18 empty VARIANTs are 512 KiB on the wire and 4 MiB in memory; 8 << 20 are 16 MiB on the
  // wire but 128 MiB in memory. The larger text array also takes 16 MiB on the wire.
  const Case cases[] = {{VT_VARIANT, 1u << 18, true},
                        {VT_VARIANT, 8u << 20, false},
                        {VT_BSTR, 1u << 18, true},
                        {VT_BSTR, 4u << 20, false}};
  for (const Case& c : cases) {
    // The header is written by hand, so the test never has to build the huge array itself.
    wire::Writer w;
    w.u16(static_cast<uint16_t>(VT_ARRAY | c.element));
    w.u16(1);
    w.u16(c.element);
    w.u32(c.count);
    w.u32(0);
    // Every element zero bytes: VT_EMPTY, or an empty text.
    const std::vector<uint8_t> zeros(size_t{c.count} * (c.element == VT_VARIANT ? 2 : 4), 0);
    w.raw(zeros.data(), zeros.size());
    NullObjects objects;
    wire::Reader r(w.bytes());
    Variant v;
    // All announced elements are really present, so a refusal here cannot come from truncated
    // input.
    EXPECT_EQ(wire::readVariant(r, &v, objects), c.read) << c.element << " x " << c.count;
  }
}

TEST(WireCodec, ValuesThatCannotLeaveTheProcessAreNotWritten) {
  int32_t n = 5;
  Variant byRef;
  byRef.vt = VT_BYREF | VT_I4;
  byRef.plVal = &n;
  NullObjects objects;
  wire::Writer w;
  EXPECT_FALSE(wire::writeVariant(w, byRef, objects));
  // A parameter described as Local is refused by its description, although the value behind it is
  // an ordinary integer.
  desc::Param local{desc::Type::Local, desc::In, nullptr};
  const void* p = &n;
  EXPECT_FALSE(wire::writeValue(w, local, &p, nullptr, objects));
  // Back to empty before destruction, so that byRef no longer refers to the local n.
  byRef.vt = VT_EMPTY;
}

// Frames from a peer, through this process's real receiving path (a socket pair it serves as a
// connection): malformed ones close the connection, well-formed bad calls get an answer.
TEST(WireFrames, MalformedFramesCloseTheConnectionAndBadCallsAreAnswered) {
  (void)platform::registry::testing::programTestHome();
  ASSERT_EQ(ensureRemoting(), S_OK);
  namespace ipc = platform::win::ipc;
  // Lays out a call body: 8 bytes of object id, 16 of interface id, 2 of slot and 2 zero bytes,
  // then the arguments. Id 0 with an empty interface id addresses the process object.
  auto callBody = [](uint64_t oid, const IID& iid, uint16_t slot, std::vector<uint8_t> args) {
    wire::Writer w;
    w.u64(oid);
    w.guid(iid);
    w.u16(slot);
    w.u16(0);
    w.raw(args.data(), args.size());
    return w.bytes();
  };
  struct Case {
    const char* what;
    bool greet;
    std::vector<uint8_t> bytes;
    HRESULT answer;  // 0: the connection closes
  };
  // Only a header is sent: the first four bytes are overwritten with a body length one past the
  // limit, and byte 4 with the frame type. The connection has to close without a body ever
  // arriving.
  std::vector<uint8_t> huge(ipc::kHeaderSize);
  ipc::Frame hugeFrame;
  ipc::EncodeHeader(hugeFrame, huge.data());
  platform::win::Store32(huge.data(), ipc::kMaxBody + 1);
  huge[4] = ipc::kCall;
  // Cases that expect an answer use call id 9, which the loop looks for in the reply. The
  // overrunning release starts with the number 0x0FFFFFFF but has only three bytes after it.
  const Case cases[] = {
      {"a call before the greeting", false, rawpeer::FrameBytes(ipc::kCall, 1, callBody(0, IID{}, 0, {})), 0},
      {"a release running past its body", true,
       rawpeer::FrameBytes(ipc::kRelease, 0, {0xFF, 0xFF, 0xFF, 0x0F, 1, 2, 3}), 0},
      {"a process-object call without its class", true,
       rawpeer::FrameBytes(ipc::kCall, 1, callBody(0, IID{}, 0, {})), 0},
      {"a call cut short", true, rawpeer::FrameBytes(ipc::kCall, 1, {1, 2, 3, 4, 5}), 0},
      {"a release of an object never given", true,
       rawpeer::FrameBytes(ipc::kRelease, 0, {1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}), 0},
      {"a header announcing more than the limit", true, huge, 0},
      {"a call of an object never given", true,
       rawpeer::FrameBytes(ipc::kCall, 9, callBody(7, IDispatch::iid, 7, {})), RPC_E_DISCONNECTED},
      {"a query of an object never given", true,
       rawpeer::FrameBytes(ipc::kCall, 9,
                           callBody(0, IID{}, kRemQueryInterfaceSlot,
                                    [] {
                                      // The arguments of the query are the object id and the
                                      // interface wanted; 7 is an id this connection was never
                                      // given.
                                      wire::Writer w;
                                      w.u64(7);
                                      w.guid(IUnknown::iid);
                                      return w.bytes();
                                    }())),
       RPC_E_DISCONNECTED},
      {"a method past the process object's", true,
       rawpeer::FrameBytes(ipc::kCall, 9, callBody(0, IID{}, 99, {})), RPC_E_INVALIDMETHOD},
  };
  // Each case gets its own connection, since a malformed frame ends the one it came through.
  for (const Case& c : cases) {
    rawpeer::RawSocket peer = rawpeer::ServedSocketPair();
    ASSERT_TRUE(peer.valid());
    // Without the greeting a later case could be closed for that reason alone, which would hide
    // the fault it is meant to show.
    if (c.greet) {
      ASSERT_TRUE(peer.Greet(ipc::SelfKey())) << c.what;
    }
    ASSERT_TRUE(peer.Write(c.bytes)) << c.what;
    if (c.answer == 0) {
      EXPECT_TRUE(peer.ClosedWithin(5000)) << c.what;
      continue;
    }
    ipc::Frame reply;
    ASSERT_TRUE(peer.Receive(&reply)) << c.what;
    EXPECT_EQ(reply.type, ipc::kReturn) << c.what;
    EXPECT_EQ(reply.callId, 9u) << c.what;
    // The result code is loaded from the first four bytes of the body, so a shorter body must stop
    // the test first.
    ASSERT_GE(reply.body.size(), 4u);
    EXPECT_EQ(static_cast<HRESULT>(platform::win::Load32(reply.body.data())), c.answer) << c.what;
    // The connection goes on serving after an answered call.
    ASSERT_TRUE(peer.Send(ipc::kCall, 10, callBody(0, IID{}, 99, {}))) << c.what;
    // Id 10 tells this answer from the first one, as both land in the same frame variable.
    ASSERT_TRUE(peer.Receive(&reply)) << c.what;
    EXPECT_EQ(reply.callId, 10u) << c.what;
  }
}

}  // namespace
