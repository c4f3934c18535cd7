// COM between two real processes: the helper remote_test_server is started by activation as a
// local server, and the calls, callbacks, errors and lifetimes below cross its socket.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/connection_points.h"
#include "platform/com/registration.h"
#include "platform/com/safearray.h"
#include "platform/com/stream.h"
#include "platform/com/stream_remoting.h"
#include "platform/com/tests/remote_test_objects.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/handles.h"
#include "platform/win/session_directory.h"

// Drives a helper server process through the COM runtime and checks what comes back over its
// socket: values, object identity, error records, callbacks, streams and events. The fixture
// registers the helper's classes once. Tests then activate it, take its pid through a call, and
// use that pid to see whether the process lives or ends when references go. Server lifetime is the
// thread through most of them: a proxy left in scope keeps the process up, so references are
// dropped in a deliberate order before a wait for its end. Tests that need a single-threaded
// apartment run on a thread of their own.
extern char** environ;

using namespace platform::com;
using namespace remote_test;
namespace ipc = platform::win::ipc;
namespace win = platform::win;

namespace {

bool running(int32_t pid) { return ipc::IsAlive(ipc::KeyOfPid(static_cast<uint32_t>(pid))); }

// Polls every 10 ms and looks at the process before the clock, so an end during the last sleep
// still counts. A false result costs the full time: endsWithin(pid, 100) on a live server takes a
// little over 100 ms.
bool endsWithin(int32_t pid, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (running(pid)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The test thread is in the multithreaded apartment from SetUp to TearDown. Tests keep their
// interface pointers in locals, which are released when the test body ends, before CoUninitialize
// runs.
class RemoteCom : public ::testing::Test {
 protected:
  // Both classes run the same helper binary. The second one's command line adds "--exit 3", and
  // the activation failure test looks for that 3 in the error text.
  static void SetUpTestSuite() {
    registerTestInterfaces();
    ASSERT_EQ(
        registerClass({kTestClsid, kTestProgId, std::string(kTestProgId) + ".1", "Remote test", "", true, ""},
                      REMOTE_TEST_SERVER),
        S_OK);
    ASSERT_EQ(registerClass({kExitingClsid, "Quorel.RemoteTestExiting", "Quorel.RemoteTestExiting.1", "Exits",
                             "", true, ""},
                            std::string(REMOTE_TEST_SERVER) + " --exit 3"),
              S_OK);
  }
  void SetUp() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  void TearDown() override { CoUninitialize(); }

  // Goes through the ProgID, so the registry lookup is exercised along with the activation. ASSERT
  // needs a void function, so a failure here is recorded with EXPECT and the caller gets a null
  // pointer, which it must check before use.
  static ComPtr<ITestServer> create() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"Quorel.RemoteTest", &clsid), S_OK);
    ComPtr<ITestServer> s;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, s.putVoid()), S_OK);
    return s;
  }
  // Makes a real call to the server, so it must come before the last reference is dropped or the
  // process killed. Gives 0 if the call leaves pid unset.
  static int32_t pidOf(ITestServer* s) {
    int32_t pid = 0;
    EXPECT_EQ(s->get_Pid(&pid), S_OK);
    return pid;
  }
};

