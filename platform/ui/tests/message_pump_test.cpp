// The Qt loop pumps platform/win: posts and sends from other threads and processes reach a Qt
// window's native window, timers fire, WM_QUIT ends the loop, and the GUI thread's apartment
// serves COM calls while the loop runs and while the thread waits on a call of its own.
#include "platform/ui/message_pump.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <string>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/com/tests/remote_test_objects.h"
#include "platform/ui/application.h"
#include "platform/ui/native_window.h"
#include "platform/ui/testing/wait.h"

// Checks that a Qt event loop also delivers window messages, timers, quit requests and COM calls
// to the GUI thread. Messages come from this thread, from a second thread and from a spawned peer
// program; COM calls come from a server process and from a worker thread. The test body is the GUI
// thread, so it has to keep the loop turning, or be waiting in a COM call of its own, whenever
// another side needs an answer from it. The handlers and sinks record the thread they ran on,
// which is compared with the GUI thread.
extern char** environ;

namespace ui = platform::ui;
namespace win = platform::win;
namespace com = platform::com;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// Runs a program to its end and gives its exit code, or -1 if it could not be started or did not
// exit normally. args is taken by value because argv points into its strings, which must be
// writable and outlive the spawn call. The calling thread is blocked meanwhile, so messages the
// child posts are handled only in the wait that follows.
int Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Seen {
  std::vector<std::pair<win::WPARAM, win::LPARAM>> messages;
  win::ThreadId thread = 0;
};

TEST(MessagePump, PostsFromAnotherThreadAndAnotherProcessReachAQtWindow) {
  QWidget w;
  ui::NativeWindow native(&w, "pump test");
  ASSERT_NE(native.Handle(), win::HWND_NULL);
  EXPECT_EQ(ui::NativeWindow::WidgetOf(native.Handle()), &w);
  EXPECT_EQ(ui::NativeWindow::Of(&w), &native);
  Seen seen;
  const win::UINT kMessage = win::WM_USER + 5;
  // The handler writes to seen without a lock because it runs on the GUI thread, the same one that
  // reads it; the thread id checked below confirms this.
  native.On(kMessage, [&](win::WPARAM wp, win::LPARAM lp) {
    seen.messages.emplace_back(wp, lp);
    seen.thread = win::GetCurrentThreadId();
    return 0;
  });
  // A post does not wait for its receiver, so the thread can finish while the GUI thread is
  // blocked in join.
  std::thread([&] { win::PostMessage(native.Handle(), kMessage, 1, 2); }).join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.messages.size() == 1; }, kEventDeadlineMs));
  EXPECT_EQ(seen.thread, win::GetCurrentThreadId());

  // The peer shares no memory with this process, so the window handle and message number travel as
  // decimal text. The -9 checks that a negative parameter keeps its sign on the way.
  ASSERT_EQ(Spawn({UI_TEST_PEER, "post", std::to_string(win::toLong(native.Handle())),
                   std::to_string(kMessage), "7", "-9"}),
            0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.messages.size() == 2; }, kEventDeadlineMs));
  EXPECT_EQ(seen.messages[1], (std::pair<win::WPARAM, win::LPARAM>{7, -9}));

  // A registered message from the other process, too.
  win::UINT registered = win::RegisterWindowMessage("CTirunFrameWnd_AsyncTranslate");
  // RegisterWindowMessage gives 0 when it fails, which would be no usable message number.
  ASSERT_NE(registered, 0u);
  native.On(registered, [&](win::WPARAM wp, win::LPARAM) {
    seen.messages.emplace_back(wp, 0);
    return 0;
  });
  ASSERT_EQ(Spawn({UI_TEST_PEER, "post", std::to_string(win::toLong(native.Handle())),
                   std::to_string(registered), "33", "0"}),
            0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.messages.size() == 3; }, kEventDeadlineMs));
  EXPECT_EQ(seen.messages[2].first, 33u);
}

TEST(MessagePump, SendsCommandsTimersAndQuitWhileQtRuns) {
  QWidget w;
  ui::NativeWindow native(&w, "pump test 2");
  ui::CommandTable commands;
  int ran = 0;
  commands.OnCommand(102, [&] { ++ran; });
  native.SetCommands(&commands);
  native.On(win::WM_USER + 1, [](win::WPARAM wp, win::LPARAM) { return static_cast<win::LRESULT>(wp * 2); });
  int ticks = 0;
  native.On(win::WM_TIMER, [&](win::WPARAM id, win::LPARAM) {
    if (id == 400) ++ticks;
    return 0;
  });

  std::atomic<win::LRESULT> answer{0};
  // A send waits for the handler's result, so the loop must turn before the join; joining first
  // would leave both threads waiting for each other. The handler doubles 21, hence 42.
  std::thread sender([&] { answer = win::SendMessage(native.Handle(), win::WM_USER + 1, 21, 0); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.load() == 42; }, kEventDeadlineMs));
  sender.join();

  win::PostMessage(native.Handle(), ui::WM_COMMAND, 102, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran == 1; }, kEventDeadlineMs));

  win::SetTimer(native.Handle(), 400, 20);
  // Three ticks show that the timer repeats and does not fire just once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, kEventDeadlineMs));
  win::KillTimer(native.Handle(), 400);

  // The quit ends the program's main loop with its code (and Qt forgets it once that loop is
  // over, so later dialogs in this test program still run their own loops).
  QTimer::singleShot(0, [] { win::PostQuitMessage(5); });
  EXPECT_EQ(QApplication::exec(), 5);
}

