// The pop-up translator on a real X server: another program (xclip) copies a text, the panel's
// part (this test) reads it and hands it over with PanelCommand, a front end's part hands one
// over with Command, and each translation is read back from the X clipboard by xclip.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/desktop/window_list.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/ui/testing/x11.h"
#include "platform/win/messages.h"
#include "popup/contract/popup_itf.h"
#include "popup/tests/real_engines.h"
#include "shell/contract/applet_classes.h"

extern char** environ;

namespace popup {
namespace {

using namespace platform::com;

// What xclip reads from the clipboard.
std::string ClipboardText() {
  std::string text;
  if (FILE* p = popen("xclip -o -selection clipboard 2>/dev/null", "r")) {
    char buf[1024];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    pclose(p);
  }
  return text;
}

TEST(PopupOnX, CopiedTextComesBackTranslatedOnTheClipboard) {
  QUOREL_REQUIRE_X11();
  if (!testing::RegisterRealEngines().e2j) GTEST_SKIP() << "the E-to-J servers could not be registered";
  ASSERT_EQ(vzclient::testing::RunProgram({VZPOPUP_PROGRAM, "/RegServer"}), 0);
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  RegisterPopupInterfaces();

  // Another program copies the text; it holds the clipboard while it runs.
  const std::string path = platform::registry::testing::programTestHome() + "/copied.txt";
  std::ofstream(path) << "He is a student.";
  const char* argv[] = {"xclip", "-quiet", "-selection", "clipboard", "-i", path.c_str(), nullptr};
  pid_t holder = 0;
  ASSERT_EQ(posix_spawnp(&holder, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  ASSERT_TRUE(QTest::qWaitFor([] { return ClipboardText() == "He is a student."; }, 20000));

  ComPtr<IVzpopup> popup;
  ASSERT_EQ(CoCreateInstance(shell::kVzpopupClass.clsid, nullptr, CLSCTX_LOCAL_SERVER, IVzpopup::iid,
                             popup.putVoid()),
            S_OK);
  struct Road {
    const char* name;
    std::string text;
    const char* expected;
  } roads[] = {{"PanelCommand", ClipboardText(), "学生"}, {"Command", "I read a book.", "本"}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    QElapsedTimer clock;
    clock.start();
    platform::text::Bstr text(platform::text::Cp932ToUtf16(platform::text::Utf8ToCp932(road.text)));
    ASSERT_EQ(std::string(road.name) == "PanelCommand" ? popup->PanelCommand(0, text.Get())
                                                       : popup->Command(1, text.Get()),
              S_OK);
    std::string result;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          result = ClipboardText();
          return result.find(road.expected) != std::string::npos;
        },
        60000));
    std::printf("%s: on the X clipboard after %lld ms: %s\n", road.name,
                static_cast<long long>(clock.elapsed()), result.c_str());
    EXPECT_EQ(result.find("###"), std::string::npos) << result;
  }
  if (holder > 0) {
    kill(holder, SIGTERM);
    waitpid(holder, nullptr, 0);
  }

  // The user closes the window; the program ends once this client lets go.
  uint32_t pid = 0;
  for (const platform::desktop::WindowInfo& w : platform::desktop::OpenWindowList()->TopLevel())
    if (w.title == "Velza！ポップアップ翻訳" && w.handle != platform::win::HWND_NULL) {
      pid = w.pid;
      platform::win::PostMessage(w.handle, 0x0010 /* WM_CLOSE */, 0, 0);
    }
  popup.reset();
  if (pid) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return kill(static_cast<pid_t>(pid), 0) != 0; }, 20000));
  }
  CoUninitialize();
}

}  // namespace
}  // namespace popup
