// The other process of the window tests. "serve <window>": makes a window and a window of a
// process-local class, announces both to the given window, then answers the messages below
// until told to quit. "shared": exits 0 when this process shares the user's window directory.
// "post-and-exit <window> <count>": posts that many numbered messages and exits at once.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win/messages.h"
#include "platform/win/tests/window_peer_messages.h"
#include "platform/win/window_directory.h"

using namespace platform::win;
using namespace window_peer;

namespace {

HWND gParent = HWND_NULL;
HWND gPrivate = HWND_NULL;
WPARAM gExpected = 0;
bool gInOrder = true;
int gPrivateSeen = 0;

LRESULT PrivateProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg >= WM_APP) ++gPrivateSeen;
  return DefWindowProc(h, msg, w, l);
}

LRESULT PeerProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case kNumbered:
      if (w != gExpected) gInOrder = false;
      ++gExpected;
      return 0;
    case kReport:
      PostMessage(gParent, kReportAnswer, gExpected, (gInOrder ? 1 : 0) | gPrivateSeen << 1);
      return 0;
    case kTriple:
      return static_cast<LRESULT>(w * 3 + 1);
    case kSendBack:
      return SendMessage(gParent, kSentBack, w, 0) + 1;
    case kRemake: {
      DestroyWindow(h);
      HWND again = CreateWindowEx("WindowPeer", "peer");
      PostMessage(gParent, kRemade, toLong(again), 0);
      return 0;
    }
    case kHang:
      std::this_thread::sleep_for(std::chrono::seconds(30));
      return 0;
    case kQuit:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(h, msg, w, l);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "shared") == 0)
    return ipc::WindowDirectory::instance().Shared() ? 0 : 1;
  if (argc == 4 && std::strcmp(argv[1], "post-and-exit") == 0) {
    HWND to = static_cast<HWND>(std::strtoul(argv[2], nullptr, 10));
    int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i)
      if (!PostMessage(to, kLastWords, static_cast<WPARAM>(i), 0)) return 4;
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "serve") != 0) return 2;
  gParent = static_cast<HWND>(std::strtoul(argv[2], nullptr, 10));
  RegisterClass("WindowPeer", PeerProc);
  RegisterClass("WindowPeerPrivate", PrivateProc, kProcessLocalClass);
  HWND own = CreateWindowEx("WindowPeer", "peer");
  gPrivate = CreateWindowEx("WindowPeerPrivate", "private");
  if (own == HWND_NULL || gPrivate == HWND_NULL) return 3;
  if (!PostMessage(gParent, kHello, toLong(own), toLong(gPrivate))) return 4;
  PostMessage(gParent, RegisterWindowMessage(kRegisteredName), 7, 0);
  return runMessageLoop();
}