TEST_F(RemoteCom, ActivationStartsOneServerAndValuesTravelExactly) {
  ComPtr<ITestServer> a = create();
  ASSERT_TRUE(a);
  int32_t pid = pidOf(a.get());
  EXPECT_NE(pid, getpid());
  Bstr args;
  ASSERT_EQ(a->get_Arguments(args.Receive()), S_OK);
  // The newline on both sides makes this match a whole argument, not a part of a longer one.
  EXPECT_NE(args.ToUtf8().find("\n-Embedding\n"), std::string::npos) << args.ToUtf8();

  // Null and empty stay apart; embedded NULs and other scripts survive.
  const std::u16string texts[] = {u"", std::u16string(u"a\0b", 3), u"英文を和文に",
                                  std::u16string(70000, u'x')};
  // An [out] argument's old value is the caller's own: it is overwritten, never freed.
  Bstr stale(u"stale");
  // back only borrows the string that stale owns. If the call freed the old value, stale would
  // free it a second time at the end of the test.
  BSTR back = stale.Get();
  ASSERT_EQ(a->Echo(nullptr, &back), S_OK);
  EXPECT_EQ(back, nullptr);
  // The empty text must come back as a non-null string of length 0, unlike the null above. Lengths
  // are taken with SysStringLen because "a\0b" has 3 characters, and a compare up to the first NUL
  // would see only "a".
  for (const auto& t : texts) {
    Bstr in(t), out;
    ASSERT_EQ(a->Echo(in.Get(), out.Receive()), S_OK);
    ASSERT_NE(out.Get(), nullptr);
    EXPECT_EQ(std::u16string(out.Get(), SysStringLen(out.Get())), t);
  }

  // The elements are 1, 2 and 3, and the expected total is (1 + 2 + 3) * 0.5 = 3.0, returned as a
  // double though the array holds integers.
  SAFEARRAY* numbers = SafeArrayCreateVector(VT_I4, 0, 3);
  for (int32_t i = 0; i < 3; ++i) static_cast<int32_t*>(numbers->pvData)[i] = i + 1;
  Variant list;
  list.vt = VT_ARRAY | VT_I4;
  list.parray = numbers;
  Variant total;
  ASSERT_EQ(a->Sum(list, 0.5, &total), S_OK);
  EXPECT_EQ(total.vt, VT_R8);
  EXPECT_EQ(total.dblVal, 3.0);

  // A second activation reaches the same (multiple-use) server.
  ComPtr<ITestServer> b = create();
  EXPECT_EQ(pidOf(b.get()), pid);

  // Late-bound calls go through the object's IDispatch in the other process.
  ComPtr<IDispatch> d = a.as<IDispatch>();
  ASSERT_TRUE(d);
  Variant arg = Variant::fromString(u"by name");
  DispatchOutcome r = callByName(d.get(), u"echo", DISPATCH_METHOD,
                                 std::span<const VARIANT>(static_cast<const VARIANT*>(&arg), 1));
  ASSERT_EQ(r.hr, S_OK);
  EXPECT_EQ(std::u16string(r.result.bstrVal), u"by name");
  // This is one more reference to the first object. Left in place, it would keep the server alive
  // through the final check below.
  d = nullptr;

  a = nullptr;
  EXPECT_FALSE(endsWithin(pid, 100));  // b still holds it
  b = nullptr;
  EXPECT_TRUE(endsWithin(pid, 5000));
}

TEST_F(RemoteCom, IdentityHoldsAndObjectsComeHomeAsThemselves) {
  ComPtr<ITestServer> s = create();
  ComPtr<ITestServer> c1, c2;
  ASSERT_EQ(s->Child(c1.put()), S_OK);
  ASSERT_EQ(s->Child(c2.put()), S_OK);
  // One object reached twice is one proxy, with one IUnknown from every interface.
  EXPECT_EQ(c1.get(), c2.get());
  ComPtr<IDispatch> viaDispatch = c1.as<IDispatch>();
  ASSERT_TRUE(viaDispatch);
  // COM promises a stable pointer only for IUnknown, so identity across different interfaces is
  // compared through it.
  EXPECT_EQ(viaDispatch.as<IUnknown>().get(), c2.as<IUnknown>().get());
  EXPECT_NE(c1.get(), s.get());

  auto sink = Sink::create();
  ASSERT_EQ(s->Hold(sink->unknown()), S_OK);
  ComPtr<IUnknown> back;
  ASSERT_EQ(s->GetHeld(back.put()), S_OK);
  EXPECT_EQ(back.get(), sink->unknown());  // our own object, not a proxy of a proxy
  int32_t objects = 0;
  ASSERT_EQ(s->get_Objects(&objects), S_OK);
  // The two are the object behind s and its one child. The second Child call added none, and the
  // sink lives in this process.
  EXPECT_EQ(objects, 2);
  ASSERT_EQ(s->Hold(nullptr), S_OK);
  // Read while s still works; after the next line there is nothing left to ask.
  int32_t pid = pidOf(s.get());
  s = c1 = c2 = nullptr;
  // Also a reference to the child object, so the server cannot end until it goes too.
  viaDispatch = nullptr;
  EXPECT_TRUE(endsWithin(pid, 5000));
}

