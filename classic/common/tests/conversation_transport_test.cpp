// The conversation's texts between two processes: split into atoms, posted, joined in order on
// arrival, and no atom left behind, whether the text arrives or cannot be sent.
#include "classic/common/conversation_transport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "classic/common/conversation_message.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/global_atoms.h"

namespace classic {
namespace {

namespace win = platform::win;

std::vector<std::string> gReceived;
std::vector<win::UINT> gCodes;

win::LRESULT Receiver(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg == kProcessMessage || msg == kBusyRepost) {
    gCodes.push_back(msg);
    if (auto text = ReceiveText(w, l)) gReceived.push_back(*text);
    return 0;
  }
  return win::DefWindowProc(h, msg, w, l);
}

// A text of n bytes that shows where each byte came from.
std::string Numbered(std::size_t n, char code) {
  std::string text(1, code);
  while (text.size() < n) text += static_cast<char>('A' + text.size() % 26);
  return text;
}

bool PumpUntil(std::size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (gReceived.size() < count) {
    win::MSG m;
    while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
    if (gReceived.size() >= count) break;
    if (std::chrono::steady_clock::now() > until) return false;
    win::MsgWaitForMultipleObjects(0, nullptr, 0, 100, win::QS_ALLINPUT);
  }
  return true;
}

TEST(ConversationTransport, TextsFromAnotherProcessArriveWholeInOrderAndLeaveNoAtoms) {
  (void)platform::registry::testing::kProgramHomeReady;
  // The sender is forked before this process starts any of the layer's threads.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[1]);
    std::uint32_t handle = 0;
    if (read(pipeFds[0], &handle, sizeof handle) != sizeof handle) _exit(2);
    const win::HWND target{handle};
    bool ok = PostTranslatorText(target, Numbered(10, '\x01'));
    ok = ok && PostTranslatorText(target, Numbered(254, '\x06'));   // one atom
    ok = ok && PostTranslatorText(target, Numbered(255, '\x06'));   // 250 + 5
    ok = ok && PostTranslatorText(target, Numbered(499, '\x08'));   // 250 + 249
    ok = ok && !PostTranslatorText(target, Numbered(500, '\x08'));  // refused, nothing sent
    ok = ok && PostAnalyzerText(target, Numbered(600, '\x02'));     // cut after 500
    ok = ok && PostPieces(target, {"\x01"
                                   "a",
                                   "b", "c"});  // three pieces, in order
    ok = ok && PostPieces(target,
                          {"\x01"
                           "busy"},
                          kBusyRepost);
    _exit(ok ? 0 : 1);
  }
  close(pipeFds[0]);
  win::RegisterClass("ConversationTransportTest", Receiver);
  const win::HWND own = win::CreateWindowEx("ConversationTransportTest", "receiver");
  ASSERT_NE(own, win::HWND_NULL);
  const std::uint32_t handle = win::toLong(own);
  ASSERT_EQ(write(pipeFds[1], &handle, sizeof handle), static_cast<ssize_t>(sizeof handle));
  close(pipeFds[1]);
  const bool arrived = PumpUntil(7);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(arrived) << gReceived.size() << " texts arrived";
  const std::vector<std::string> wanted = {Numbered(10, '\x01'),
                                           Numbered(254, '\x06'),
                                           Numbered(255, '\x06'),
                                           Numbered(499, '\x08'),
                                           Numbered(500, '\x02'),
                                           "\x01"
                                           "abc",
                                           "\x01"
                                           "busy"};
  EXPECT_EQ(gReceived, wanted);
  EXPECT_EQ(gCodes.back(), kBusyRepost);
  EXPECT_EQ(win::GlobalAtomCount(), 0u);

  // A window that is gone takes nothing, and keeps no atom alive.
  win::DestroyWindow(own);
  EXPECT_FALSE(PostTranslatorText(own, Numbered(300, '\x01')));
  EXPECT_EQ(win::GlobalAtomCount(), 0u);
}

TEST(ConversationTransport, AMessageWithoutAFirstPieceIsIgnoredButItsAtomsGo) {
  const win::ATOM low = win::GlobalAddAtom("low"), high = win::GlobalAddAtom("high");
  EXPECT_EQ(ReceiveText(0, low | high << 16), std::nullopt);
  const win::ATOM stray = win::GlobalAddAtom("stray");
  const win::ATOM first = win::GlobalAddAtom(
      "\x01"
      "first");
  // The high word is no piece when the low word is 0.
  EXPECT_EQ(ReceiveText(first, static_cast<win::LPARAM>(stray) << 16), std::string("\x01"
                                                                                   "first"));
  EXPECT_EQ(win::GlobalAtomCount(), 0u);
}

}  // namespace
}  // namespace classic
