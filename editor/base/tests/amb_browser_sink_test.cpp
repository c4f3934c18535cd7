// The ambiguity browser sink against a stand-in browser in its own process: started once,
// connected, shown, asked the editor's name and sent text, which restores the main window and
// tells it with command 209; and quiet failure when no browser is installed.
#include "editor/base/amb_browser_sink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <thread>

#include "editor/base/tests/amb_browser_stand_in.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/ui/frame.h"
#include "platform/win/session_directory.h"
#include "shell/applet/com_error_text.h"

namespace editor {
namespace {

namespace com = platform::com;
using stand_in::IAmbBrowserControl;

const com::ClassRegistration kStandIn{stand_in::kStandInClsid,
                                      "ZorvSVAmbBrowser.Application",
                                      "ZorvSVAmbBrowser.Application.1",
                                      "Ambiguity browser stand-in",
                                      "",
                                      true,
                                      ""};

bool Running(int32_t pid) {
  return platform::win::ipc::IsAlive(platform::win::ipc::KeyOfPid(static_cast<uint32_t>(pid)));
}

class AmbBrowserSink : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    // This process needs the interfaces too: ControlOf asks an object in another process for
    // IAmbBrowserControl, and the calls go through the proxy registered here.
    stand_in::RegisterStandInInterfaces();
  }
  void SetUp() override {
    com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED);
    ASSERT_EQ(com::registerClass(kStandIn, AMB_BROWSER_STAND_IN), com::S_OK);
    // The presenter captures this fixture, so TearDown has to put the old one back before the
    // fixture is destroyed.
    old_ = shell::SetAppletMessagePresenter([this](const std::string& text) { boxes.push_back(text); });
  }
  void TearDown() override {
    shell::SetAppletMessagePresenter(old_);
    com::CoUninitialize();
  }
  // Gets the control interface from the browser object the sink holds. The pointer stays null when
  // the sink has no browser or the query fails, which is why the tests assert it before use.
  static com::ComPtr<IAmbBrowserControl> ControlOf(const CAmbBrowserSink& sink) {
    com::ComPtr<IAmbBrowserControl> c;
    if (sink.Browser()) sink.Browser()->QueryInterface(IAmbBrowserControl::iid, c.putVoid());
    return c;
  }
  // Reads one counter through a member pointer; starting at -1 keeps a value that was never
  // written from passing for a count of 0.
  static int32_t Get(IAmbBrowserControl* c, com::HRESULT (IAmbBrowserControl::*get)(int32_t*)) {
    int32_t v = -1;
    EXPECT_EQ((c->*get)(&v), com::S_OK);
    return v;
  }

  std::vector<std::string> boxes;
  shell::AppletMessagePresenter old_;
};

TEST_F(AmbBrowserSink, WithoutTheBrowserCreateFailsQuietlyAndDisconnectingChangesNothing) {
  // Undoes the registration SetUp has just made, so the ProgID leads to no class.
  ASSERT_EQ(com::unregisterClass(kStandIn), com::S_OK);
  CAmbBrowserSink sink("Velza！翻訳エディタ");
  EXPECT_TRUE(sink.Unadvise());  // never connected: success
  EXPECT_FALSE(sink.Advise());
  EXPECT_FALSE(sink.Create());
  EXPECT_FALSE(sink.IsCreated());
  EXPECT_FALSE(sink.IsAdvised());
  sink.Show();  // nothing to show
  sink.Destroy();
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AmbBrowserSink, CreatesTheBrowserOnceConnectsAndLetsItGo) {
  CAmbBrowserSink sink("Velza！翻訳エディタ");
  ASSERT_TRUE(sink.Create());
  EXPECT_TRUE(sink.IsCreated());
  EXPECT_TRUE(sink.IsAdvised());
  com::ComPtr<IAmbBrowserControl> control = ControlOf(sink);
  ASSERT_TRUE(control);
  const int32_t pid = Get(control.get(), &IAmbBrowserControl::get_Pid);
  // Kept only to compare identity: the same pointer after the second Create shows that the browser
  // was not replaced, and the connection count of 1 that it was not connected twice.
  com::IUnknown* first = sink.Browser();
  ASSERT_TRUE(sink.Create());  // the second call creates nothing
  EXPECT_EQ(sink.Browser(), first);
  EXPECT_EQ(Get(control.get(), &IAmbBrowserControl::get_Connections), 1);

  sink.Show();
  EXPECT_EQ(Get(control.get(), &IAmbBrowserControl::get_Shown), 1);
  EXPECT_TRUE(boxes.empty());

  // The browser asks for the editor's name through a by-reference slot.
  platform::text::Bstr name;
  ASSERT_EQ(control->AskName(name.Receive()), com::S_OK);
  EXPECT_EQ(std::u16string(name.View()), u"Velza！翻訳エディタ");

  EXPECT_TRUE(sink.Unadvise());
  EXPECT_FALSE(sink.IsAdvised());
  EXPECT_EQ(Get(control.get(), &IAmbBrowserControl::get_Connections), 0);
  EXPECT_TRUE(sink.Unadvise());
  EXPECT_TRUE(sink.Advise());
  EXPECT_EQ(Get(control.get(), &IAmbBrowserControl::get_Connections), 1);

  sink.Destroy();
  EXPECT_FALSE(sink.IsCreated());
  EXPECT_EQ(Get(control.get(), &IAmbBrowserControl::get_Connections), 0);
  control = nullptr;
  // The last reference gone, the browser program ends.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The process ends some time after the last release, so it is polled every 10 ms and given up
  // after 5 seconds.
  while (Running(pid) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Running(pid));
}

TEST_F(AmbBrowserSink, TextFromTheBrowserRestoresTheMainWindowAndTellsIt) {
  platform::ui::Frame window;
  int told = 0;
  window.Commands().OnCommand(ID_AMB_TEXT_ARRIVED, [&] { ++told; });
  window.resize(300, 200);
  window.show();
  // The window must really be minimised before the text arrives, or the later isMinimized check
  // would pass without any restoring.
  window.showMinimized();
  QCoreApplication::processEvents();

  CAmbBrowserSink sink("Tirun！翻訳エディタ");
  sink.SetMainWindow(&window);
  ASSERT_TRUE(sink.Create());
  com::ComPtr<IAmbBrowserControl> control = ControlOf(sink);
  ASSERT_TRUE(control);
  ASSERT_EQ(control->SendText(3, platform::text::Bstr(u"Please check this sentence. 確認してください").Get()),
            com::S_OK);
  int kind = 0;
  std::string text;
  // The sink hands the text out in code page 932, so it is converted back to UTF-16 for the
  // comparison; the kind 3 must come through unchanged.
  sink.GetText(kind, text);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(platform::text::Cp932ToUtf16(text), u"Please check this sentence. 確認してください");
  EXPECT_FALSE(window.isMinimized());
  EXPECT_EQ(told, 0);  // posted, not called
  // Runs the event loop until the posted command is delivered; the check before it ran without the
  // loop and so still saw 0.
  QTRY_COMPARE(told, 1);
}

TEST_F(AmbBrowserSink, AFailedShowIsReportedOnce) {
  CAmbBrowserSink sink("Velza！翻訳エディタ");
  ASSERT_TRUE(sink.Create());
  com::ComPtr<IAmbBrowserControl> control = ControlOf(sink);
  ASSERT_TRUE(control);
  ASSERT_EQ(control->put_FailShow(1), com::S_OK);
  sink.Show();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("CAmbBrowserSink::Show() #1"), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace editor
