// Registered message numbers are shared by every process of the user.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/messages.h"

using namespace platform::win;

namespace {

// Checks that a message name gets one number, that different names get different ones, and that
// this holds when processes race for a name or one of them dies while claiming it. The racing and
// dying parts run in forked children that leave with _exit, so they skip the exit handlers
// inherited from the parent, and numbers come back through a pipe. Nothing here clears the store
// between tests, so each test uses names of its own.
struct FreshStore : ::testing::Test {
  static void SetUpTestSuite() { (void)platform::registry::testing::kProgramHomeReady; }
};

TEST_F(FreshStore, OneNumberPerNameInRangeAndNamesCompareExactly) {
  UINT a = RegisterWindowMessage("AsyncTranslateJtoE");
  // The byte 0x5C is also the backslash that separates registry key levels, so a name like this
  // would split a key path if it were used raw.
  UINT b = RegisterWindowMessage("\x83\x5C\x83\x74\x83\x67");  // Shift-JIS with a 0x5C trail
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessage("AsyncTranslateJtoE"), a);
  UINT lower = RegisterWindowMessage("asynctranslatejtoe");
  EXPECT_NE(lower, 0u);
  EXPECT_NE(lower, a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  // The two long names agree in their first 300 bytes and differ only in the 301st, so cutting
  // names short would show up as equal numbers.
  std::string longName(300, 'n');
  UINT l = RegisterWindowMessage(longName);
  EXPECT_NE(l, 0u);
  EXPECT_NE(RegisterWindowMessage(longName + "x"), l);
}

TEST_F(FreshStore, ProcessesRegisteringAtOnceAgree) {
  // Four processes register the same new name and one name of their own at the same moment;
  // each reports its numbers through a pipe.
  const char* shared = "Tirun\x81\x49\x83\x86\x81\x5B\x83\x55\x8E\xAB\x8F\x91\x82\xCC\x8F\x49\x97\xB9";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 4; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      // A braced list is evaluated left to right, so each child registers the shared name first,
      // while the others are likely to be doing the same.
      UINT numbers[2] = {RegisterWindowMessage(shared), RegisterWindowMessage("own-" + std::to_string(i))};
      // Two numbers are far below PIPE_BUF, so each write is atomic and the pairs of different
      // children cannot mix in the pipe.
      ssize_t w = write(fds[1], numbers, sizeof numbers);
      _exit(w == sizeof numbers ? 0 : 1);
    }
    children.push_back(pid);
  }
  // The parent's own write end has to go, or the read loop would never see the end of the stream.
  close(fds[1]);
  std::set<UINT> sharedSeen, own;
  UINT numbers[2];
  while (read(fds[0], numbers, sizeof numbers) == sizeof numbers) {
    sharedSeen.insert(numbers[0]);
    own.insert(numbers[1]);
  }
  close(fds[0]);
  for (pid_t p : children) {
    int status = 0;
    waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_EQ(sharedSeen.size(), 1u);
  EXPECT_NE(*sharedSeen.begin(), 0u);
  EXPECT_EQ(own.size(), 4u);
  EXPECT_EQ(own.count(*sharedSeen.begin()), 0u);
  EXPECT_EQ(RegisterWindowMessage(shared), *sharedSeen.begin());  // and this process agrees
}

TEST_F(FreshStore, ANameLeftWithoutANumberByADeadProcessIsTakenOver) {
  // A process claims the name's key and dies before it writes the number.
  const std::string name = "Claimed by the dead";
  std::string hex;
  // Each byte becomes two lowercase digits, high half first: 'C' is 0x43 and gives "43". The path
  // must match the one registration uses, otherwise the test would register a fresh name and show
  // nothing about taking one over.
  for (unsigned char c : name) {
    static const char* digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::registry::HKEY k = nullptr;
    platform::registry::DWORD disposition = 0;
    const std::string key = "Software\\Quorel\\Session\\RegisteredMessages\\Names\\" + hex + "\\=";
    _exit(platform::registry::RegCreateKeyEx(platform::registry::HKEY_CURRENT_USER, key.c_str(), &k,
                                             &disposition) == platform::registry::ERROR_SUCCESS
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const UINT number = RegisterWindowMessage(name);
  EXPECT_GE(number, 0xC000u);
  // Another process gets the same number.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    close(fds[0]);
    const UINT seen = RegisterWindowMessage(name);
    _exit(write(fds[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
  }
  // With this end closed, a child that dies without writing makes the read return 0 instead of
  // blocking.
  close(fds[1]);
  UINT seen = 0;
  EXPECT_EQ(read(fds[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
  close(fds[0]);
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_EQ(seen, number);
}

}  // namespace
