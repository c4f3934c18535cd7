// Bytes from a peer process, through the real receiving path: the input is what a peer writes on
// its connection (one end of a socket pair this process's transport serves as an accepted
// connection), so the framing, the greeting, calls, returns and releases, and the values inside
// them are read by the code that reads them from real peers. Whatever the bytes, the process
// must not crash, and once the connection has closed every object it was given must be back.
//
// Input: byte 0 holds flags (bit 0: greet first with this process's own key, which differs
// from run to run and so cannot be in the corpus); the rest is written as the frames its
// headers mark, waiting after each call for its answer, and then the peer shuts down its side. Object ids are
// counted from 1 for each input: the class object of kFuzzClsid a GetClassObject call gives is 1, the object
// its CreateInstance makes is 2. An object reference naming pid 0, start 0 is one of the peer's (see
// NameThePeer).
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/remote_objects.h"
#include "platform/com/stream.h"
#include "platform/com/stream_remoting.h"
#include "platform/com/testing/raw_peer.h"
#include "platform/registry/testing/program_test_home.h"

using namespace platform::com;
namespace rawpeer = platform::com::testing;
namespace ipc = platform::win::ipc;

namespace {

constexpr CLSID kFuzzClsid = guid("{F0F0F0F0-0000-4000-8000-0000000000C0}");

// Every kind of parameter, so that a CALL naming it reaches every value reader; objects given
// to it are called back, so that its calls reach the peer and wait for RETURNs.
struct IFuzzTarget : IDispatch {
  static constexpr IID iid = guid("{F0F0F0F0-0000-4000-8000-000000000001}");
  static const desc::Interface& descriptor();
  virtual HRESULT All(uint8_t a, int16_t b, int32_t c, int64_t d, float e, double f, BSTR g, VARIANT h,
                      const GUID& i, IUnknown* j, IDispatch* k, void** l) = 0;  // 1
  virtual HRESULT NewStream(IStream** stream) = 0;                              // 2
};

const desc::Interface& IFuzzTarget::descriptor() {
  static constexpr desc::Method m[] = {desc::method<&IFuzzTarget::All, 1>("All", 1),
                                       desc::method<&IFuzzTarget::NewStream>("NewStream", 2, desc::Retval)};
  static const desc::Interface d{iid, "IFuzzTarget", &desc::dispatchBase(), m};
  return d;
}

class FuzzTarget final : public ComObject<FuzzTarget, DualImpl<IFuzzTarget>> {
 public:
  HRESULT All(uint8_t, int16_t, int32_t, int64_t, float, double, BSTR, VARIANT, const GUID& i, IUnknown* j,
              IDispatch* k, void** l) override {
    if (l) *l = nullptr;
    if (k) {
      OLECHAR name[] = u"Name";
      OLECHAR* names[] = {name};
      DISPID id = 0;
      k->GetIDsOfNames(IID{}, names, 1, 0, &id);  // a call to the peer, answered or failed at the close
    }
    if (j && l) j->QueryInterface(i, l);
    return S_OK;
  }
  HRESULT NewStream(IStream** stream) override { return CreateStreamOnHGlobal(nullptr, 1, stream); }
};

// A reference to an object of the peer's names the peer's key, which an input cannot know: one
// that names pid 0 and start 0 is given the peer's (this process's) key.
void NameThePeer(std::vector<uint8_t>* bytes) {
  constexpr uint8_t kPattern[] = {0x51, 0x4F, 0x42, 0x4A, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const ipc::ProcessKey self = ipc::SelfKey();
  for (auto it = bytes->begin();
       (it = std::search(it, bytes->end(), std::begin(kPattern), std::end(kPattern))) != bytes->end();) {
    const size_t at = static_cast<size_t>(it - bytes->begin());
    platform::win::Store32(bytes->data() + at + 8, self.pid);
    platform::win::Store64(bytes->data() + at + 12, self.start);
    it = bytes->begin() + static_cast<std::ptrdiff_t>(at + sizeof kPattern);
  }
}

void Setup() {
  (void)platform::registry::testing::programTestHome();  // removed at exit
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  desc::registerInterface(IFuzzTarget::descriptor());
  registerStreamInterfaces();
  if (FAILED(ensureRemoting())) {
    std::fprintf(stderr, "fuzz_com_frame: no transport\n");
    std::abort();
  }
  auto factory = ClassFactory<FuzzTarget>::create();
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(kFuzzClsid, factory.as<IUnknown>().get(), CLSCTX_LOCAL_SERVER,
                                   REGCLS_MULTIPLEUSE, &cookie))) {
    std::fprintf(stderr, "fuzz_com_frame: class object not registered\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::once_flag once;
  std::call_once(once, Setup);
  if (size < 1) return 0;
  useSequentialObjectIdsForTest();  // the table is empty here: ids start at 1 again
  rawpeer::RawSocket peer = rawpeer::ServedSocketPair();
  if (!peer.valid()) std::abort();
  const bool greet = (data[0] & 1) != 0;
  if (greet && !peer.Greet(ipc::SelfKey())) std::abort();
  // The rest goes frame by frame, as its headers say. After a whole CALL the peer waits for its
  // RETURN (or for a call of the server's own) before it writes on, as a real client would; a
  // RETURN with call id 0 answers the server's latest call, whose id an input cannot know.
  uint64_t serversCall = 0;
  auto awaitAnswer = [&](uint64_t callId) {
    ipc::Frame f;
    while (peer.Receive(&f, 2000)) {
      if (f.type == ipc::kCall) serversCall = f.callId;
      if (f.type == ipc::kCall || (f.type == ipc::kReturn && f.callId == callId)) return true;
    }
    return false;  // closed, or no answer in time
  };
  size_t at = 1;
  while (at < size) {
    if (size - at < ipc::kHeaderSize) {
      (void)peer.Write(std::vector<uint8_t>(data + at, data + size));
      break;
    }
    const ipc::Header h = ipc::DecodeHeader(data + at);
    const size_t body = std::min<size_t>(h.bodyLength, size - at - ipc::kHeaderSize);
    std::vector<uint8_t> bytes(data + at, data + at + ipc::kHeaderSize + body);
    at += bytes.size();
    NameThePeer(&bytes);
    if (h.type == ipc::kReturn && h.callId == 0) platform::win::Store64(bytes.data() + 8, serversCall);
    // A refusal may close the connection part way; the rest then does not get through.
    if (!peer.Write(bytes)) break;
    if (h.type == ipc::kCall && body == h.bodyLength && !awaitAnswer(h.callId)) break;
  }
  ::shutdown(peer.fd(), SHUT_WR);
  if (!peer.ClosedWithin(10000)) {
    std::fprintf(stderr, "fuzz_com_frame: the connection was not closed after the peer's end\n");
    std::abort();
  }
  // Calls already under way finish, and what they gave the closed connection comes back.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (exportedObjectCount() != 0) {
    if (std::chrono::steady_clock::now() > until) {
      std::fprintf(stderr, "fuzz_com_frame: %zu objects stay exported to a closed connection\n",
                   exportedObjectCount());
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return 0;
}
