// Named mutexes: the first creator holds the name, later creators are told it exists, in this
// process and in another, and a name comes free when its holder closes it or dies.
#include "platform/win/named_mutex.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/registry/testing/program_test_home.h"
#include "platform/win/messages.h"

using namespace platform::win;

namespace {

struct NamedMutex : ::testing::Test {
  static void SetUpTestSuite() { (void)platform::registry::testing::kProgramHomeReady; }
};

// Creates `name` and reports whether it already existed (the handle stays open in *out).
bool Existed(std::string_view name, HANDLE* out) {
  SetLastError(12345);
  *out = CreateMutex(true, name);
  EXPECT_NE(*out, nullptr);
  return GetLastError() == ERROR_ALREADY_EXISTS;
}

TEST_F(NamedMutex, TheFirstCreatorHoldsTheNameUntilItCloses) {
  struct Case {
    const char* name;
  } cases[] = {{"ZorvVzdesk"}, {"Tirun\x81\x49\x83\x86\x81\x5b\x83\x55"}, {"a/b\\c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HANDLE first, second;
    EXPECT_FALSE(Existed(c.name, &first));
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_TRUE(Existed(c.name, &second));
    CloseHandle(second);
    // The second handle's going leaves the name with the first.
    HANDLE third;
    EXPECT_TRUE(Existed(c.name, &third));
    CloseHandle(third);
    CloseHandle(first);
    EXPECT_FALSE(Existed(c.name, &first));
    CloseHandle(first);
  }
  // Names differ by every byte, case included.
  HANDLE a, b;
  EXPECT_FALSE(Existed("Quorel", &a));
  EXPECT_FALSE(Existed("quorel", &b));
  CloseHandle(a);
  CloseHandle(b);
}

TEST_F(NamedMutex, EmptyAndOverlongNames) {
  HANDLE a, b;
  EXPECT_FALSE(Existed("", &a));
  EXPECT_FALSE(Existed("", &b));
  CloseHandle(a);
  CloseHandle(b);
  SetLastError(0);
  EXPECT_EQ(CreateMutex(false, std::string(kMaxMutexName + 1, 'x')), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  HANDLE longest;
  EXPECT_FALSE(Existed(std::string(kMaxMutexName, 'x'), &longest));
  CloseHandle(longest);
}

TEST_F(NamedMutex, AnotherProcessSeesTheNameAndItComesFreeWhenTheHolderDies) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE h = CreateMutex(true, "ZorvVzpopup");
    char c = (h && GetLastError() == 0) ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  HANDLE mine;
  EXPECT_TRUE(Existed("ZorvVzpopup", &mine));
  CloseHandle(mine);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(Existed("ZorvVzpopup", &mine));
  CloseHandle(mine);
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
