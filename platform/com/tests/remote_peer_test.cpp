// A server's other peers, as a hostile process of the same user would be one: it names objects
// it was never given, holds a thousand connections open without greeting, runs the server out
// of descriptors, and sends frames too large to take in. The server refuses each and goes on
// serving its real clients.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/proxy.h"
#include "platform/com/registration.h"
#include "platform/com/remote_objects.h"
#include "platform/com/testing/raw_peer.h"
#include "platform/com/tests/remote_test_objects.h"
#include "platform/com/wire_codec.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/session_directory.h"
#include "platform/win/transport.h"
#include "platform/win/unaligned_words.h"

extern char** environ;

using namespace platform::com;
using namespace remote_test;
namespace ipc = platform::win::ipc;
namespace rawpeer = platform::com::testing;

namespace {

std::vector<uint8_t> CallBody(uint64_t oid, const IID& iid, uint16_t slot,
                              const std::vector<uint8_t>& args = {}) {
  wire::Writer w;
  w.u64(oid);
  w.guid(iid);
  w.u16(slot);
  w.u16(0);
  w.raw(args.data(), args.size());
  return w.bytes();
}

HRESULT ResultOf(const ipc::Frame& f) {
  return f.body.size() >= 4 ? static_cast<HRESULT>(platform::win::Load32(f.body.data())) : E_UNEXPECTED;
}

// The object id in a RETURN whose one [out] value is an object the server made for the caller.
uint64_t ObjectIn(const ipc::Frame& f) {
  // hr, outs present, no error record, then the reference: magic, kind, pid, start, oid.
  constexpr size_t kOidAt = 4 + 1 + 1 + 4 + 4 + 4 + 8;
  if (ResultOf(f) != S_OK || f.body.size() < kOidAt + 8) return 0;
  return platform::win::Load64(f.body.data() + kOidAt);
}

// Has the server make a test object for the raw peer, as an activation would; its id, or 0.
uint64_t NewTestObject(rawpeer::RawSocket& peer) {
  wire::Writer which;
  which.guid(kTestClsid);
  which.guid(IClassFactory::iid);
  ipc::Frame reply;
  if (!peer.Send(ipc::kCall, 100, CallBody(0, IID{}, kGetClassObjectSlot, which.bytes())) ||
      !peer.Receive(&reply))
    return 0;
  const uint64_t factory = ObjectIn(reply);
  if (factory == 0) return 0;
  wire::Writer create;
  create.u32(0x4A424F51);  // a null object reference: no outer object
  create.u32(0);
  create.guid(ITestServer::iid);
  if (!peer.Send(ipc::kCall, 101, CallBody(factory, IClassFactory::iid, 3, create.bytes())) ||
      !peer.Receive(&reply))
    return 0;
  return ObjectIn(reply);
}

// CPU time a process has used, in seconds.
double CpuSeconds(int32_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The most memory a process has had resident, in kilobytes.
long PeakKb(int32_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// How many descriptors a process has open.
size_t OpenDescriptors(int32_t pid) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

// Runs `body` in a child process (which must not use this process's COM) and gives its exit
// status.
template <class F>
int InChild(F body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A second real client: starts, creates the test object, prints the server's pid. True when it
// did so within the time limit.
bool AnotherClientGetsIn(int ms) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char prog[] = REMOTE_TEST_SERVER;
  char flag[] = "--client";
  char* argv[] = {prog, flag, nullptr};
  pid_t child = 0;
  bool spawned = posix_spawn(&child, prog, &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  bool answered = false;
  if (spawned) {
    pollfd p{out[0], POLLIN, 0};
    char buf[32] = {};
    answered = poll(&p, 1, ms) > 0 && read(out[0], buf, sizeof buf - 1) > 0 && std::atoi(buf) > 0;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(out[0]);
  return answered;
}

class RemotePeers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    registerTestInterfaces();
    ASSERT_EQ(
        registerClass({kTestClsid, kTestProgId, std::string(kTestProgId) + ".1", "Remote test", "", true, ""},
                      REMOTE_TEST_SERVER),
        S_OK);
  }
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, server.putVoid()),
              S_OK);
    ASSERT_EQ(server->get_Pid(&pid), S_OK);
    serverKey = ipc::KeyOfPid(static_cast<uint32_t>(pid));
    socketPath = ipc::Transport::instance().socketPathOf(serverKey);
  }
  void TearDown() override {
    server = nullptr;
    CoUninitialize();
  }

