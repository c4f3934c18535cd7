// Message queues, windows, timers, events and suspended threads.
#include "platform/win/messages.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace platform::win;

namespace {

// Drives the message layer with windows of one recording class, with posts and sends from this and
// other threads, and with the wake descriptor that an outer loop polls. recordingProc appends what
// it is given to the vector gSeen points to, so a test can compare what was dispatched and in
// which order. That vector is local to the test, so the pointer is set back to null before the
// test returns. The window tests run on one thread and share its queue, which is why the pump
// tests drain it before they measure.
std::vector<UINT>* gSeen = nullptr;
std::atomic<ThreadId>* gAnsweredOn = nullptr;  // the thread the procedure answered a send on

LRESULT recordingProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  // Creation and destruction are left out of the record, so tests can compare it exactly with what
  // they posted.
  if (msg == WM_CREATE || msg == WM_DESTROY || msg == WM_NCDESTROY) return 0;
  if (gSeen) gSeen->push_back(msg);
  // Answers with w + 1, so a sender can tell a real answer from a default one: 41 gives 42.
  if (msg == WM_USER + 50) {
    if (gAnsweredOn) *gAnsweredOn = GetCurrentThreadId();
    return static_cast<LRESULT>(w + 1);
  }
  return DefWindowProc(h, msg, w, l);
}

// The class is registered once for the suite, and the tests create their windows by its name.
struct WindowClassFixture : ::testing::Test {
  static void SetUpTestSuite() { RegisterClass("RecordingWindow", recordingProc); }
};

TEST_F(WindowClassFixture, PostedMessagesArriveInOrderAndQuitComesLast) {
  std::vector<UINT> seen;
  gSeen = &seen;
  HWND w = CreateWindowEx("RecordingWindow", "w");
  ASSERT_NE(w, HWND_NULL);
  // With the top bit clear, the handle stays positive when kept in a signed 32-bit value.
  EXPECT_EQ(toLong(w) & 0x80000000u, 0u);
  // The quit is asked for before the posts, yet the loop must deliver all 100 messages before it
  // returns 7.
  PostQuitMessage(7);
  for (UINT i = 0; i < 100; ++i) ASSERT_TRUE(PostMessage(w, WM_USER + i, 0, 0));
  EXPECT_EQ(runMessageLoop(), 7);
  ASSERT_EQ(seen.size(), 100u);
  for (UINT i = 0; i < 100; ++i) EXPECT_EQ(seen[i], WM_USER + i);
  DestroyWindow(w);
  gSeen = nullptr;
}

TEST_F(WindowClassFixture, DestroyedHandlesRefusePostsAndAreNotReused) {
  HWND w = CreateWindowEx("RecordingWindow", "gone");
  ASSERT_TRUE(DestroyWindow(w));
  EXPECT_FALSE(IsWindow(w));
  // Cleared first, so the error read below must come from the refused post.
  SetLastError(0);
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // Slots are used again but handles must differ, or a stale handle would reach a stranger's
  // window.
  for (int i = 0; i < 5000; ++i) {  // wraps the slot table
    HWND n = CreateWindowEx("RecordingWindow", "n");
    ASSERT_NE(n, w);
    DestroyWindow(n);
  }
  EXPECT_EQ(CreateWindowEx("NoSuchClass", ""), HWND_NULL);
}