TEST_F(RemoteCom, AFailingCallBringsItsErrorDescriptionBack) {
  ComPtr<ITestServer> s = create();
  EXPECT_EQ(s->Fail(Bstr(u"the disk is full").Get()), E_FAIL);
  ComPtr<IErrorInfo> info;
  // GetErrorInfo hands over the calling thread's record and clears it, so a second read would find
  // nothing.
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  ErrorRecord e = readErrorInfo(info.get());
  EXPECT_EQ(e.description, u"the disk is full");
  EXPECT_EQ(e.source, u"Quorel.RemoteTest");
  ComPtr<ISupportErrorInfo> support = s.as<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITestServer::iid), S_OK);

  // The next call finds no record left over on the server's thread.
  EXPECT_EQ(s->Nothing(), S_OK);
  ComPtr<IErrorInfo> none;
  // The first record was already taken above, so S_FALSE here shows that the successful call
  // brought no record of its own.
  EXPECT_EQ(GetErrorInfo(0, none.put()), S_FALSE);

  // Late-bound, the text arrives as the exception's.
  Variant arg = Variant::fromString(u"no paper");
  // The temporary IDispatch pointer lives until the end of this full expression, which covers the
  // whole call.
  DispatchOutcome r = callByName(s.as<IDispatch>().get(), u"Fail", DISPATCH_METHOD,
                                 std::span<const VARIANT>(static_cast<const VARIANT*>(&arg), 1));
  // Late binding splits the failure in two: the call itself reports DISP_E_EXCEPTION, and the
  // method's own E_FAIL moves to scode.
  EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(r.scode, E_FAIL);
  EXPECT_EQ(r.description, u"no paper");
}

TEST_F(RemoteCom, CallbackIntoAnStaDuringItsOwnOutgoingCallIsServed) {
  // A new thread is needed because SetUp has put the test thread in the multithreaded apartment,
  // and a thread cannot change its apartment type while it is in one.
  std::thread([] {
    CoInitialize(nullptr);
    {
      // The inner block releases the proxy and the sink before CoUninitialize closes the apartment
      // they belong to.
      ComPtr<ITestServer> s = create();
      ASSERT_TRUE(s);
      auto sink = Sink::create();
      // This thread is blocked in CallBack while the server calls the sink. The thread check below
      // shows that the waiting thread itself ran the notes; a wait that did not serve incoming
      // calls would deadlock here.
      ASSERT_EQ(s->CallBack(sink.get(), 5), S_OK);
      EXPECT_EQ(sink->notes.load(), 5);
      // Five notes are numbered from 0, so the last is 4.
      EXPECT_EQ(sink->lastIndex.load(), 4);
      EXPECT_EQ(sink->lastText, u"note 4");
      EXPECT_EQ(sink->thread.load(), win::GetCurrentThreadId());
    }
    CoUninitialize();
  }).join();
}

TEST_F(RemoteCom, AKilledClientsReferencesAreReleasedAndTheServerExits) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The client's standard output becomes the write end of the pipe, which is how the server's pid
  // gets back here.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char prog[] = REMOTE_TEST_SERVER;
  char flag[] = "--client";
  char* argv[] = {prog, flag, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, prog, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end must go, or the read below would never see end of file if the client
  // died without printing.
  close(out[1]);
  char buf[32] = {};
  // Blocks until the client has printed, so its setup has reached that point before the kill. One
  // byte of the zeroed buffer is kept back to leave the text terminated for atoi, which gives 0
  // for text that is no number.
  ssize_t n = read(out[0], buf, sizeof buf - 1);
  close(out[0]);
  ASSERT_GT(n, 0);
  int32_t server = std::atoi(buf);
  ASSERT_GT(server, 0);
  // Without this, a server that had already gone would pass the final check for the wrong reason.
  EXPECT_TRUE(running(server));
  // SIGKILL lets no cleanup run in the client, so no release messages come from it; the server has
  // to notice the loss by itself.
  kill(child, SIGKILL);
  int status;
  waitpid(child, &status, 0);
  // The client held the object and a child object, gave the server a sink and connected an
  // events sink to the object: all go.
  EXPECT_TRUE(endsWithin(server, 5000));
}

