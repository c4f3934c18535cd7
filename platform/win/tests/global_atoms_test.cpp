// Global atoms are byte-exact, counted, shared by the user's processes, and tied to the holders
// that are still running.
#include "platform/win/global_atoms.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/registry/testing/program_test_home.h"

using namespace platform::win;

namespace {

// Checks the global atom table within one process and then across fork, where parent and child
// share the table but hold atoms separately. A forked child does its part and leaves through
// _exit, so it never runs the rest of the test program; its verdict travels back as the exit
// status or through a pipe. Two tests expect a count of exactly zero at their end, so each test
// has to delete what it adds.
struct Atoms : ::testing::Test {
  static void SetUpTestSuite() { (void)platform::registry::testing::kProgramHomeReady; }
};

TEST_F(Atoms, NamesAreExactAndCounted) {
  // Names are plain bytes, so control bytes and a 0x5C trail byte must pass unchanged. The limits
  // are 1 to 255 bytes. Windows reads "#123" as an integer atom, but here it has to get a number
  // from the global range like other names.
  const struct {
    const char* what;
    std::string name;
    bool accepted;
  } cases[] = {
      {"Shift-JIS led by a command byte", "\x01\x8e\x84\x82\xcd\x96\x7b\x82\xf0\x93\xc7\x82\xde\x81\x42",
       true},
      {"a 0x5C trail byte", "\x83\x5c\x83\x74\x83\x67", true},
      {"254 bytes", std::string(254, 'a'), true},
      {"255 bytes", std::string(255, 'b'), true},
      {"256 bytes", std::string(256, 'c'), false},
      {"empty", "", false},
      {"#123 is a name", "#123", true},
  };
  for (const auto& c : cases) {
    const ATOM atom = GlobalAddAtom(c.name);
    if (!c.accepted) {
      EXPECT_EQ(atom, 0) << c.what;
      continue;
    }
    ASSERT_GE(atom, kFirstGlobalAtom) << c.what;
    EXPECT_EQ(GlobalAtomName(atom), c.name) << c.what;
    EXPECT_EQ(GlobalFindAtom(c.name), atom) << c.what;
    // GlobalDeleteAtom returns 0 on success and the atom itself on failure, which is why the
    // second delete below expects the atom back.
    EXPECT_EQ(GlobalDeleteAtom(atom), 0) << c.what;
    EXPECT_EQ(GlobalFindAtom(c.name), 0) << c.what;
    EXPECT_EQ(GlobalAtomName(atom), "") << c.what;
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << c.what << ": deleted twice";
  }
  // Case is part of the name.
  const ATOM lower = GlobalAddAtom("abc"), upper = GlobalAddAtom("ABC");
  EXPECT_NE(lower, upper);
  EXPECT_EQ(GlobalAtomName(upper), "ABC");
  // Added twice, deleted once: still there.
  EXPECT_EQ(GlobalAddAtom("abc"), lower);
  // Two adds make a count of 2. This delete leaves 1, so the name is still found under the same
  // number, and the next one frees it.
  EXPECT_EQ(GlobalDeleteAtom(lower), 0);
  EXPECT_EQ(GlobalFindAtom("abc"), lower);
  EXPECT_EQ(GlobalDeleteAtom(lower), 0);
  EXPECT_EQ(GlobalFindAtom("abc"), 0);
  EXPECT_EQ(GlobalDeleteAtom(upper), 0);
  // A name read into a buffer too small for it is cut, and ends in a NUL.
  const ATOM longer = GlobalAddAtom(std::string(255, 'x'));
  char buffer[255];
  // Of the 255 bytes, 254 fit beside the NUL, and the result does not count the NUL. A buffer of 4
  // gives 3 in the same way.
  EXPECT_EQ(GlobalGetAtomName(longer, buffer, sizeof buffer), 254u);
  EXPECT_EQ(std::string(buffer), std::string(254, 'x'));
  char small[4];
  EXPECT_EQ(GlobalGetAtomName(longer, small, sizeof small), 3u);
  EXPECT_STREQ(small, "xxx");
  EXPECT_EQ(GlobalGetAtomName(0x1234, small, sizeof small), 0u);
  EXPECT_EQ(GlobalDeleteAtom(longer), 0);
  EXPECT_EQ(GlobalAtomCount(), 0u);
}

TEST_F(Atoms, NamesThatShareAProbeStayApart) {
  // Many names, so that probing passes over taken and given-up slots.
  std::vector<ATOM> atoms;
  for (int i = 0; i < 3000; ++i) atoms.push_back(GlobalAddAtom("n" + std::to_string(i)));
  // Deleting the even names leaves given-up slots among the taken ones. A search for an odd name
  // has to go past them, since stopping at the first would lose names stored further on.
  for (int i = 0; i < 3000; i += 2) EXPECT_EQ(GlobalDeleteAtom(atoms[static_cast<std::size_t>(i)]), 0);
  for (int i = 1; i < 3000; i += 2) {
    EXPECT_EQ(GlobalFindAtom("n" + std::to_string(i)), atoms[static_cast<std::size_t>(i)]);
    EXPECT_EQ(GlobalDeleteAtom(atoms[static_cast<std::size_t>(i)]), 0);
  }
  EXPECT_EQ(GlobalAtomCount(), 0u);
}

TEST_F(Atoms, AReceiverInAnotherProcessReadsAndDeletesWhatTheSenderAdded) {
  const std::string text = "\x01\x8e\x84\x82\xcd\x96\x7b\x82\xf0\x93\xc7\x82\xde\x81\x42";
  const ATOM atom = GlobalAddAtom(text);
  ASSERT_NE(atom, 0);
  const pid_t child = fork();
  // The child gets the number through its copy of memory but the name from the shared table. Its
  // delete takes away the share the parent added, so the parent finds nothing afterwards.
  if (child == 0) _exit(GlobalAtomName(atom) == text && GlobalDeleteAtom(atom) == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(GlobalFindAtom(text), 0);
}

TEST_F(Atoms, AnAtomGivenToAnotherProcessOutlivesItsMaker) {
  // Taken before the fork, because SelfKey in the child gives the child's own key.
  const platform::win::ipc::ProcessKey parent = platform::win::ipc::SelfKey();
  const pid_t child = fork();
  if (child == 0) {
    const ATOM atom = GlobalAddAtom("given");
    const ATOM kept = GlobalAddAtom("kept");
    // Giving away an atom that does not exist must fail. On exit the child still holds "kept",
    // which goes with it, while "given" now belongs to the parent.
    _exit(atom && kept && GlobalGiveAtom(atom, parent) && !GlobalGiveAtom(0x1234, parent) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const ATOM given = GlobalFindAtom("given");
  EXPECT_NE(given, 0);
  EXPECT_EQ(GlobalFindAtom("kept"), 0);
  // The parent never added this atom, yet it can delete it because the share was handed over.
  EXPECT_EQ(GlobalDeleteAtom(given), 0);
  EXPECT_EQ(GlobalFindAtom("given"), 0);
}

TEST_F(Atoms, AnAtomOfAProcessThatWasKilledIsGone) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // A failed add is reported too, so the parent gets an answer in either case.
    const char ok = GlobalAddAtom("WMCL") != 0 ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    pause();
    _exit(0);
  }
  // With the parent's write end closed, the read below returns 0 instead of blocking if the child
  // dies before it writes.
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  EXPECT_EQ(ok, 'y');
  EXPECT_NE(GlobalFindAtom("WMCL"), 0);
  // The child cannot clean up after SIGKILL, so the atom can only vanish because the table notices
  // that its holder is dead.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(GlobalFindAtom("WMCL"), 0);
  // The parent's own share is not touched by the child's death.
  const ATOM mine = GlobalAddAtom("WMCLIP");
  EXPECT_EQ(GlobalFindAtom("WMCLIP"), mine);
  EXPECT_EQ(GlobalDeleteAtom(mine), 0);
}

}  // namespace
