// The session folder is trusted only when it is this user's alone.
#include "platform/win/session_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/transport.h"

namespace ipc = platform::win::ipc;

namespace {

// Checks which folders SessionDirectory accepts, that a process key tells a reused pid apart, and
// how a frame header is laid out in bytes. The folder test builds each candidate under a scratch
// root, points QUOREL_RUNTIME_DIR at it and then asks for the session folder, so the variable has
// to be set before the call. Both helpers undo their work when they go out of scope.
struct TempRoot {
  std::string path;
  TempRoot() {
    path = "/tmp/quorel-session-test-XXXXXX";
    // The six X characters are replaced in place, so the string keeps its length and then holds
    // the real name.
    mkdtemp(path.data());
  }
  ~TempRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

struct RuntimeDir {
  std::string old;
  // Tells a variable that was unset from one set to an empty text, so the destructor can restore
  // either state.
  bool had;
  explicit RuntimeDir(const std::string& dir) {
    const char* o = std::getenv("QUOREL_RUNTIME_DIR");
    had = o != nullptr;
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    if (o) old = o;
    setenv("QUOREL_RUNTIME_DIR", dir.c_str(), 1);
  }
  ~RuntimeDir() {
    if (had)
      setenv("QUOREL_RUNTIME_DIR", old.c_str(), 1);
    else
      unsetenv("QUOREL_RUNTIME_DIR");
  }
};

TEST(SessionDirectory, OnlyAPrivateFolderOfThisUserIsTrusted) {
  TempRoot root;
  struct Case {
    const char* name;
    void (*make)(const std::string& at);
    bool trusted;
  };
  const Case cases[] = {
      {"missing: made 0700", [](const std::string&) {}, true},
      {"mode 0700", [](const std::string& at) { mkdir(at.c_str(), 0700); }, true},
      {"mode 0755",
       [](const std::string& at) {
         mkdir(at.c_str(), 0700);
         // The umask trims the mode given to mkdir but not the one given to chmod. Under a umask
         // of 077, mkdir with 0755 would make a 0700 folder and the case would test nothing.
         chmod(at.c_str(), 0755);
       },
       false},
      {"a symbolic link to a private folder",
       [](const std::string& at) {
         // The target is private itself, so the link is the only reason to refuse.
         mkdir((at + ".real").c_str(), 0700);
         symlink((at + ".real").c_str(), at.c_str());
       },
       false},
      {"a plain file", [](const std::string& at) { close(creat(at.c_str(), 0600)); }, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string at = root.path + "/s" + std::to_string(n++);
    c.make(at);
    RuntimeDir env(at);
    std::string dir, error;
    EXPECT_EQ(ipc::SessionDirectory(&dir, &error), c.trusted) << c.name << ": " << error;
    if (c.trusted) {
      struct stat st {};
      // lstat looks at the entry itself, so a link would not pass for the folder it points to.
      ASSERT_EQ(lstat(dir.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
    } else {
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
}

TEST(SessionDirectory, ProcessKeysTellProcessesApart) {
  ipc::ProcessKey self = ipc::SelfKey();
  EXPECT_EQ(self.pid, static_cast<uint32_t>(getpid()));
  EXPECT_TRUE(ipc::IsAlive(self));
  ipc::ProcessKey reused = self;
  ++reused.start;  // the same pid started at another time is another process
  EXPECT_FALSE(ipc::IsAlive(reused));
  ipc::ProcessKey parsed;
  ASSERT_TRUE(ipc::ParseKeyText(ipc::KeyText(self), &parsed));
  EXPECT_EQ(parsed, self);
  // In turn: empty, no separator, no start time, no pid, a part too many, a pid that is not a
  // number, and pid 0.
  for (const char* bad : {"", "12", "12-", "-5", "1-2-3", "x-1", "0-5"})
    EXPECT_FALSE(ipc::ParseKeyText(bad, &parsed)) << bad;
}

TEST(Transport, FrameHeadersAreLittleEndianAndSixteenBytes) {
  ipc::Frame f;
  f.type = ipc::kCall;
  f.flags = 0;
  f.callId = 0x0102030405060708ull;
  f.body.assign(0x0A0B, 0);
  uint8_t h[ipc::kHeaderSize];
  ipc::EncodeHeader(f, h);
  // The length 0x0A0B is stored low byte first as 0B 0A 00 00; then come type 3, flags 0 and two
  // zero bytes, and the call id fills bytes 8 to 15, again low byte first.
  const uint8_t expected[ipc::kHeaderSize] = {0x0B, 0x0A, 0, 0, 3, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(std::vector<uint8_t>(h, h + 16), std::vector<uint8_t>(expected, expected + 16));
  ipc::Header back = ipc::DecodeHeader(h);
  EXPECT_EQ(back.bodyLength, 0x0A0Bu);
  EXPECT_EQ(back.callId, f.callId);
}

}  // namespace