TEST_F(RemoteCom, AKilledServerGivesTheClientAnErrorNotAHang) {
  ComPtr<ITestServer> s = create();
  int32_t pid = pidOf(s.get());
  HRESULT inFlight = S_OK;
  std::u16string inFlightText;
  std::atomic<bool> calling{false};
  // This thread joins the same multithreaded apartment as the test thread, so it may use s
  // directly without marshaling it.
  std::thread caller([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    calling = true;
    inFlight = s->Sleep(30000);
    // Error records belong to a thread, so this one must be read here and its text copied out. The
    // test thread reads both results only after join.
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) == S_OK) inFlightText = readErrorInfo(info.get()).description;
    CoUninitialize();
  });
  // The kill must find the call on its way: on a loaded machine the caller thread may not have
  // sent it yet a fixed moment after it was started.
  while (!calling) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The flag is raised just before Sleep is called, not after it is sent. The extra half second
  // lets the request reach the server, and the 30 s sleep keeps it unanswered at the kill.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGKILL);
  caller.join();
  EXPECT_EQ(inFlight, RPC_S_CALL_FAILED);
  // The call cut off says what happened, for the client to show.
  EXPECT_EQ(Bstr(inFlightText).ToUtf8(),
            "process " + std::to_string(pid) + " ended or closed its connection during the call");
  // A call begun after the loss gets a different code from the one cut off midway: here the server
  // was never reached, while there it may have done part of the work.
  EXPECT_EQ(s->Nothing(), RPC_S_SERVER_UNAVAILABLE);
  Bstr stale(u"stale");
  BSTR out = stale.Get();
  EXPECT_EQ(s->Echo(Bstr(u"x").Get(), &out), RPC_S_SERVER_UNAVAILABLE);
  // Even a failed call sets its [out] value, so the caller is not left with a pointer that looks
  // like a result. The old string still belongs to stale.
  EXPECT_EQ(out, nullptr);
  s = nullptr;
  // A new activation starts a new server.
  ComPtr<ITestServer> again = create();
  ASSERT_TRUE(again);
  int32_t second = pidOf(again.get());
  EXPECT_NE(second, pid);
  again = nullptr;
  EXPECT_TRUE(endsWithin(second, 5000));
}

// Seeks back to the start after writing, since a reader would otherwise begin at the end and get
// nothing. With an empty string it makes an empty stream to save into.
ComPtr<IStream> StreamWith(const std::string& bytes) {
  ComPtr<IStream> s;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, 1, s.put()), S_OK);
  ULONG n = 0;
  EXPECT_EQ(s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &n), S_OK);
  EXPECT_EQ(s->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  return s;
}

// Takes the size from Stat and rewinds first, because whoever wrote the stream left its position
// at the end. The position is moved again by the read, so callers should not count on it
// afterwards.
std::string ContentsOf(IStream* s) {
  STATSTG st{};
  EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
  std::string bytes(st.cbSize, '\0');
  ULONG n = 0;
  EXPECT_EQ(s->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(s->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &n), S_OK);
  bytes.resize(n);
  return bytes;
}