// A sink that lives in the apartment that made it: other threads reach it through a proxy.
class BoundSink final
    : public com::ComObject<BoundSink, com::DualImpl<remote_test::ITestSink>, com::ApartmentBound> {
 public:
  com::HRESULT Note(int32_t index, com::BSTR) override {
    lastIndex = index;
    // Recording the thread here shows where the call really ran: on the GUI thread through the
    // proxy, or directly on the caller's.
    thread = win::GetCurrentThreadId();
    return com::S_OK;
  }
  std::atomic<int> lastIndex{-1};
  std::atomic<win::ThreadId> thread{0};
};

class GuiApartment : public ::testing::Test {
 protected:
  // Runs once for the whole suite, on the GUI thread, which thereby gets the apartment the tests
  // rely on. The interfaces and the server's class are registered before any test creates the
  // server or marshals a sink.
  static void SetUpTestSuite() {
    remote_test::registerTestInterfaces();
    ASSERT_EQ(com::registerClass({remote_test::kTestClsid, remote_test::kTestProgId,
                                  std::string(remote_test::kTestProgId) + ".1", "Remote test", "", true, ""},
                                 REMOTE_TEST_SERVER),
              com::S_OK);
    ASSERT_TRUE(ui::Application::Instance()->InitializeCom());
  }
};

TEST_F(GuiApartment, CallsFromAnotherProcessAreServedWhileTheGuiThreadWaitsOnItsOwnCall) {
  com::ComPtr<remote_test::ITestServer> server;
  ASSERT_EQ(com::CoCreateInstance(remote_test::kTestClsid, nullptr, com::CLSCTX_LOCAL_SERVER,
                                  remote_test::ITestServer::iid, server.putVoid()),
            com::S_OK);
  auto sink = remote_test::Sink::create();
  // The GUI thread is blocked in this call while the server calls the sink back four times. It can
  // return only if incoming calls are served during the wait.
  ASSERT_EQ(server->CallBack(sink.get(), 4), com::S_OK);
  EXPECT_EQ(sink->notes.load(), 4);
  EXPECT_EQ(sink->thread.load(), win::GetCurrentThreadId());
}

TEST_F(GuiApartment, CallsFromAnotherThreadAreServedByTheQtLoop) {
  auto sink = BoundSink::create();
  com::ComPtr<com::IStream> stream;
  // The sink is bound to this apartment, so the worker gets a marshalled reference in a stream and
  // not the raw pointer. The cast picks the interface pointer that matches the iid.
  ASSERT_EQ(com::CoMarshalInterThreadInterfaceInStream(
                remote_test::ITestSink::iid, static_cast<remote_test::ITestSink*>(sink.get()), stream.put()),
            com::S_OK);
  std::atomic<bool> done{false};
  // Starts as a failure, so a worker that never gets its proxy is not mistaken for a successful
  // call.
  std::atomic<com::HRESULT> result{com::E_FAIL};
  std::thread worker([&] {
    com::CoInitializeEx(nullptr, com::COINIT_MULTITHREADED);
    com::ComPtr<remote_test::ITestSink> proxy;
    // The function releases the stream itself, so detach gives up our reference; keeping it would
    // release the stream twice.
    if (com::SUCCEEDED(com::CoGetInterfaceAndReleaseStream(stream.detach(), remote_test::ITestSink::iid,
                                                           proxy.putVoid()))) {
      com::Bstr text(u"from a worker");
      result = proxy->Note(9, text.Get());
    }
    // The proxy has to go while COM is still initialised on this thread.
    proxy = nullptr;
    com::CoUninitialize();
    done = true;
  });
  // Note runs on the GUI thread, so the loop must turn until the worker is done. Joining first
  // would block the thread the worker is waiting for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, kEventDeadlineMs));
  worker.join();
  EXPECT_EQ(result.load(), com::S_OK);
  EXPECT_EQ(sink->lastIndex.load(), 9);
  EXPECT_EQ(sink->thread.load(), win::GetCurrentThreadId());
}

}  // namespace
