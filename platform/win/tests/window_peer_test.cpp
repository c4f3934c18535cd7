// Window messages between two processes: the peer (window_peer) is started by each test and
// reached only through the handles it posts back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/testing/program_test_home.h"
#include "platform/win/messages.h"
#include "platform/win/tests/window_peer_messages.h"
#include "platform/win/window_directory.h"
#include "platform/win/window_frames.h"

// Checks window messages between this process and a second one it starts, then the shared window
// directory file and the encoding of window frames. TestProc records in gSeen what the peer posts,
// and PumpUntil dispatches this thread's messages until the recorded state satisfies the test, so
// recording and checking happen on one thread without a lock. gSeen has to be cleared before a
// peer is started, or answers of an earlier peer could satisfy a wait.
extern char** environ;

using namespace platform::win;
using namespace window_peer;

namespace {

// What the peer has reported since the last reset. The default values mean "not heard yet", and
// the waits rely on that.
struct Seen {
  HWND peer = HWND_NULL;
  HWND peerPrivate = HWND_NULL;
  UINT registered = 0;
  WPARAM registeredArg = 0;
  bool reported = false;
  WPARAM reportCount = 0;
  LPARAM reportFlags = 0;
  HWND remade = HWND_NULL;
  // The thread that ran the kSentBack handler, kept to show that a thread waiting in SendMessage
  // answers sends made back to it.
  ThreadId sentBackThread = 0;
  std::vector<WPARAM> lastWords;
};
Seen gSeen;

LRESULT TestProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case kHello:
      gSeen.peer = static_cast<HWND>(w);
      gSeen.peerPrivate = static_cast<HWND>(l);
      return 0;
    case kReportAnswer:
      gSeen.reported = true;
      gSeen.reportCount = w;
      gSeen.reportFlags = l;
      return 0;
    case kSentBack:
      gSeen.sentBackThread = GetCurrentThreadId();
      // The peer sends this message rather than posting it, so the returned value travels back to
      // it.
      return static_cast<LRESULT>(w * 10);
    case kRemade:
      gSeen.remade = static_cast<HWND>(w);
      return 0;
    case kLastWords:
      gSeen.lastWords.push_back(w);
      return 0;
    default:
      // Registered messages have numbers from 0xC000 up that are known only at run time, so they
      // cannot be case labels. Any of them is recorded here, and the test compares the number
      // later.
      if (msg >= 0xC000) {
        gSeen.registered = msg;
        gSeen.registeredArg = w;
        return 0;
      }
      return DefWindowProc(h, msg, w, l);
  }
}

// Dispatches this thread's messages until `done` holds or the time runs out.
bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
  // The deadline is fixed once, so messages that do not satisfy the condition cannot prolong the
  // wait.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG m;
    while (PeekMessage(&m, HWND_NULL, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    // Asked only after the queue is drained, so whatever has already arrived counts even when the
    // time is up.
    if (done()) return true;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // With no handles to wait for, this sleeps until a message comes or the remaining time ends.
    MsgWaitForMultipleObjects(0, nullptr, 0, static_cast<DWORD>(left.count()), QS_ALLINPUT);
  }
}

// Starts the peer program with these arguments and returns its pid, or 0 when it could not be
// started, so callers test for a value above 0.
pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string prog = WINDOW_PEER;
  argv.push_back(prog.data());
  // posix_spawn takes pointers to writable text. They point into this copy, which must stay
  // unchanged and alive until the call returns.
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// Waits until the process ends and gives its exit code, or -1 when a signal ended it, as after
// SIGKILL.
int Reap(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class WindowPeer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterClass("WindowPeerTest", TestProc); }
  void SetUp() override {
    gSeen = Seen{};
    own_ = CreateWindowEx("WindowPeerTest", "test");
    ASSERT_NE(own_, HWND_NULL);
    child_ = Spawn({"serve", std::to_string(toLong(own_))});
    ASSERT_GT(child_, 0);
    // The peer posts its registered message after kHello. Waiting for both means neither can
    // arrive in the middle of a test.
    ASSERT_TRUE(PumpUntil([] { return gSeen.peer != HWND_NULL && gSeen.registered != 0; }));
  }
  void TearDown() override {
    // A test that reaps the peer itself must set child_ to 0, because a reaped pid may already
    // belong to another process when this kill runs.
    if (child_ > 0) {
      kill(child_, SIGKILL);
      Reap(child_);
    }
    DestroyWindow(own_);
  }
  HWND own_ = HWND_NULL;
  pid_t child_ = 0;
};