// The stream made in this process is the yardstick: the steps run on it and on the server's
// stream, and the outcomes must agree. Hardly any expected value is written down, so a step added
// here needs only to record what it saw.
TEST_F(RemoteCom, AStreamInTheServerAnswersAsAStreamOfThisProcessDoes) {
  ComPtr<ITestServer> server = create();
  ComPtr<IStream> remote, local;
  ASSERT_EQ(server->NewStream(remote.put()), S_OK);
  ASSERT_TRUE(remote);
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, 1, local.put()), S_OK);
  // Larger than one piece on the wire, and not a multiple of it.
  std::string big(3 * kStreamChunk + 5, '\0');
  // The pattern repeats every 251 bytes (i = 35 gives 245, i = 36 gives 1), so a piece that is
  // lost or put in the wrong place shows up unless it is shifted by a multiple of 251.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);

  // What a and b mean is up to the step: a count, a position, a size or a second result code. Only
  // the same step's outcomes are compared.
  struct Outcome {
    HRESULT hr = S_OK;
    uint64_t a = 0, b = 0;
    std::string bytes;
    bool operator==(const Outcome&) const = default;
  };
  struct Step {
    const char* name;
    std::function<Outcome(IStream*)> run;
  };
  auto read = [](IStream* s, ULONG cb) {
    Outcome o;
    std::string buf(cb, '\0');
    // Starts at a value no step expects, so a stream that leaves the count unset differs from one
    // that writes it. substr cuts at the buffer's end, so a stale 99 does no harm.
    ULONG n = 99;
    o.hr = s->Read(buf.data(), cb, &n);
    o.a = n;
    o.bytes = buf.substr(0, n);
    return o;
  };
  auto seek = [](IStream* s, int64_t move, DWORD origin) {
    Outcome o;
    // As with the count in read, 77 shows whether a failing seek writes the position or leaves it
    // alone.
    uint64_t at = 77;
    o.hr = s->Seek(move, origin, &at);
    o.a = at;
    return o;
  };
  // The steps share one stream and run in order, each starting where the last left it. Seeking to
  // 10 and reading 100 leaves the position at 110; from one before the end, a read of 64 gets a
  // single byte. Steps that need a known place seek there first.
  const Step steps[] = {
      {"write more than three pieces",
       [&](IStream* s) {
         Outcome o;
         ULONG n = 0;
         o.hr = s->Write(big.data(), static_cast<ULONG>(big.size()), &n);
         o.a = n;
         return o;
       }},
      {"seek to 10", [&](IStream* s) { return seek(s, 10, STREAM_SEEK_SET); }},
      {"read 100", [&](IStream* s) { return read(s, 100); }},
      {"seek to one before the end", [&](IStream* s) { return seek(s, -1, STREAM_SEEK_END); }},
      {"a read past the end is short", [&](IStream* s) { return read(s, 64); }},
      {"an unknown origin fails", [&](IStream* s) { return seek(s, 0, 7); }},
      {"a seek before the start fails", [&](IStream* s) { return seek(s, -1, STREAM_SEEK_SET); }},
      {"read it all from the start",
       [&](IStream* s) {
         seek(s, 0, STREAM_SEEK_SET);
         // Asks for 10 bytes more than the stream holds, so one read covers several wire pieces
         // and also ends short.
         return read(s, static_cast<ULONG>(big.size() + 10));
       }},
      {"a read into no buffer fails",
       [&](IStream* s) {
         Outcome o;
         o.hr = s->Read(nullptr, 5, nullptr);
         return o;
       }},
      {"stat",
       [&](IStream* s) {
         Outcome o;
         STATSTG st{};
         o.hr = s->Stat(&st, STATFLAG_NONAME);
         o.a = st.type;
         o.b = st.cbSize;
         // STATFLAG_NONAME asks for no name, so one that arrives anyway is recorded as a
         // difference. CoTaskMemFree accepts the usual null.
         o.bytes = st.pwcsName ? "named" : "";
         CoTaskMemFree(st.pwcsName);
         return o;
       }},
      {"set the size to 20",
       [&](IStream* s) {
         Outcome o;
         o.hr = s->SetSize(20);
         STATSTG st{};
         s->Stat(&st, STATFLAG_NONAME);
         o.a = st.cbSize;
         return o;
       }},
      {"a clone reads from the same place and moves alone",
       [&](IStream* s) {
         // With the position at 4, the clone reads 8 bytes and stands at 12, while the original
         // must still be at 4. These two positions go into b and a.
         seek(s, 4, STREAM_SEEK_SET);
         ComPtr<IStream> clone;
         Outcome o;
         o.hr = s->Clone(clone.put());
         if (!clone) return o;
         Outcome r = read(clone.get(), 8);
         o.bytes = r.bytes;
         o.a = seek(s, 0, STREAM_SEEK_CUR).a;
         o.b = seek(clone.get(), 0, STREAM_SEEK_CUR).a;
         return o;
       }},
      {"copy 12 bytes into a stream of this process",
       [&](IStream* s) {
         seek(s, 0, STREAM_SEEK_SET);
         ComPtr<IStream> to;
         CreateStreamOnHGlobal(nullptr, 1, to.put());
         Outcome o;
         // The target is a stream of this process in both runs, so for the remote stream the data
         // has to cross back. a gets the bytes read and b the bytes written.
         o.hr = s->CopyTo(to.get(), 12, &o.a, &o.b);
         o.bytes = ContentsOf(to.get());
         return o;
       }},
      {"region locks",
       [&](IStream* s) {
         return Outcome{s->LockRegion(0, 4, 0), 0, 0, ""};
       }},
      {"commit and revert",
       [&](IStream* s) {
         // Braced initializers are evaluated left to right, so Commit runs before Revert. Revert's
         // result travels in a.
         return Outcome{s->Commit(0), static_cast<uint64_t>(s->Revert()), 0, ""};
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Outcome here = step.run(local.get());
    Outcome there = step.run(remote.get());
    EXPECT_EQ(there.hr, here.hr);
    EXPECT_EQ(there.a, here.a);
    EXPECT_EQ(there.b, here.b);
    // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of the whole binary
    // contents.
    EXPECT_TRUE(there.bytes == here.bytes) << there.bytes.size() << " bytes against " << here.bytes.size();
  }
}

TEST_F(RemoteCom, AnObjectOfTheServerLoadsAndSavesThroughTheClientsStreams) {
  ComPtr<ITestServer> server = create();
  ComPtr<IUnknown> object;
  ASSERT_EQ(server->NewStore(object.put()), S_OK);
  ComPtr<IPersistStream> store = object.as<IPersistStream>();
  ASSERT_TRUE(store);
  // A length and 17 bytes, with NULs and bytes above 0x7F.
  const std::string body("\x01\x00\x00\x00HTML=0\x00\x83\x5C\xFF\x00\x00\x00\x00\x00", 17);
  const uint32_t length = 17;
  // The image is 4 bytes of length in the machine's byte order followed by the 17 bytes of body,
  // 21 in all; GetSizeMax is checked against that total below.
  const std::string image = std::string(reinterpret_cast<const char*>(&length), 4) + body;

  EXPECT_EQ(store->IsDirty(), S_OK);
  // The stream lives in this process, so the server's object reads it by calling back while this
  // call waits.
  ASSERT_EQ(store->Load(StreamWith(image).get()), S_OK);
  EXPECT_EQ(store->IsDirty(), S_FALSE);
  ComPtr<IStream> saved = StreamWith("");
  ASSERT_EQ(store->Save(saved.get(), 1), S_OK);
  EXPECT_TRUE(ContentsOf(saved.get()) == image);
  uint64_t size = 0;
  EXPECT_EQ(store->GetSizeMax(&size), S_OK);
  EXPECT_EQ(size, image.size());
  CLSID clsid{};
  EXPECT_EQ(store->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, kStoreClsid);
  ComPtr<IPersist> persist = object.as<IPersist>();
  ASSERT_TRUE(persist);
  // Cleared so that the answer left by the call above cannot pass for this one.
  clsid = CLSID{};
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, kStoreClsid);

  // Streams that end early: the server's short reads are seen as such.
  const std::string shortOnes[] = {std::string("\x11\x00", 2), image.substr(0, 10)};
  // The first has only 2 of the 4 length bytes. The second has the whole length, 17, but just 6
  // bytes of body after it, so the two fail at different reads.
  for (const std::string& bytes : shortOnes) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(store->Load(StreamWith(bytes).get()), STG_E_READFAULT);
  }
  // The failed loads kept the image.
  ComPtr<IStream> again = StreamWith("");
  ASSERT_EQ(store->Save(again.get(), 0), S_OK);
  EXPECT_TRUE(ContentsOf(again.get()) == image);
}