TEST_F(WindowClassFixture, PeekFiltersAndLeavesOtherMessagesQueued) {
  HWND a = CreateWindowEx("RecordingWindow", "a");
  HWND b = CreateWindowEx("RecordingWindow", "b");
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  PostMessage(a, WM_USER + 3, 0, 0);
  MSG m;
  // The queue holds 1 for a, 2 for b and 3 for a. The filter on b has to step over the first
  // message without removing it.
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  EXPECT_FALSE(PeekMessage(&m, b, 0, 0, PM_REMOVE));
  // Looks at message 3 behind message 1 and leaves it. The unfiltered peeks that follow still get
  // 1 and then 3, so filtering does not disturb the order.
  ASSERT_TRUE(PeekMessage(&m, HWND_NULL, WM_USER + 3, WM_USER + 3, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&m, HWND_NULL, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessage(&m, HWND_NULL, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 3u);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(WindowClassFixture, SendFromAnotherThreadRunsOnTheOwnerAndAnswers) {
  HWND w = CreateWindowEx("RecordingWindow", "owner");
  HANDLE answered = CreateEvent(true, false);
  std::atomic<LRESULT> answer{0};
  std::atomic<ThreadId> ranOn{0};
  gAnsweredOn = &ranOn;
  std::thread sender([&] {
    // Blocks the sender until the procedure has run on the window's own thread.
    answer = SendMessage(w, WM_USER + 50, 41, 0);
    SetEvent(answered);
  });
  // The owner answers while it waits: a sent message is no queued input, so the wait ends only
  // when the sender has its answer. The sender may start late on a busy machine, hence the wide
  // deadline; past it the window goes, which frees the sender instead of leaving join to hang.
  DWORD woke = MsgWaitForMultipleObjects(1, &answered, 0, 30000, QS_ALLINPUT);
  // This result means that the event ended the wait, not the arrival of a message.
  EXPECT_EQ(woke, WAIT_OBJECT_0);
  DestroyWindow(w);
  sender.join();
  EXPECT_EQ(answer.load(), 42);
  EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
  // Cleared only after the join, when no send can still write through the pointer to the local
  // ranOn.
  gAnsweredOn = nullptr;
  CloseHandle(answered);
}

TEST_F(WindowClassFixture, TimersFireWhenNothingElseWaitsAndStopWhenKilled) {
  HWND w = CreateWindowEx("RecordingWindow", "t");
  ASSERT_EQ(SetTimer(w, 5, 10), 5u);
  // The posted message has to come out before the timer's message.
  PostMessage(w, WM_USER, 0, 0);
  MSG m;
  ASSERT_EQ(GetMessage(&m, HWND_NULL, 0, 0), 1);
  EXPECT_EQ(m.message, WM_USER);
  DWORD start = GetTickCount();
  // Nothing is queued now, so only the timer can end this wait.
  ASSERT_EQ(GetMessage(&m, HWND_NULL, 0, 0), 1);
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 5u);
  // The unsigned difference stays right even when the tick count wraps to zero between the two
  // readings.
  EXPECT_LT(GetTickCount() - start, 1000u);
  KillTimer(w, 5);
  // Waits for three periods of the 10 ms timer; with the timer killed nothing may arrive.
  EXPECT_FALSE(WaitMessage(30));
  DestroyWindow(w);
}

TEST(Handles, EventsAndWaitsWithTimeouts) {
  // The first argument chooses manual reset, the second the starting state: this event starts
  // clear, and autoReset starts set.
  HANDLE manual = CreateEvent(true, false);
  HANDLE autoReset = CreateEvent(false, true);
  EXPECT_EQ(WaitForSingleObject(manual, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoReset, 0), WAIT_TIMEOUT);  // consumed
  SetEvent(manual);
  HANDLE both[] = {autoReset, manual};
  // The auto-reset event was used up above, so the second handle ends the wait and the result
  // carries its index, 1.
  EXPECT_EQ(WaitForMultipleObjects(2, both, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);  // stays set
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, 0, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  CloseHandle(manual);
  CloseHandle(autoReset);
}

TEST(Handles, SuspendedThreadRunsOnlyAfterResume) {
  std::atomic<bool> ran{false};
  ThreadId id = 0;
  HANDLE t = CreateThread(
      65536, [&] { ran = true; }, true, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  // The thread is created suspended, so its handle must stay unsignalled and ran must stay false.
  EXPECT_EQ(WaitForSingleObject(t, 30), WAIT_TIMEOUT);
  EXPECT_FALSE(ran);
  // Returns the suspend count from before the call, so 1 means that this resume lets the thread
  // run.
  EXPECT_EQ(ResumeThread(t), 1u);
  // A thread handle is signalled when the thread ends, so ran is settled by the time it is read.
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(ran);
  CloseHandle(t);
}

TEST(Handles, ThreadMessagesReachAnotherThreadsLoop) {
  HANDLE ready = CreateEvent(true, false);
  std::atomic<int> got{0};
  ThreadId id = 0;
  HANDLE t = CreateThread(
      0,
      [&] {
        MSG m;
        PeekMessage(&m, HWND_NULL, 0, 0, PM_NOREMOVE);  // makes the queue
        // Signalled only once the queue exists, so the parent's posts have somewhere to go.
        SetEvent(ready);
        while (GetMessage(&m, HWND_NULL, 0, 0) > 0) got += static_cast<int>(m.wParam);
      },
      false, &id);
  WaitForSingleObject(ready, INFINITE);
  PostThreadMessage(id, WM_APP, 2, 0);
  PostThreadMessage(id, WM_APP, 3, 0);
  // WM_QUIT makes GetMessage return 0, which ends the loop after 2 + 3 = 5 has been added up.
  PostThreadMessage(id, WM_QUIT, 0, 0);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(got.load(), 5);
  EXPECT_FALSE(PostThreadMessage(id, WM_APP, 0, 0));  // the queue ended with its thread
  CloseHandle(t);
  CloseHandle(ready);
}

}  // namespace

namespace {

// Collects messages posted to the thread; they have no window, so the pump hands them to a
// callback and recordingProc does not see them.
struct Pumped {
  std::vector<UINT> thread;
};
// context is the pointer given to PumpQueue, so it must be a Pumped.
void NoteThreadMessage(const MSG& m, void* context) {
  static_cast<Pumped*>(context)->thread.push_back(m.message);
}

// Polls with a zero timeout, so it tells the state at this moment and never waits.
bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1;
}

}  // namespace

TEST_F(WindowClassFixture, AnOuterLoopPumpsInBatchesAndIsWokenOnlyWhileWorkWaits) {
  std::vector<UINT> seen;
  gSeen = &seen;
  HWND w = CreateWindowEx("RecordingWindow", "pumped");
  int fd = QueueWakeFd();
  Pumped pumped;
  PumpQueue(100, NoteThreadMessage, &pumped);  // drains earlier wake-ups
  EXPECT_FALSE(Readable(fd));
  for (UINT i = 0; i < 5; ++i) PostMessage(w, WM_USER + i, 0, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_USER + 9, 0, 0);
  EXPECT_TRUE(Readable(fd));
  // Six messages wait and the limit is three, so three of the five window messages are dispatched
  // and the descriptor must stay readable.
  PumpResult r = PumpQueue(3, NoteThreadMessage, &pumped);
  EXPECT_FALSE(r.quit);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(Readable(fd)) << "what is left keeps the loop awake";
  // Takes the other two window messages and the thread message, which empties the queue and clears
  // the descriptor.
  r = PumpQueue(100, NoteThreadMessage, &pumped);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(pumped.thread, std::vector<UINT>{WM_USER + 9});
  EXPECT_FALSE(Readable(fd));
  // Without a timer there is no time to wait for, which is reported as -1.
  EXPECT_EQ(r.nextTimerMs, -1);
  // A timer gives the loop its time; quit is reported, not dispatched.
  SetTimer(w, 4, 50);
  r = PumpQueue(100, NoteThreadMessage, &pumped);
  // The 50 ms timer has just been set, so the time left must be above zero and at most about its
  // period.
  EXPECT_GT(r.nextTimerMs, 0);
  EXPECT_LE(r.nextTimerMs, 51);
  KillTimer(w, 4);
  PostQuitMessage(3);
  r = PumpQueue(100, NoteThreadMessage, &pumped);
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(r.exitCode, 3);
  DestroyWindow(w);
  gSeen = nullptr;
}

// Whoever takes one message drains the wake-up: what stays queued (a quit among it) must wake
// the GUI loop again, or the program sleeps on it.
TEST_F(WindowClassFixture, TakingPartOfTheQueueLeavesTheLoopAwakeForTheRest) {
  std::vector<UINT> seen;
  gSeen = &seen;
  HWND w = CreateWindowEx("RecordingWindow", "taking");
  const int fd = QueueWakeFd();
  Pumped pumped;
  const ThreadId me = GetCurrentThreadId();
  enum class Take { PeekRemove, PeekKeep, PumpToQuit, FilteredWait };
  struct Case {
    const char* what;
    Take take;
    // A WM_QUIT posted this way keeps its place in the queue, unlike PostQuitMessage, whose quit
    // waits until the posted messages are gone.
    std::vector<UINT> posts;  // WM_QUIT as a thread message, the others to the window
    bool quitFlag;            // PostQuitMessage afterwards
    // Whether the descriptor must be readable once the take is done.
    bool awake;
  };
  const Case cases[] = {
      {"peek takes one of two", Take::PeekRemove, {WM_USER + 1, WM_USER + 2}, false, true},
      {"peek takes the only one", Take::PeekRemove, {WM_USER + 1}, false, false},
      {"peek looks without taking", Take::PeekKeep, {WM_USER + 1}, false, true},
      {"the pump stops at a quit posted before a message",
       Take::PumpToQuit,
       {WM_QUIT, WM_USER + 3},
       false,
       true},
      {"the pump stops at the last quit", Take::PumpToQuit, {WM_QUIT}, false, false},
      {"a filtered wait with a quit pending", Take::FilteredWait, {}, true, true},
  };
  // Never set, so the filtered wait can only end by its time-out.
  HANDLE never = CreateEvent(true, false);
  for (const Case& c : cases) {
    // Each case starts with an empty queue and a clear descriptor, or the case before it would
    // decide the result.
    PumpQueue(100, NoteThreadMessage, &pumped);
    for (UINT m : c.posts) {
      if (m == WM_QUIT)
        PostThreadMessage(me, m, 0, 0);
      else
        PostMessage(w, m, 0, 0);
    }
    if (c.quitFlag) PostQuitMessage(0);
    MSG m{};
    switch (c.take) {
      case Take::PeekRemove:
        EXPECT_TRUE(PeekMessage(&m, HWND_NULL, 0, 0, PM_REMOVE)) << c.what;
        break;
      case Take::PeekKeep:
        EXPECT_TRUE(PeekMessage(&m, HWND_NULL, 0, 0, PM_NOREMOVE)) << c.what;
        break;
      case Take::PumpToQuit:
        EXPECT_TRUE(PumpQueue(100, NoteThreadMessage, &pumped).quit) << c.what;
        break;
      case Take::FilteredWait:
        // The filter lets through only WM_USER + 1, so the pending quit does not end the wait, but
        // it must still be there to wake the loop.
        EXPECT_EQ(MsgWaitForFiltered(1, &never, 20, w, WM_USER + 1, WM_USER + 1),
                  static_cast<DWORD>(WAIT_TIMEOUT))
            << c.what;
        break;
    }
    EXPECT_EQ(Readable(fd), c.awake) << c.what;
    // Whatever is left goes, a pending quit with it.
    while (PumpQueue(100, NoteThreadMessage, &pumped).quit) {
    }
  }
  // Messages that a peek removed were never dispatched. The first case leaves 2, the second
  // nothing, the peek that only looks leaves 1, and the pump that stopped at a quit leaves 3.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_USER + 3}));
  CloseHandle(never);
  DestroyWindow(w);
  gSeen = nullptr;
}

// A single-threaded apartment waits for a call with a filter that takes only the calls' own
// messages; a message posted to a window meanwhile must still wake the GUI loop afterwards, or
// the program sleeps on it (a translation whose end was posted during the call that started it
// never ended).
TEST_F(WindowClassFixture, AFilteredWaitLeavesTheLoopAwakeForWhatItDidNotTake) {
  std::vector<UINT> seen;
  gSeen = &seen;
  HWND w = CreateWindowEx("RecordingWindow", "waiting");
  const int fd = QueueWakeFd();
  Pumped pumped;
  PumpQueue(100, NoteThreadMessage, &pumped);
  // A manual-reset event stays set after the wait, so each round has to reset it.
  HANDLE done = CreateEvent(true, false);
  struct Case {
    const char* what;
    bool signalled;
    bool posted;
    bool awake;
  };
  for (const Case c : {Case{"signalled, a post outside the filter", true, true, true},
                       Case{"timed out, a post outside the filter", false, true, true},
                       Case{"signalled, nothing queued", true, false, false}}) {
    if (c.posted) PostMessage(w, WM_USER + 7, 0, 0);
    if (c.signalled) SetEvent(done);
    // A signalled event ends the wait at once, so INFINITE is used there; otherwise it runs out
    // after 20 ms. The posted WM_USER + 7 lies outside the filter and must not end it.
    const DWORD r = MsgWaitForFiltered(1, &done, c.signalled ? INFINITE : 20, w, WM_USER + 1, WM_USER + 1);
    EXPECT_EQ(r, c.signalled ? WAIT_OBJECT_0 : static_cast<DWORD>(WAIT_TIMEOUT)) << c.what;
    EXPECT_EQ(Readable(fd), c.awake) << c.what;
    // Dispatches what the filtered wait left, so the next round starts with an empty queue.
    PumpQueue(100, NoteThreadMessage, &pumped);
    ResetEvent(done);
  }
  // Two of the three rounds posted, so two entries show that no message was lost or delivered
  // twice.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 7, WM_USER + 7}));
  CloseHandle(done);
  DestroyWindow(w);
  gSeen = nullptr;
}
