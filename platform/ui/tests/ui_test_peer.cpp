// The other process of the GUI layer's tests.
//   post WINDOW MESSAGE WPARAM LPARAM   posts the message (numbers in decimal); exit 0 when posted
//   mutex NAME                          creates the named mutex, prints "existed" or "first",
//                                       and holds it until its standard input closes
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/messages.h"
#include "platform/win/named_mutex.h"

using namespace platform::win;

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "post") == 0) {
    HWND h = static_cast<HWND>(std::strtoul(argv[2], nullptr, 10));
    BOOL ok = PostMessage(h, static_cast<UINT>(std::strtoul(argv[3], nullptr, 10)),
                          static_cast<WPARAM>(std::strtoull(argv[4], nullptr, 10)),
                          static_cast<LPARAM>(std::strtoll(argv[5], nullptr, 10)));
    return ok ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "mutex") == 0) {
    HANDLE h = CreateMutex(true, argv[2]);
    if (!h) return 2;
    std::printf("%s\n", GetLastError() == ERROR_ALREADY_EXISTS ? "existed" : "first");
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {
    }
    CloseHandle(h);
    return 0;
  }
  std::fprintf(stderr, "usage: ui_test_peer post WINDOW MESSAGE WPARAM LPARAM | mutex NAME\n");
  return 2;
}