TEST_F(RemoteCom, AnActivationJustAfterTheLastReleaseReachesAWorkingServer) {
  // The server quits at its last release while the next client may already hold its class
  // object: that client must get a new server, never a failure or a dead object.
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(u"Quorel.RemoteTest", &clsid), S_OK);
    // Declared inside the loop so that the end of a round drops the last reference, and the next
    // round's activation runs into the server as it quits. The timing varies, hence many rounds.
    ComPtr<ITestServer> s;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, s.putVoid());
    ASSERT_EQ(hr, S_OK);
    // Activation alone could hand out a proxy to an object that is already gone; only a call shows
    // that the server behind it works.
    ASSERT_EQ(s->Nothing(), S_OK);
  }
}

TEST_F(RemoteCom, ActivationFailuresAreReportedAtOnce) {
  auto start = std::chrono::steady_clock::now();
  ComPtr<IUnknown> u;
  EXPECT_EQ(CoCreateInstance(kExitingClsid, nullptr, CLSCTX_LOCAL_SERVER, IUnknown::iid, u.putVoid()),
            CO_E_SERVER_EXEC_FAILURE);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  std::u16string why = readErrorInfo(info.get()).description;
  EXPECT_NE(why.find(u"status 3"), std::u16string::npos);
  // The quick return shows that the starter noticed the process exit, as the status in the message
  // does too.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // no deadline waited

  CLSID clsid;
  // An unregistered name fails at the lookup, before there is a class to start.
  EXPECT_EQ(CLSIDFromProgID(u"Quorel.NoSuchClass", &clsid), CO_E_CLASSSTRING);
}

