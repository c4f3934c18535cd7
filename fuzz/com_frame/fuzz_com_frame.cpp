// Bytes from a peer process: frames of calls and releases, and the values inside them, must be
// refused or decoded, never crash the process that reads them or leak what was half read.
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/com/remote_objects.h"
#include "platform/com/stream_remoting.h"
#include "platform/com/wire_codec.h"

using namespace platform::com;

namespace {

// Every kind of parameter, so that a CALL naming it reaches every value reader.
struct IFuzzTarget : IDispatch {
  static constexpr IID iid = guid("{F0F0F0F0-0000-4000-8000-000000000001}");
  virtual HRESULT All(uint8_t a, int16_t b, int32_t c, int64_t d, float e, double f, BSTR g, VARIANT h,
                      const GUID& i, IUnknown* j, IDispatch* k, void** l) = 0;
};

const desc::Interface& fuzzDescriptor() {
  static constexpr desc::Method m[] = {desc::method<&IFuzzTarget::All, 1>("All", 1)};
  static const desc::Interface d{IFuzzTarget::iid, "IFuzzTarget", &desc::dispatchBase(), m};
  return d;
}

class NullObjects final : public wire::ObjectCodec {
 public:
  bool writeObject(wire::Writer&, IUnknown*, const IID&) override { return false; }
  bool readObject(wire::Reader& r, const IID&, IUnknown** out) override {
    *out = nullptr;
    return r.u32() == 0x4A424F51 && r.u32() == 0 && r.ok();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::once_flag once;
  std::call_once(once, [] {
    desc::registerInterface(fuzzDescriptor());
    registerStreamInterfaces();  // IStream's own codec reads its frames too
  });
  if (size < 1) return 0;
  // The first byte picks the frame type; the rest is its body.
  (void)decodeFrameForTest(data[0], data + 1, size - 1);
  NullObjects objects;
  wire::Reader r(data + 1, size - 1);
  while (r.left() > 0) {
    Variant v;
    if (!wire::readVariant(r, &v, objects)) break;
  }
  return 0;
}
