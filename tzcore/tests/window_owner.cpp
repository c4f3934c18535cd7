// A process that owns one window: prints its handle, then keeps it until its input closes. The
// server's tests name it where a window of some other program is needed.
#include <cstdio>

#include "platform/win/messages.h"

int main() {
  namespace win = platform::win;
  win::RegisterClass("WindowOwner", &win::DefWindowProc);
  win::HWND w = win::CreateWindowEx("WindowOwner", "owner");
  std::printf("%u\n", win::toLong(w));
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  win::DestroyWindow(w);
  return 0;
}