  // The object id under which the server gave this process `object`.
  static uint64_t OidOf(IUnknown* object) {
    ComPtr<IInprocProxy> proxy;
    if (FAILED(object->QueryInterface(IInprocProxy::iid, proxy.putVoid()))) return 0;
    return proxy->manager()->isRemote() ? proxy->manager()->remote()->oid : 0;
  }

  ComPtr<ITestServer> server;
  int32_t pid = 0;
  ipc::ProcessKey serverKey;
  std::string socketPath;
};

TEST_F(RemotePeers, APeerNamingAnObjectItWasNotGivenGetsAnError) {
  const uint64_t oid = OidOf(server.get());
  ASSERT_NE(oid, 0u);
  // Nothing = slot 7 of ITestServer.
  const std::string path = socketPath;
  int status = InChild([&] {
    rawpeer::RawSocket peer = rawpeer::RawSocket::Dial(path);
    if (!peer.valid() || !peer.Greet(ipc::SelfKey())) return 1;
    ipc::Frame reply;
    // The peer's own object answers it.
    const uint64_t own = NewTestObject(peer);
    if (own == 0 || !peer.Send(ipc::kCall, 1, CallBody(own, ITestServer::iid, 7)) || !peer.Receive(&reply) ||
        ResultOf(reply) != S_OK)
      return 5;
    // A call of this client's object.
    if (!peer.Send(ipc::kCall, 1, CallBody(oid, ITestServer::iid, 7)) || !peer.Receive(&reply) ||
        ResultOf(reply) != RPC_E_DISCONNECTED)
      return 2;
    // A question for another interface of it.
    wire::Writer qi;
    qi.u64(oid);
    qi.guid(IDispatch::iid);
    if (!peer.Send(ipc::kCall, 2, CallBody(0, IID{}, kRemQueryInterfaceSlot, qi.bytes())) ||
        !peer.Receive(&reply) || ResultOf(reply) != RPC_E_DISCONNECTED)
      return 3;
    // Its release ends the peer's connection, not the object.
    wire::Writer release;
    release.u32(1);
    release.u64(oid);
    release.u32(1);
    if (!peer.Send(ipc::kRelease, 0, release.bytes()) || !peer.ClosedWithin(5000)) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(server->Nothing(), S_OK);
  int32_t objects = 0;
  EXPECT_EQ(server->get_Objects(&objects), S_OK);
  EXPECT_GE(objects, 1);
}

TEST_F(RemotePeers, AThousandIdleConnectionsNeitherStopARealClientNorSpinACore) {
  const std::string path = socketPath;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  if (holder == 0) {
    close(ready[0]);
    rlimit room{};
    getrlimit(RLIMIT_NOFILE, &room);
    room.rlim_cur = std::max<rlim_t>(room.rlim_cur, std::min<rlim_t>(room.rlim_max, 2048));
    setrlimit(RLIMIT_NOFILE, &room);
    std::vector<rawpeer::RawSocket> idle;
    for (int i = 0; i < 1000; ++i) idle.push_back(rawpeer::RawSocket::Dial(path));
    char opened = 'y';
    for (const auto& s : idle) opened = s.valid() ? opened : 'n';
    (void)!write(ready[1], &opened, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char opened = 0;
  ASSERT_EQ(read(ready[0], &opened, 1), 1);
  close(ready[0]);
  EXPECT_EQ(opened, 'y') << "the peer could not open all its sockets";
  const double before = CpuSeconds(pid);
  EXPECT_TRUE(AnotherClientGetsIn(10000));
  for (int i = 0; i < 50; ++i) ASSERT_EQ(server->Nothing(), S_OK);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double used = CpuSeconds(pid) - before;
  // The server keeps only a few of them open.
  const size_t descriptors = OpenDescriptors(pid);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_LT(used, 0.5) << "the server used " << used << " s of CPU while idle sockets were open";
  EXPECT_LT(descriptors, 200u);
}

// The number of threads a process has.
int ThreadsOf(int32_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
  return -1;
}

TEST_F(RemotePeers, ManyWaitingCallsDoNotMakeAThreadEach) {
  // 400 calls at once, each holding its thread for 300 ms: the server serves them with at most
  // its cap of threads, the rest waiting their turn, and all are answered.
  constexpr int kCalls = 400;
  std::atomic<int> answered{0};
  std::atomic<int> mostThreads{0};
  std::atomic<bool> done{false};
  std::thread watch([&] {
    while (!done) {
      mostThreads = std::max(mostThreads.load(), ThreadsOf(pid));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::vector<std::thread> callers;
  for (int i = 0; i < kCalls; ++i) {
    callers.emplace_back([&] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      if (server->Sleep(300) == S_OK) ++answered;
      CoUninitialize();
    });
  }
  for (auto& t : callers) t.join();
  done = true;
  watch.join();
  EXPECT_EQ(answered, kCalls);
  EXPECT_LE(mostThreads, 256 + 16) << "the server had " << mostThreads << " threads";
}

bool EndsWithin(int32_t pid, int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    if (kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(RemotePeers, SocketFilesArePrivateAndGoWithTheirProcess) {
  EXPECT_TRUE(S_ISSOCK(ModeOf(socketPath)));
  EXPECT_EQ(ModeOf(socketPath) & 0777, 0600u);
  const std::string own = ipc::Transport::instance().socketPathOf(ipc::SelfKey());
  EXPECT_EQ(ModeOf(own) & 0777, 0600u);
  // A server that exits takes its socket file with it.
  server = nullptr;
  ASSERT_TRUE(EndsWithin(pid, 10000));
  EXPECT_EQ(ModeOf(socketPath), 0u) << socketPath << " is still there";
  // One that is killed cannot; the next process to start clears it away.
  ASSERT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, server.putVoid()),
            S_OK);
  int32_t killed = 0;
  ASSERT_EQ(server->get_Pid(&killed), S_OK);
  const std::string left =
      ipc::Transport::instance().socketPathOf(ipc::KeyOfPid(static_cast<uint32_t>(killed)));
  ASSERT_TRUE(S_ISSOCK(ModeOf(left)));
  kill(killed, SIGKILL);
  ASSERT_TRUE(EndsWithin(killed, 10000));
  server = nullptr;
  ASSERT_EQ(CoCreateInstance(kTestClsid, nullptr, CLSCTX_LOCAL_SERVER, ITestServer::iid, server.putVoid()),
            S_OK);
  EXPECT_EQ(ModeOf(left), 0u) << left << " is still there";
}

TEST_F(RemotePeers, APeerThatNeverSaysHelloIsClosed) {
  rawpeer::RawSocket peer = rawpeer::RawSocket::Dial(socketPath);
  ASSERT_TRUE(peer.valid());
  // A few bytes of a header, and then nothing.
  ASSERT_TRUE(peer.Write(std::vector<uint8_t>(5, 0)));
  EXPECT_TRUE(peer.ClosedWithin(10000));
}

TEST_F(RemotePeers, AServerOutOfDescriptorsRefusesWithoutSpinningAndServesAgain) {
  // The server may hold 64 descriptors; 200 sockets that never greet arrive at once.
  rlimit low{64, 64};
  rlimit old{};
  ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &low, &old), 0);
  const std::string path = socketPath;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  if (holder == 0) {
    close(ready[0]);
    std::vector<rawpeer::RawSocket> idle;
    for (int i = 0; i < 200; ++i) idle.push_back(rawpeer::RawSocket::Dial(path));
    char opened = 'y';
    for (const auto& s : idle) opened = s.valid() ? opened : 'n';
    (void)!write(ready[1], &opened, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char opened = 0;
  ASSERT_EQ(read(ready[0], &opened, 1), 1);
  close(ready[0]);
  EXPECT_EQ(opened, 'y') << "the peer could not open all its sockets";
  const double before = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double used = CpuSeconds(pid) - before;
  EXPECT_LT(used, 0.5) << "the server used " << used << " s of CPU at its descriptor limit";
  // Its own client is served throughout, and a new one gets in.
  EXPECT_EQ(server->Nothing(), S_OK);
  EXPECT_TRUE(AnotherClientGetsIn(10000));
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  prlimit(pid, RLIMIT_NOFILE, &old, nullptr);
}

TEST_F(RemotePeers, AFrameTooLargeIsRefusedBeforeItIsReadIntoMemory) {
  const std::string path = socketPath;
  const long peakBefore = PeakKb(pid);
  struct Case {
    const char* what;
    bool greeted;        // the peer has said HELLO first
    uint32_t announced;  // the body length in the header
    size_t sent;         // body bytes the peer tries to send
  };
  const Case cases[] = {
      {"a header over the limit", true, ipc::kMaxBody + 1, size_t{16} << 20},
      {"a header of 4 GB", true, 0xFFFFFFFFu, size_t{16} << 20},
      {"a 60 MiB call before HELLO", false, 60u << 20, size_t{60} << 20},
  };
  for (const Case& c : cases) {
    int status = InChild([&] {
      rawpeer::RawSocket peer = rawpeer::RawSocket::Dial(path);
      if (!peer.valid() || (c.greeted && !peer.Greet(ipc::SelfKey()))) return 1;
      std::vector<uint8_t> header(ipc::kHeaderSize, 0);
      platform::win::Store32(header.data(), c.announced);
      header[4] = ipc::kCall;
      header[8] = 1;
      if (!peer.Write(header)) return 2;
      // The server closes at the header: the body does not get through.
      if (peer.Write(std::vector<uint8_t>(c.sent, 0))) return 3;
      return 0;
    });
    EXPECT_EQ(status, 0) << c.what;
  }
  EXPECT_LT(PeakKb(pid) - peakBefore, 8 * 1024)
      << "the server's peak grew by " << (PeakKb(pid) - peakBefore) / 1024 << " MiB";

  // Within the limit, an array of 30 million empty VARIANTs (60 MiB on the wire, 480 MiB in
  // memory) is refused before it is made.
  int status = InChild([&] {
    rawpeer::RawSocket peer = rawpeer::RawSocket::Dial(path);
    if (!peer.valid() || !peer.Greet(ipc::SelfKey())) return 1;
    const uint64_t own = NewTestObject(peer);
    if (own == 0) return 3;
    const uint32_t count = 30u << 20;
    wire::Writer args;
    args.u16(static_cast<uint16_t>(VT_ARRAY | VT_VARIANT));
    args.u16(1);
    args.u16(VT_VARIANT);
    args.u32(count);
    args.u32(0);
    std::vector<uint8_t> body = CallBody(own, ITestServer::iid, 17, args.bytes());  // Sum
    body.resize(body.size() + size_t{count} * 2 + 8, 0);
    peer.Send(ipc::kCall, 1, body);
    return peer.ClosedWithin(10000) ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_LT(PeakKb(pid) - peakBefore, 160 * 1024)
      << "the server's peak grew by " << (PeakKb(pid) - peakBefore) / 1024 << " MiB";
  EXPECT_EQ(server->Nothing(), S_OK);
}

}  // namespace
