// Socket readiness as events: the poller sets a notifier's events, waits have time limits and
// keep the thread's messages flowing, and a destroyed notifier gets nothing more.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/win/messages.h"
#include "webproxy/net/async_socket_notifier.h"
#include "webproxy/net/proxy_errors.h"
#include "webproxy/net/socket_channel.h"

namespace webgate {
namespace {

TEST(SyncEvent, OneSetWakesOneWait) {
  SyncEvent e;
  win::HANDLE h = e.Handle();
  EXPECT_EQ(h, e.Handle());
  e.Set();
  // The event is already set, so even a zero limit returns index 0. That wait uses up the signal,
  // and the next one times out.
  EXPECT_EQ(WaitWithMessageLoop(1, &h, 0), 0u);
  EXPECT_EQ(WaitWithMessageLoop(1, &h, 50), kWaitTimedOut);
}

// Counted by the window procedure, which runs only when a message is dispatched.
int dispatched = 0;
win::LRESULT CountingProc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
  if (m == win::WM_USER + 7) ++dispatched;
  return win::DefWindowProc(h, m, w, l);
}

TEST(SyncEvent, WaitingDispatchesTheThreadsMessages) {
  win::RegisterClass("NotifierTestWindow", &CountingProc);
  win::HWND window = win::CreateWindowEx("NotifierTestWindow", "");
  ASSERT_NE(window, win::HWND_NULL);
  // A posted message just sits in this thread's queue. The event below stays unset, so the wait
  // lasts its full 100 ms, and a count of 1 shows that the wait itself dispatched the message.
  win::PostMessage(window, win::WM_USER + 7, 0, 0);
  SyncEvent never;
  win::HANDLE h = never.Handle();
  EXPECT_EQ(WaitWithMessageLoop(1, &h, 100), kWaitTimedOut);
  EXPECT_EQ(dispatched, 1);
  win::DestroyWindow(window);
}

TEST(AsyncSocketNotifier, ReadinessBecomesEventsUntilTheNotifierGoes) {
  NotifierMaker maker;
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  AsyncSocketNotifier* n = maker.MakeNotifier();
  EXPECT_EQ(maker.NotifierCount(), 1u);
  n->Select(pair[0], FD_READ | FD_CLOSE);
  // Nothing has been written yet, so the wait must run out.
  EXPECT_FALSE(n->WaitFor(FD_READ, 50));
  ASSERT_EQ(write(pair[1], "x", 1), 1);
  EXPECT_TRUE(n->WaitFor(FD_READ, 2'000));
  char c = 0;
  // Takes the byte out before the peer shuts down its side, leaving only the end of the stream to
  // report.
  EXPECT_EQ(read(pair[0], &c, 1), 1);
  shutdown(pair[1], SHUT_WR);
  EXPECT_TRUE(n->WaitFor(FD_CLOSE, 2'000));
  maker.DestroyNotifier(n);
  EXPECT_EQ(maker.NotifierCount(), 0u);
  close(pair[0]);
  close(pair[1]);
}

TEST(SocketChannel, ReceiveAndSendWaitWithinTheirLimits) {
  NotifierMaker maker;
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  {
    SocketChannel channel(maker, pair[0], 100);
    char buffer[16];
    // The peer has sent nothing, so the 100 ms given to the channel run out. The channel stays
    // usable: the next Receive gets the three bytes.
    EXPECT_THROW(channel.Receive(buffer, sizeof buffer), TimedOut);
    ASSERT_EQ(write(pair[1], "abc", 3), 3);
    EXPECT_EQ(channel.Receive(buffer, sizeof buffer), 3u);
    // A peer that takes nothing: the send gives up after the idle time instead of spinning.
    std::string big(8 << 20, 'b');
    EXPECT_THROW(channel.Send(big), TimedOut);
    shutdown(pair[1], SHUT_WR);
    // Zero bytes mean that the peer has ended its stream, which is not an error.
    EXPECT_EQ(channel.Receive(buffer, sizeof buffer), 0u);
    close(pair[1]);
  }
  // The inner block has ended the channel's life, and its notifier must be gone with it.
  EXPECT_EQ(maker.NotifierCount(), 0u);
}

}  // namespace
}  // namespace webgate