TEST_F(WindowPeer, PostsArriveInOrderAndHandlesMeanTheSameWindowEverywhere) {
  HWND peer = gSeen.peer;
  EXPECT_NE(peer, own_);
  EXPECT_TRUE(IsWindow(peer));
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(peer, &pid), 0u);
  EXPECT_EQ(pid, static_cast<DWORD>(child_));
  // The peer registered the name by itself and got the number this process gets.
  EXPECT_EQ(gSeen.registered, RegisterWindowMessage(kRegisteredName));
  EXPECT_EQ(gSeen.registeredArg, 7u);

  for (WPARAM n = 0; n < 1000; ++n) ASSERT_TRUE(PostMessage(peer, kNumbered, n, 0));
  // A window kept to its process takes nothing from here.
  ASSERT_TRUE(IsWindow(gSeen.peerPrivate));
  // The result of this post is not what counts: the private window's procedure counts every
  // message from WM_APP up, and the report below carries that count.
  PostMessage(gSeen.peerPrivate, kNumbered, 0, 0);
  EXPECT_EQ(SendMessage(gSeen.peerPrivate, kTriple, 1, 0), 0);
  ASSERT_TRUE(PostMessage(peer, kReport, 0, 0));
  ASSERT_TRUE(PumpUntil([] { return gSeen.reported; }));
  EXPECT_EQ(gSeen.reportCount, 1000u);
  // Bit 0 says the numbers came in order and the bits above it hold the private window's count.
  // The expected value is 1; a single message reaching the private window would make it 3.
  EXPECT_EQ(gSeen.reportFlags & 1, 1);
  EXPECT_EQ(gSeen.reportFlags >> 1, 0);

  // 14 * 3 + 1 = 43.
  EXPECT_EQ(SendMessage(peer, kTriple, 14, 0), 43);
  // The peer sends back while it handles the message: this thread answers while it waits.
  EXPECT_EQ(SendMessage(peer, kSendBack, 5, 0), 51);
  EXPECT_EQ(gSeen.sentBackThread, GetCurrentThreadId());

  ASSERT_TRUE(PostMessage(peer, kRemake, 0, 0));
  ASSERT_TRUE(PumpUntil([] { return gSeen.remade != HWND_NULL; }));
  HWND again = gSeen.remade;
  // A handle kept from the destroyed window must not come to name its successor, even in the same
  // process.
  EXPECT_NE(again, peer);
  EXPECT_FALSE(IsWindow(peer));
  // Cleared first, so the error read below can only come from the failed post.
  SetLastError(0);
  EXPECT_FALSE(PostMessage(peer, kNumbered, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessage(peer, kTriple, 1, 0), 0);
  EXPECT_EQ(SendMessage(again, kTriple, 2, 0), 7);

  ASSERT_TRUE(PostMessage(again, kQuit, 0, 0));
  // kQuit ends the peer's message loop with code 0. Waiting for the exit here makes sure the owner
  // is gone before its handles are tried again.
  EXPECT_EQ(Reap(child_), 0);
  child_ = 0;
  // The owner has ended: its handles are dead wherever they are asked about.
  EXPECT_FALSE(IsWindow(again));
  EXPECT_FALSE(PostMessage(again, kNumbered, 0, 0));
  EXPECT_EQ(GetWindowThreadProcessId(again, nullptr), 0u);
}