TEST_F(RemoteCom, AConnectedSinkGetsTheEventsOnItsOwnThreadUntilItDisconnects) {
  std::thread([] {
    CoInitialize(nullptr);
    {
      ComPtr<ITestServer> s = create();
      ASSERT_TRUE(s);
      auto first = EventsSink::create(u"first");
      auto second = EventsSink::create(u"second");
      DWORD a = 0, b = 0;
      ASSERT_EQ(connectionAdvise(s.get(), ITestEvents::iid, first->unknown(), &a), S_OK);
      ASSERT_EQ(connectionAdvise(s.get(), ITestEvents::iid, second->unknown(), &b), S_OK);
      EXPECT_NE(a, 0u);
      EXPECT_NE(a, b);
      int32_t n = 0;
      EXPECT_EQ(s->get_Connections(&n), S_OK);
      EXPECT_EQ(n, 2);

      Bstr name;
      // Fire returns after the sinks have been called, so their counts can be checked at once.
      // This thread serves both events while it waits.
      ASSERT_EQ(s->Fire(7, Bstr(u"和文：こんにちは").Get(), name.Receive()), S_OK);
      for (EventsSink* sink : {first.get(), second.get()}) {
        EXPECT_EQ(sink->texts.load(), 1);
        EXPECT_EQ(sink->lastKind.load(), 7);
        EXPECT_EQ(sink->lastText, u"和文：こんにちは");
        // Events reach a single-threaded client on its own thread, while it waits on its call.
        EXPECT_EQ(sink->thread.load(), win::GetCurrentThreadId());
      }
      // The by-reference slot went to each sink in turn and came back filled by the last.
      EXPECT_EQ(std::u16string(name.View()), u"second");

      EXPECT_EQ(connectionUnadvise(s.get(), ITestEvents::iid, a), S_OK);
      // A cookie is good for one disconnect; using it again is refused and leaves the second
      // sink's connection alone.
      EXPECT_EQ(connectionUnadvise(s.get(), ITestEvents::iid, a), CONNECT_E_NOCONNECTION);
      ASSERT_EQ(s->Fire(8, Bstr(u"again").Get(), name.Receive()), S_OK);
      // The first sink stays at its one event from before, while the second goes from 1 to 2.
      EXPECT_EQ(first->texts.load(), 1);
      EXPECT_EQ(second->texts.load(), 2);
      EXPECT_EQ(connectionUnadvise(s.get(), ITestEvents::iid, b), S_OK);
      EXPECT_EQ(s->get_Connections(&n), S_OK);
      EXPECT_EQ(n, 0);
    }
    CoUninitialize();
  }).join();
}

TEST_F(RemoteCom, ConnectionPointsRefuseWhatTheyCannotConnect) {
  ComPtr<ITestServer> s = create();
  ASSERT_TRUE(s);
  ComPtr<IConnectionPointContainer> container = s.as<IConnectionPointContainer>();
  ASSERT_TRUE(container);
  ComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(ITestSink::iid, point.put()), CONNECT_E_NOCONNECTION);
  EXPECT_FALSE(point);
  ASSERT_EQ(container->FindConnectionPoint(ITestEvents::iid, point.put()), S_OK);
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, ITestEvents::iid);
  // The point leads back to the object itself.
  ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(point->GetConnectionPointContainer(back.put()), S_OK);
  EXPECT_EQ(back.as<IUnknown>().get(), s.as<IUnknown>().get());

  // A sink without the outgoing interface, and no sink at all.
  auto wrong = Sink::create();
  // A nonzero start makes it visible that the refused Advise sets the cookie to 0.
  DWORD cookie = 99;
  EXPECT_EQ(point->Advise(wrong->unknown(), &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(connectionAdvise(s.get(), ITestEvents::iid, nullptr, &cookie), E_POINTER);
  // Here the sink is a proper one but the object offers no connection point for this interface, so
  // the lookup fails before any sink is looked at. That is why the code differs from the one for
  // the wrong sink.
  EXPECT_EQ(connectionAdvise(s.get(), ITestSink::iid, EventsSink::create()->unknown(), &cookie),
            CONNECT_E_NOCONNECTION);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
  // Starts at -1 so that the 0 below must come from the server; it shows that the refused attempts
  // left no connection behind.
  int32_t n = -1;
  EXPECT_EQ(s->get_Connections(&n), S_OK);
  EXPECT_EQ(n, 0);
  // An object that is no source.
  auto plain = Sink::create();
  // This object has no connection point container at all, so the failure is that of the interface
  // query, not a connection error.
  EXPECT_EQ(connectionAdvise(plain->unknown(), ITestEvents::iid, EventsSink::create()->unknown(), &cookie),
            E_NOINTERFACE);
}

}  // namespace
