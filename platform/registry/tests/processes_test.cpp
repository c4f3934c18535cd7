// Several processes on one registry database: no write is lost and every write is seen at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/registry/registry.h"
#include "temp_home.h"

namespace platform::registry {
namespace {

using testing::TempHome;

// The tests name the HKEY_CURRENT_USER root by number rather than through Registry::RootId, so
// they depend on the root ids stored in the database staying as they are.
constexpr KeyId kHKCU = 2;

// Four forked writers race on one database and the parent counts afterwards what reached it. Value
// names carry both the child's number and the round, so 4 * 60 = 240 different values must remain.
TEST(RegistryProcesses, ConcurrentWritersLoseNothing) {
  TempHome home;
  { Registry make(home.Db()); }
  constexpr int kChildren = 4, kWrites = 60;
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      // An exception must end in the exit status: let out of this block, it would leave a forked
      // copy of the test program running on.
      try {
        Registry r(home.Db());
        for (int i = 0; i < kWrites; ++i) {
          KeyId shared = 0, own = 0;
          // All children make the same keys and write the same value name, racing.
          failures += r.CreateKey(kHKCU, "Software\\Quorel\\Shared", &shared, nullptr) != ERROR_SUCCESS;
          failures += r.SetValue(shared, "child" + std::to_string(c) + "-" + std::to_string(i), REG_DWORD,
                                 std::string(4, static_cast<char>(i))) != ERROR_SUCCESS;
          failures += r.CreateKey(shared, "k" + std::to_string(i) + "\\c" + std::to_string(c), &own,
                                  nullptr) != ERROR_SUCCESS;
        }
      } catch (...) {
        failures = 1;
      }
      // _exit skips destructors and exit handlers, so the child does not tear down its copies of
      // the parent's objects.
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Registry r(home.Db());
  KeyId shared = 0;
  ASSERT_EQ(r.OpenKey(kHKCU, "Software\\Quorel\\Shared", &shared), ERROR_SUCCESS);
  KeyInfo info;
  ASSERT_EQ(r.QueryInfo(shared, &info), ERROR_SUCCESS);
  EXPECT_EQ(info.values, static_cast<DWORD>(kChildren * kWrites));
  EXPECT_EQ(info.subkeys, static_cast<DWORD>(kWrites));  // one "kN" key each, made once
  for (int i = 0; i < kWrites; ++i) {
    KeyId k = 0;
    ASSERT_EQ(r.OpenKey(shared, "k" + std::to_string(i), &k), ERROR_SUCCESS);
    ASSERT_EQ(r.QueryInfo(k, &info), ERROR_SUCCESS);
    // Children that raced to make the same "kN" must have been given the same key, or its subkeys
    // c0 to c3 would not all be found here.
    EXPECT_EQ(info.subkeys, static_cast<DWORD>(kChildren));
  }
}

// The processes take turns through one pipe each way: the parent writes "round" and sends "g", the
// child checks it, writes "answer" and sends "y" or "n". The pipes fix the order, so a stale read
// cannot be put down to timing.
TEST(RegistryProcesses, WritesAreVisibleAtOnce) {
  TempHome home;
  Registry mine(home.Db());
  int to_child[2], to_parent[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(to_parent), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child keeps its connection open across the parent's writes.
    Registry r(home.Db());
    char c;
    int ok = 1;
    for (int round = 0; round < 5 && ok; ++round) {
      if (read(to_child[0], &c, 1) != 1) _exit(2);
      KeyId k = 0;
      std::string data;
      ok = r.OpenKey(kHKCU, "Live", &k) == ERROR_SUCCESS &&
           r.QueryValue(k, "round", nullptr, &data) == ERROR_SUCCESS && data == std::to_string(round);
      // Answer with a write of our own for the parent to see.
      ok = ok && r.SetValue(k, "answer", REG_SZ, std::to_string(round)) == ERROR_SUCCESS;
      if (write(to_parent[1], ok ? "y" : "n", 1) != 1) _exit(2);
    }
    _exit(ok ? 0 : 1);
  }
  // Made after the fork. The child does not look for "Live" until the first "g" arrives, so it
  // cannot come too early.
  KeyId k = 0;
  ASSERT_EQ(mine.CreateKey(kHKCU, "Live", &k, nullptr), ERROR_SUCCESS);
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(mine.SetValue(k, "round", REG_SZ, std::to_string(round)), ERROR_SUCCESS);
    ASSERT_EQ(write(to_child[1], "g", 1), 1);
    char c = 0;
    ASSERT_EQ(read(to_parent[0], &c, 1), 1);
    ASSERT_EQ(c, 'y') << "round " << round;
    std::string answer;
    ASSERT_EQ(mine.QueryValue(k, "answer", nullptr, &answer), ERROR_SUCCESS);
    EXPECT_EQ(answer, std::to_string(round));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int p : {to_child[0], to_child[1], to_parent[0], to_parent[1]}) close(p);
}

}  // namespace
}  // namespace platform::registry