TEST_F(WindowPeer, ASendToAPeerThatIsKilledAnswersZeroInsteadOfHanging) {
  HWND peer = gSeen.peer;
  pid_t victim = child_;
  // The delay gives the send time to reach the peer, which then sleeps for 30 s in kHang. An
  // answer within 10 s therefore cannot come from the handler finishing; the wait has to end
  // because the peer died.
  std::thread killer([victim] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(victim, SIGKILL);
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendMessage(peer, kHang, 0, 0), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // Joined before the reap: until waitpid collects the process its pid stays taken, so the kill
  // cannot hit a stranger.
  killer.join();
  Reap(child_);
  child_ = 0;
  EXPECT_FALSE(IsWindow(peer));
}

// A process that posts and exits at once sends its last frames and the end of its stream
// together; every one of them still arrives, in order.
TEST(WindowPeerExit, PostsMadeJustBeforeTheSenderExitsArrive) {
  RegisterClass("WindowPeerExitTest", TestProc);
  HWND own = CreateWindowEx("WindowPeerExitTest", "test");
  ASSERT_NE(own, HWND_NULL);
  // Whether the last frames and the end of the stream are read together depends on timing, hence
  // many rounds.
  for (int round = 0; round < 20; ++round) {
    gSeen = Seen{};
    pid_t pid = Spawn({"post-and-exit", std::to_string(toLong(own)), "3"});
    ASSERT_GT(pid, 0);
    // Reaping before pumping means the sender is already gone when its messages are dispatched.
    // Exit code 0 also says that it saw none of its posts refused.
    ASSERT_EQ(Reap(pid), 0);
    ASSERT_TRUE(PumpUntil([] { return gSeen.lastWords.size() == 3; }, 5000)) << "round " << round;
    EXPECT_EQ(gSeen.lastWords, (std::vector<WPARAM>{0, 1, 2}));
  }
  DestroyWindow(own);
}

// ---- the directory file ----

std::string FreshFolder(const char* name) {
  // Makes a sibling of the current runtime folder, so QUOREL_RUNTIME_DIR must be set before this
  // is called.
  std::string dir = std::string(std::getenv("QUOREL_RUNTIME_DIR")) + "-" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  // create_directory leaves the mode to the umask, and 022 would give 0755. The folder must be
  // private, so that the file in it decides the outcome.
  chmod(dir.c_str(), 0700);
  return dir;
}

// Runs the peer's "shared" check with another session folder.
int SharedIn(const std::string& dir) {
  std::string old = std::getenv("QUOREL_RUNTIME_DIR");
  // The child gets its environment when it is spawned, so the old value can be put back at once,
  // before the child has finished.
  setenv("QUOREL_RUNTIME_DIR", dir.c_str(), 1);
  pid_t pid = Spawn({"shared"});
  setenv("QUOREL_RUNTIME_DIR", old.c_str(), 1);
  return pid > 0 ? Reap(pid) : -1;
}

TEST(WindowDirectoryFile, OnlyAPrivateFileOfThisUserIsShared) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> prepare;
    bool shared;
  };
  const Case cases[] = {
      {"fresh", [](const std::string&) {}, true},
      {"others-may-read",
       [](const std::string& f) {
         close(open(f.c_str(), O_CREAT | O_WRONLY, 0600));
         // The file belongs to this user and differs from a private one in its mode; chmod sets
         // that mode whatever the umask is.
         chmod(f.c_str(), 0644);
       },
       false},
      {"symlink", [](const std::string& f) { ASSERT_EQ(symlink("/dev/null", f.c_str()), 0); }, false},
      {"folder", [](const std::string& f) { std::filesystem::create_directory(f); }, false},
      {"damaged",
       [](const std::string& f) {
         int fd = open(f.c_str(), O_CREAT | O_WRONLY, 0600);
         // Owner, mode and size are right and only the content is junk. This case is expected to
         // be shared all the same, with the size unchanged.
         std::vector<uint8_t> junk(ipc::kDirectoryFileSize, 0xA5);
         ASSERT_EQ(write(fd, junk.data(), junk.size()), static_cast<ssize_t>(junk.size()));
         close(fd);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = FreshFolder(c.name);
    std::string file = dir + "/windows.shm";
    c.prepare(file);
    EXPECT_EQ(SharedIn(dir) == 0, c.shared);
    if (!c.shared) continue;
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(static_cast<size_t>(st.st_size), ipc::kDirectoryFileSize);
    std::filesystem::remove_all(dir);
  }
}

TEST(WindowDirectoryFile, DamagedSlotsNameNoWindow) {
  // live, generation, pid, thread, start
  struct Case {
    const char* name;
    uint32_t live, generation, pid, thread;
    uint64_t start;
    uint32_t slot;
    bool expectLive;
  };
  // Each row after the first changes one value of the sound row, so a failing case points at a
  // single check.
  const Case cases[] = {
      {"sound", 1, 5, 100, 101, 77, 3, true},
      {"live is 2", 2, 5, 100, 101, 77, 3, false},
      {"generation 0", 1, 0, 100, 101, 77, 3, false},
      {"generation past the limit", 1, ipc::kMaxWindowGeneration + 1, 100, 101, 77, 3, false},
      {"no pid", 1, 5, 0, 101, 77, 3, false},
      {"no start", 1, 5, 100, 101, 0, 3, false},
      {"no thread", 1, 5, 100, 0, 77, 3, false},
      {"slot 0", 1, 5, 100, 101, 77, 0, false},
      {"slot past the table", 1, 5, 100, 101, 77, ipc::kWindowSlots, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> image(ipc::kDirectoryFileSize, 0);
    // A slot past the table has no place in the image. Its record goes to slot 3 instead, while
    // the read below still asks for the number out of range.
    uint32_t at = c.slot < ipc::kWindowSlots ? c.slot : 3;
    uint8_t* p = image.data() + ipc::kDirectoryHeaderSize + at * ipc::kDirectorySlotSize;
    // The fields sit at offsets 0, 4, 8 and 12 with four bytes each, and the start time takes
    // eight bytes at 16. These offsets have to follow the layout that ReadDirectorySlot reads.
    std::memcpy(p, &c.live, 4);
    std::memcpy(p + 4, &c.generation, 4);
    std::memcpy(p + 8, &c.pid, 4);
    std::memcpy(p + 12, &c.thread, 4);
    std::memcpy(p + 16, &c.start, 8);
    ipc::DirectorySlot s = ipc::ReadDirectorySlot(image.data(), image.size(), c.slot);
    EXPECT_EQ(s.live, c.expectLive);
    if (c.expectLive) {
      EXPECT_EQ(s.generation, c.generation);
      EXPECT_EQ(s.owner.process.pid, c.pid);
      EXPECT_EQ(s.owner.thread, c.thread);
    }
  }
  // A short image has no slots past its end.
  std::vector<uint8_t> shortImage(ipc::kDirectoryHeaderSize + 2 * ipc::kDirectorySlotSize, 0);
  EXPECT_FALSE(ipc::ReadDirectorySlot(shortImage.data(), shortImage.size(), 2).live);
}

TEST(WindowFrames, MalformedBodiesAreRefused) {
  // The negative last value shows whether the sign survives encoding and decoding.
  ipc::WindowMessageFrame m{0x5003, 10000, 0xC001, -5};
  ipc::WindowMessageFrame back;
  ASSERT_TRUE(ipc::DecodeWindowMessage(ipc::EncodeWindowMessage(m), &back));
  EXPECT_EQ(back.hwnd, m.hwnd);
  EXPECT_EQ(back.message, m.message);
  EXPECT_EQ(back.wParam, m.wParam);
  EXPECT_EQ(back.lParam, m.lParam);
  std::vector<uint8_t> good = ipc::EncodeWindowMessage(m);
  // One byte too few and one too many: the length has to match exactly.
  std::vector<uint8_t> shorter(good.begin(), good.end() - 1), longer = good;
  longer.push_back(0);
  EXPECT_FALSE(ipc::DecodeWindowMessage(shorter, &back));
  EXPECT_FALSE(ipc::DecodeWindowMessage(longer, &back));
  // The length is right here, but the leading field is 0, and such a frame is refused.
  EXPECT_FALSE(ipc::DecodeWindowMessage(ipc::EncodeWindowMessage({0, 1, 2, 3}), &back));

  bool delivered = false;
  int64_t result = 0;
  ASSERT_TRUE(ipc::DecodeSendReply(ipc::EncodeSendReply(true, -42), &delivered, &result));
  EXPECT_TRUE(delivered);
  EXPECT_EQ(result, -42);
  // Both copies are taken before either is changed, so each has exactly one wrong byte: a 2 in
  // byte 0, where a flag can be only 0 or 1, and a nonzero byte 3.
  std::vector<uint8_t> badFlag = ipc::EncodeSendReply(false, 1), badPad = badFlag;
  badFlag[0] = 2;
  badPad[3] = 1;
  EXPECT_FALSE(ipc::DecodeSendReply(badFlag, &delivered, &result));
  EXPECT_FALSE(ipc::DecodeSendReply(badPad, &delivered, &result));
  EXPECT_FALSE(ipc::DecodeSendReply(std::vector<uint8_t>(15, 0), &delivered, &result));
}

}  // namespace
