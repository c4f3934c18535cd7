// The other program of the desktop tests. It takes commands on its standard input, one a line,
// and answers on its standard output; what happens to it meanwhile (a hot key, a clipboard
// change) it reports on lines of their own. It uses whichever desktop the environment names.
//
//   copy <hex>              put code page 932 text on the clipboard           -> "ok"
//   read                    the clipboard's text                               -> "text <hex>" | "none"
//   hotkey <id> <mods> <vk> register a hot key for its window                  -> "hotkey <status text>"
//   unhotkey <id>                                                               -> "ok"
//   window <title> <hex>    a window showing the UTF-8 text, selected  -> "window <id> <handle>"
//   quit
// Reports: "fired <id>" for its hot keys.
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/desktop/services.h"
#include "platform/desktop/tests/hex.h"
#include "platform/text/cp932.h"

namespace desktop = platform::desktop;
namespace win = platform::win;

namespace {

struct Peer {
  std::unique_ptr<desktop::Clipboard> clipboard = desktop::OpenClipboard();
  std::unique_ptr<desktop::HotKeys> hotKeys = desktop::OpenHotKeys();
  std::unique_ptr<desktop::WindowList> windows = desktop::OpenWindowList();
  win::HWND window = win::HWND_NULL;
  std::string selected;  // code page 932, what Ctrl+C copies on the virtual desktop
  std::unique_ptr<QLineEdit> field;
};
Peer* gPeer = nullptr;

void Say(const std::string& line) { std::cout << line << std::endl; }

win::LRESULT PeerProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg == desktop::WM_HOTKEY) Say("fired " + std::to_string(w));
  // On the virtual desktop the window is ours to act: Ctrl+C copies what it shows selected.
  if (msg == desktop::WM_KEYDOWN && w == 'C' && (l & desktop::MOD_CONTROL) && gPeer &&
      !gPeer->selected.empty()) {
    gPeer->clipboard->Write({{desktop::CF_TEXT, gPeer->selected}});
  }
  return win::DefWindowProc(h, msg, w, l);
}

void Handle(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  Peer& p = *gPeer;
  if (command == "copy") {
    std::string hex;
    in >> hex;
    Say(p.clipboard->Write({{desktop::CF_TEXT, desktop::testing::FromHex(hex)}}) ? "ok" : "failed");
  } else if (command == "read") {
    auto text = p.clipboard->Read(desktop::CF_TEXT);
    Say(text ? "text " + desktop::testing::ToHex(*text) : "none");
  } else if (command == "hotkey") {
    int id = 0;
    unsigned mods = 0, vk = 0;
    in >> id >> mods >> vk;
    Say(std::string("hotkey ") + desktop::HotKeyStatusText(p.hotKeys->Register(p.window, id, mods, vk)));
  } else if (command == "unhotkey") {
    int id = 0;
    in >> id;
    p.hotKeys->Unregister(p.window, id);
    Say("ok");
  } else if (command == "window") {
    std::string title, hex;
    in >> title >> hex;
    std::string utf8 = desktop::testing::FromHex(hex);
    p.selected = platform::text::Utf8ToCp932(utf8);
    if (desktop::UsingVirtualDesktop()) {
      Say("window " + std::to_string(p.windows->AnnounceOwnWindow(0, p.window, title)) + " " +
          std::to_string(static_cast<uint32_t>(p.window)));
      return;
    }
    p.field = std::make_unique<QLineEdit>(QString::fromUtf8(utf8));
    p.field->setWindowTitle(QString::fromStdString(title));
    p.field->resize(400, 40);
    p.field->show();
    p.field->selectAll();
    p.field->activateWindow();
    QWindow* handle = p.field->windowHandle();
    for (int i = 0; i < 2000 && !(handle && handle->isExposed()); ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      handle = p.field->windowHandle();
    }
    Say("window " + std::to_string(p.windows->AnnounceOwnWindow(p.field->winId(), p.window, title)) + " " +
        std::to_string(static_cast<uint32_t>(p.window)));
  } else if (command == "quit") {
    QApplication::quit();
  } else {
    Say("unknown " + command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  win::RegisterClass("DesktopPeer", &PeerProc);
  Peer peer;
  gPeer = &peer;
  peer.window = win::CreateWindowEx("DesktopPeer", "peer");

  // platform/win's queue is pumped here until the GUI layer's event loop does it for every program.
  QTimer pump;
  QObject::connect(&pump, &QTimer::timeout, [] {
    win::MSG msg;
    while (win::PeekMessage(&msg, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&msg);
  });
  pump.start(2);

  std::string buffer;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char chunk[4096];
    ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      QApplication::quit();  // the test has gone
      return;
    }
    buffer.append(chunk, static_cast<size_t>(n));
    for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
      std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      Handle(line);
    }
  });
  Say("ready");
  int code = app.exec();
  gPeer = nullptr;
  platform::win::DestroyWindow(peer.window);
  return code;
}
