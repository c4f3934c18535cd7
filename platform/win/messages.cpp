/*
 * Gives each thread a message queue and windows in the manner of the platform, within the process
 * and across processes. Posted messages wait in the owner thread's queue until a loop takes them;
 * sent ones wait in a second list that the owner answers whenever it looks at its queue or itself
 * waits for an answer. A window handle unknown here is looked up in the shared directory, and the
 * message then travels as a frame over a connection to its owner. Window procedures are called
 * with no lock held, because they may call back into these functions.
 */
#include "platform/win/messages.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/transport.h"
#include "platform/win/window_directory.h"
#include "platform/win/window_frames.h"

namespace platform::win {
namespace {

namespace ipc = platform::win::ipc;

using Clock = std::chrono::steady_clock;

// Each thread has its own code; calls that succeed leave the old one standing.
thread_local DWORD tLastError = 0;

// A message sent from another thread, answered on the owner's thread.
struct SentItem {
  MSG msg;
  LRESULT result = 0;
  bool done = false;
  std::mutex m;
  std::condition_variable cv;
  // Told the answer once it is known (delivered: the window procedure ran); a message sent
  // from another process answers there.
  std::function<void(bool delivered, LRESULT result)> onDone;

  // The first answer counts: when the connection closes after a reply has come in, the second call
  // changes nothing and tells nobody. The callback runs outside the mutex, as it may send a reply.
  void finish(bool delivered, LRESULT r) {
    {
      std::lock_guard l(m);
      if (done) return;
      result = r;
      done = true;
    }
    cv.notify_all();
    if (onDone) onDone(delivered, r);
  }
};

// Nothing fires on its own: a timer is an entry in its thread's queue, compared with the clock
// when that thread looks for a message.
struct Timer {
  HWND hwnd;
  uintptr_t id;
  std::chrono::milliseconds period;
  Clock::time_point due;
};

// Other threads append to the two message lists under the mutex and then write to the eventfd.
// That descriptor only says "look again"; the lists hold the truth.
struct Queue {
  ThreadId thread;
  std::mutex m;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentItem>> sent;
  std::vector<Timer> timers;
  bool quit = false;
  int quitCode = 0;
  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~Queue() { close(wakeFd); }
  void wake() {
    uint64_t one = 1;
    (void)!write(wakeFd, &one, sizeof one);
  }
  // One read clears any number of wakes, so the caller must look through the queue after it, not
  // before: a message that arrives after the drain then sets the descriptor again.
  void drainWake() {
    uint64_t v;
    (void)!read(wakeFd, &v, sizeof v);
  }
  // Gives the wake-up back while anything stays queued. Whoever takes part of the queue drained
  // it; a loop that sleeps on it (the GUI thread's pump) would sleep on what is left.
  void wakeIfQueued() {
    bool queued = false;
    {
      std::lock_guard l(m);
      // Timers are left out, since a sleeping loop gets their due time through its poll timeout.
      queued = !posted.empty() || !sent.empty() || quit;
    }
    if (queued) wake();
  }
};

struct WindowClass {
  WNDPROC proc;
  UINT flags;
};

// A slot in the process's window table. The generation tells apart windows that use the same slot
// one after another.
struct Window {
  uint32_t generation = 0;
  bool live = false;
  ThreadId thread = 0;
  WNDPROC proc = nullptr;
  bool processLocal = false;
  std::string className;
  std::string title;
  LPARAM userData = 0;
};

constexpr uint32_t kSlotBits = ipc::kWindowSlotBits;
constexpr uint32_t kSlots = ipc::kWindowSlots;

// One mutex guards all three members. Slot 0 is not used, so that a null handle can name no
// window.
struct State {
  std::mutex m;
  std::unordered_map<ThreadId, std::shared_ptr<Queue>> queues;
  std::map<std::string, WindowClass, std::less<>> classes;
  std::vector<Window> windows = std::vector<Window>(kSlots);
};

State& state() {
  static State* s = new State;  // lives until exit; threads may outlive static destruction
  return *s;
}

// The calling thread's queue, made on first use and dropped when the thread ends.
struct QueueHolder {
  std::shared_ptr<Queue> q;
  ~QueueHolder() { release(); }
  // Runs at the thread's end or on an explicit call, after which the next use of the queue makes a
  // new one. A second call finds no queue and returns.
  void release() {
    if (!q) return;
    State& s = state();
    std::vector<uint32_t> gone;
    {
      std::lock_guard l(s.m);
      // Taking the queue off the map first makes later posts to this thread fail instead of
      // landing in a queue nobody reads.
      s.queues.erase(q->thread);
      for (uint32_t slot = 1; slot < kSlots; ++slot) {
        Window& w = s.windows[slot];
        if (!w.live || w.thread != q->thread) continue;
        w.live = false;
        gone.push_back(w.generation << kSlotBits | slot);
      }
    }
    // The directory is told after the state lock is let go, from the handles gathered above.
    for (uint32_t h : gone) ipc::WindowDirectory::instance().Release(h);
    // Messages sent to the thread's windows are answered: their senders wait no longer.
    std::deque<std::shared_ptr<SentItem>> unanswered;
    {
      std::lock_guard l(q->m);
      unanswered.swap(q->sent);
    }
    for (auto& item : unanswered) item->finish(false, 0);
    q.reset();
  }
};
thread_local QueueHolder tQueue;

// The thread and the map share the queue. Only the calling thread fills its own holder, so the
// test needs no lock.
Queue& myQueue() {
  if (!tQueue.q) {
    auto q = std::make_shared<Queue>();
    q->thread = GetCurrentThreadId();
    State& s = state();
    std::lock_guard l(s.m);
    s.queues[q->thread] = q;
    tQueue.q = q;
  }
  return *tQueue.q;
}

// Hands out a shared pointer: a sender can still push into a queue whose thread is ending at that
// moment.
std::shared_ptr<Queue> queueOf(ThreadId t) {
  State& s = state();
  std::lock_guard l(s.m);
  auto it = s.queues.find(t);
  return it == s.queues.end() ? nullptr : it->second;
}

// Looks a handle up under the state lock; null when it is not a live window.
Window* windowLocked(HWND h) {
  uint32_t v = toLong(h);
  uint32_t slot = v & (kSlots - 1);
  uint32_t gen = v >> kSlotBits;
  if (v == 0 || slot == 0) return nullptr;
  Window& w = state().windows[slot];
  // With generation 3 in slot 5, a handle kept from that window no longer matches once slot 5
  // holds generation 4. The pointer is good only while the caller holds the state lock.
  return w.live && w.generation == gen ? &w : nullptr;
}

// Copies the fields out under the lock, so that callers can go on to run the procedure without it.
bool windowInfo(HWND h, ThreadId* thread, WNDPROC* proc, bool* processLocal = nullptr) {
  std::lock_guard l(state().m);
  Window* w = windowLocked(h);
  if (!w) return false;
  if (thread) *thread = w->thread;
  if (proc) *proc = w->proc;
  if (processLocal) *processLocal = w->processLocal;
  return true;
}

// The owner of a live window of another process. Posting and sending leave the owner's
// liveness to the connection (dialling a process that has ended fails), which spares them a
// look at /proc for every message.
bool remoteWindow(HWND h, ipc::WindowOwner* owner, bool checkOwner = true) {
  if (!ipc::WindowDirectory::instance().Shared()) return false;
  // A handle that the directory assigns to this very process is not remote; the caller has already
  // failed to find it among the live windows here.
  return ipc::WindowDirectory::instance().Lookup(toLong(h), owner, checkOwner) &&
         owner->process != ipc::SelfKey();
}

// A null window lets every message through, and a range of 0 to 0 means no range.
bool matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
  if (hwnd != HWND_NULL && m.hwnd != hwnd) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

// Answers every message sent to this thread; returns whether any was answered.
bool answerSent(Queue& q) {
  bool any = false;
  for (;;) {
    std::shared_ptr<SentItem> item;
    {
      std::lock_guard l(q.m);
      if (q.sent.empty()) return any;
      // The item leaves the list and the lock is dropped before the procedure runs: the procedure
      // may send or post itself, and a nested call here must not answer the same item twice.
      item = q.sent.front();
      q.sent.pop_front();
    }
    WNDPROC proc = nullptr;
    LRESULT r = 0;
    // The window may have gone since the message was queued; its sender then gets "not delivered"
    // and 0 instead of waiting on.
    bool delivered = windowInfo(item->msg.hwnd, nullptr, &proc) && proc;
    if (delivered) r = proc(item->msg.hwnd, item->msg.message, item->msg.wParam, item->msg.lParam);
    item->finish(delivered, r);
    any = true;
  }
}

// Takes a posted message, then a quit, then a due timer, in that order.
bool takeMessage(Queue& q, MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  std::lock_guard l(q.m);
  // The oldest match is taken; messages outside the filter keep their place.
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!matches(*it, hwnd, first, last)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return true;
  }
  // A quit shows up only when no posted message matches, and not for a caller that asks for one
  // window. A message range does not hold it back.
  if (q.quit && hwnd == HWND_NULL) {
    *out = MSG{HWND_NULL, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount()};
    if (remove) q.quit = false;
    return true;
  }
  auto now = Clock::now();
  for (auto& t : q.timers) {
    if (t.due > now) continue;
    MSG m{t.hwnd, WM_TIMER, t.id, 0, GetTickCount()};
    if (!matches(m, hwnd, first, last)) continue;
    *out = m;
    // The next due time counts from now, not from the missed one: with a period of 10 ms, a thread
    // that comes 35 ms late gets one message, and the next 10 ms later. When only peeked at, the
    // timer stays due.
    if (remove) t.due = now + t.period;
    return true;
  }
  return false;
}

// Milliseconds until the next timer is due (-1: none), capped by `limit` (-1: none).
int pollTimeout(Queue& q, int limit) {
  std::lock_guard l(q.m);
  int best = limit;
  auto now = Clock::now();
  for (auto& t : q.timers) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
    // Rounds up, because the division cuts: 4.6 ms left becomes 4, then 5. Sleeping 4 ms would
    // wake the loop before the timer is due.
    int ms = left < 0 ? 0 : static_cast<int>(left) + 1;
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}

// Gives poll's own convention: -1 for no limit, 0 when the time is up. Less than one whole
// millisecond counts as up.
int msLeft(Clock::time_point deadline, bool infinite) {
  if (infinite) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// ---- window messages between processes ----

std::atomic<uint64_t> gNextSendId{1};
// Guards the sends that wait for a peer's reply. They are keyed by connection and call id, so a
// reply is matched only to a send that went out over the same connection.
std::mutex gSendsMutex;
std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<SentItem>>& pendingSends() {
  static auto* m = new std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<SentItem>>;
  return *m;
}

// Queues a message from another process (posted, or sent when `sent` is given) for a window of
// this one. False when the handle is no live window here, or one of a class kept to its process.
bool queueFromPeer(const ipc::WindowMessageFrame& m, const std::shared_ptr<SentItem>& sent) {
  HWND h = static_cast<HWND>(m.hwnd);
  ThreadId owner = 0;
  bool processLocal = false;
  if (!windowInfo(h, &owner, nullptr, &processLocal) || processLocal) return false;
  auto q = queueOf(owner);
  if (!q) return false;
  {
    std::lock_guard l(q->m);
    if (sent)
      q->sent.push_back(sent);
    else
      q->posted.push_back(
          MSG{h, m.message, static_cast<WPARAM>(m.wParam), static_cast<LPARAM>(m.lParam), GetTickCount()});
  }
  // Woken after the lock is released, so the owner does not run straight into it.
  q->wake();
  return true;
}

// Both starting the transport and connecting to a peer come through here first, so the handlers
// are in place before this code sends a frame. The once flag makes repeated calls harmless.
void installPeerHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto& t = ipc::Transport::instance();
    t.setFrameHandler(ipc::kPost, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
      ipc::WindowMessageFrame m;
      // A post expects no answer and so must carry call id 0, while a send must carry another; a
      // frame that breaks this, or does not decode, costs the peer its connection.
      if (f.callId != 0 || !ipc::DecodeWindowMessage(f.body, &m)) {
        c->close();
        return;
      }
      (void)queueFromPeer(m, nullptr);  // a post to a window that has gone is lost quietly
    });
    t.setFrameHandler(ipc::kSend, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
      ipc::WindowMessageFrame m;
      if (f.callId == 0 || !ipc::DecodeWindowMessage(f.body, &m)) {
        c->close();
        return;
      }
      auto item = std::make_shared<SentItem>();
      item->msg = MSG{static_cast<HWND>(m.hwnd), m.message, static_cast<WPARAM>(m.wParam),
                      static_cast<LPARAM>(m.lParam), GetTickCount()};
      uint64_t id = f.callId;
      ipc::ConnectionRef conn = c;
      // The callback holds its own copies of connection and id, because it runs later on whichever
      // thread finishes the item.
      item->onDone = [conn, id](bool delivered, LRESULT r) {
        ipc::Frame reply;
        reply.type = ipc::kSendReply;
        reply.callId = id;
        reply.body = ipc::EncodeSendReply(delivered, r);
        conn->send(reply);
      };
      // With no window to take the message, the reply goes out at once, so the peer's sender need
      // not wait.
      if (!queueFromPeer(m, item)) item->finish(false, 0);
    });
    t.setFrameHandler(ipc::kSendReply, [](const ipc::ConnectionRef& c, ipc::Frame& f) {
      bool delivered = false;
      int64_t result = 0;
      if (!ipc::DecodeSendReply(f.body, &delivered, &result)) {
        c->close();
        return;
      }
      std::shared_ptr<SentItem> item;
      {
        std::lock_guard l(gSendsMutex);
        auto it = pendingSends().find({c->id(), f.callId});
        if (it == pendingSends().end()) return;  // the sender has stopped waiting
        // Taken off the map under the lock but finished outside it, so waking the sender does not
        // hold up other sends.
        item = std::move(it->second);
        pendingSends().erase(it);
      }
      item->finish(delivered, static_cast<LRESULT>(result));
    });
    // No reply can come over a closed connection, so its waiting senders are answered with 0. They
    // are gathered first and finished after the lock is gone.
    t.addCloseHandler([](const ipc::ConnectionRef& c) {
      std::vector<std::shared_ptr<SentItem>> failed;
      {
        std::lock_guard l(gSendsMutex);
        for (auto it = pendingSends().begin(); it != pendingSends().end();) {
          if (it->first.first == c->id()) {
            failed.push_back(std::move(it->second));
            it = pendingSends().erase(it);
          } else {
            ++it;
          }
        }
      }
      for (auto& item : failed) item->finish(false, 0);
    });
  });
}

// Makes this process reachable by the windows' users in other processes.
void startPeerMessages() {
  installPeerHandlers();
  std::string error;
  (void)ipc::Transport::instance().start(&error);
}

ipc::ConnectionRef connectionTo(const ipc::WindowOwner& owner) {
  installPeerHandlers();
  std::string error;
  return ipc::Transport::instance().connectTo(owner.process, &error);
}

BOOL postToPeer(const ipc::WindowOwner& owner, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ipc::ConnectionRef conn = connectionTo(owner);
  ipc::Frame f;
  f.type = ipc::kPost;
  f.body =
      ipc::EncodeWindowMessage({toLong(h), msg, static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam)});
  // Success means that the connection took the frame, not that the window received the message.
  if (!conn || !conn->send(f)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return 1;
}

// Waits for the owner's answer, answering what is sent to this thread meanwhile (the owner may
// send back while it handles the message). A peer that ends or closes the window answers 0.
LRESULT sendToPeer(const ipc::WindowOwner& owner, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ipc::ConnectionRef conn = connectionTo(owner);
  if (!conn) return 0;
  auto item = std::make_shared<SentItem>();
  // Ids start at 1, as the receiving side refuses a send with call id 0.
  uint64_t id = gNextSendId++;
  {
    std::lock_guard l(gSendsMutex);
    // Entered before the frame leaves, since a quick reply would otherwise find no entry and be
    // dropped.
    pendingSends()[{conn->id(), id}] = item;
  }
  ipc::Frame f;
  f.type = ipc::kSend;
  f.callId = id;
  f.body =
      ipc::EncodeWindowMessage({toLong(h), msg, static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam)});
  bool sent = conn->send(f);
  Queue& me = myQueue();
  while (sent) {
    answerSent(me);
    {
      std::unique_lock l(item->m);
      // The condition variable does not tell of messages sent to this thread, so the wait is cut
      // into 5 ms slices with a look at them in between. Without it, two threads sending to each
      // other would both wait for good.
      if (item->cv.wait_for(l, std::chrono::milliseconds(5), [&] { return item->done; })) break;
    }
    if (!conn->alive() || !IsWindow(h)) break;
  }
  {
    std::lock_guard l(gSendsMutex);
    // After this a late reply finds no entry. When the reply has already come, there is nothing
    // left to erase.
    pendingSends().erase({conn->id(), id});
  }
  std::lock_guard l(item->m);
  // Reads the flag once more, so an answer that came in just as the loop gave up still counts.
  return item->done ? item->result : 0;
}

}  // namespace

namespace detail {
void releaseThreadQueue() { tQueue.release(); }
}  // namespace detail

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD code) { tLastError = code; }

// Refuses an empty name, a null procedure and a name already registered, each with 0. The first
// class gets 0xC001, as the count is read after the insertion.
ATOM RegisterClass(std::string_view className, WNDPROC proc, UINT classFlags) {
  State& s = state();
  std::lock_guard l(s.m);
  if (className.empty() || !proc || s.classes.count(std::string(className))) return 0;
  s.classes.emplace(std::string(className), WindowClass{proc, classFlags});
  return static_cast<ATOM>(0xC000 + s.classes.size());
}

// Windows made from the class go on working, because each keeps its own copy of the procedure.
BOOL UnregisterClass(std::string_view className) {
  State& s = state();
  std::lock_guard l(s.m);
  return s.classes.erase(std::string(className)) ? 1 : 0;
}

HWND CreateWindowEx(std::string_view className, std::string_view title, LPARAM createParam) {
  // The queue must exist before the window goes live, or messages to it would find no queue.
  myQueue();
  State& s = state();
  HWND h = HWND_NULL;
  WNDPROC proc = nullptr;
  UINT flags = 0;
  {
    std::lock_guard l(s.m);
    auto cls = s.classes.find(className);
    if (cls == s.classes.end()) return HWND_NULL;
    proc = cls->second.proc;
    flags = cls->second.flags;
  }
  ipc::WindowDirectory& directory = ipc::WindowDirectory::instance();
  // Peers are let in before the handle is claimed, so whoever learns the handle can already
  // connect.
  if (directory.Shared() && !(flags & kProcessLocalClass)) startPeerMessages();
  // The handle comes from the user's directory, so no window of any process has the same one.
  uint32_t handle = directory.Claim(GetCurrentThreadId());
  uint32_t slot = 0, generation = 0;
  if (!ipc::SplitWindowHandle(handle, &slot, &generation)) return HWND_NULL;
  {
    std::lock_guard l(s.m);
    Window& w = s.windows[slot];
    w.generation = generation;
    // Live before WM_CREATE is delivered, so the procedure can set user data, start timers or post
    // to its own handle while handling it.
    w.live = true;
    w.thread = GetCurrentThreadId();
    w.proc = proc;
    w.processLocal = (flags & kProcessLocalClass) != 0;
    w.className = std::string(className);
    w.title = std::string(title);
    w.userData = 0;
    h = static_cast<HWND>(handle);
  }
  // A procedure that answers -1 refuses the window, which then goes through the normal teardown,
  // WM_DESTROY included.
  if (proc(h, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(h);
    return HWND_NULL;
  }
  return h;
}

BOOL DestroyWindow(HWND h) {
  ThreadId owner = 0;
  WNDPROC proc = nullptr;
  if (!windowInfo(h, &owner, &proc) || owner != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Both last messages arrive while the handle is still valid, so the procedure can still read its
  // user data and free what hangs on it.
  proc(h, WM_DESTROY, 0, 0);
  proc(h, WM_NCDESTROY, 0, 0);
  State& s = state();
  {
    std::lock_guard l(s.m);
    // Looked up again, because the procedure may have destroyed the window itself during the two
    // calls.
    if (Window* w = windowLocked(h)) w->live = false;
  }
  ipc::WindowDirectory::instance().Release(toLong(h));
  Queue& q = myQueue();
  std::lock_guard l(q.m);
  // Drops what is still waiting for the window, so no later loop takes a message or timer for a
  // dead handle.
  std::erase_if(q.posted, [&](const MSG& m) { return m.hwnd == h; });
  std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == h; });
  return 1;
}

// Looks in this process first and turns to the directory only for a handle that is not live here;
// there the owner is checked too.
BOOL IsWindow(HWND h) {
  if (windowInfo(h, nullptr, nullptr)) return 1;
  ipc::WindowOwner owner;
  return remoteWindow(h, &owner) ? 1 : 0;
}

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_CLOSE) DestroyWindow(h);
  return 0;
}

// Gives back the value it replaces; 0 can therefore mean a dead window as well as an old value of
// 0.
LPARAM SetWindowUserData(HWND h, LPARAM value) {
  std::lock_guard l(state().m);
  Window* w = windowLocked(h);
  if (!w) return 0;
  LPARAM old = w->userData;
  w->userData = value;
  return old;
}

LPARAM GetWindowUserData(HWND h) {
  std::lock_guard l(state().m);
  Window* w = windowLocked(h);
  return w ? w->userData : 0;
}

std::string GetWindowText(HWND h) {
  std::lock_guard l(state().m);
  Window* w = windowLocked(h);
  return w ? w->title : std::string();
}

// Searches this process's windows only. An empty name or title matches any, and the lowest slot
// wins when several fit.
HWND FindWindow(std::string_view className, std::string_view title) {
  State& s = state();
  std::lock_guard l(s.m);
  for (uint32_t slot = 1; slot < kSlots; ++slot) {
    Window& w = s.windows[slot];
    if (!w.live) continue;
    if (!className.empty() && w.className != className) continue;
    if (!title.empty() && w.title != title) continue;
    return static_cast<HWND>((w.generation << kSlotBits) | slot);
  }
  return HWND_NULL;
}

ThreadId GetWindowThreadProcessId(HWND h, DWORD* processId) {
  ThreadId t = 0;
  if (windowInfo(h, &t, nullptr)) {
    if (processId) *processId = static_cast<DWORD>(getpid());
    return t;
  }
  ipc::WindowOwner owner;
  if (!remoteWindow(h, &owner)) return 0;
  if (processId) *processId = owner.process.pid;
  return owner.thread;
}

BOOL PostMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (h == HWND_NULL) return PostThreadMessage(GetCurrentThreadId(), msg, wParam, lParam);
  ThreadId owner = 0;
  if (!windowInfo(h, &owner, nullptr)) {
    ipc::WindowOwner remote;
    if (remoteWindow(h, &remote, false)) return postToPeer(remote, h, msg, wParam, lParam);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto q = queueOf(owner);
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  {
    std::lock_guard l(q->m);
    q->posted.push_back(MSG{h, msg, wParam, lParam, GetTickCount()});
  }
  q->wake();
  return 1;
}

BOOL PostThreadMessage(ThreadId thread, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A thread can post to itself before it has used its queue; for another thread without one the
  // call fails.
  if (thread == GetCurrentThreadId()) myQueue();
  auto q = queueOf(thread);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return 0;
  }
  {
    std::lock_guard l(q->m);
    q->posted.push_back(MSG{HWND_NULL, msg, wParam, lParam, GetTickCount()});
  }
  q->wake();
  return 1;
}

// Sets a flag instead of queuing a message, so a loop without a filter still gets the messages
// posted earlier, and those posted before it sees the quit.
void PostQuitMessage(int exitCode) {
  Queue& q = myQueue();
  {
    std::lock_guard l(q.m);
    q.quit = true;
    q.quitCode = exitCode;
  }
  q.wake();
}

LRESULT SendMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  ThreadId owner = 0;
  WNDPROC proc = nullptr;
  if (!windowInfo(h, &owner, &proc)) {
    ipc::WindowOwner remote;
    if (remoteWindow(h, &remote, false)) return sendToPeer(remote, h, msg, wParam, lParam);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A window of the calling thread is served by a direct call; queued, the message would wait for
  // the very thread that waits for it.
  if (owner == GetCurrentThreadId()) return proc(h, msg, wParam, lParam);
  auto target = queueOf(owner);
  if (!target) return 0;
  auto item = std::make_shared<SentItem>();
  item->msg = MSG{h, msg, wParam, lParam, GetTickCount()};
  {
    std::lock_guard l(target->m);
    target->sent.push_back(item);
  }
  target->wake();
  // Wait for the answer, answering what others send to this thread meanwhile.
  Queue& me = myQueue();
  for (;;) {
    answerSent(me);
    std::unique_lock l(item->m);
    if (item->cv.wait_for(l, std::chrono::milliseconds(5), [&] { return item->done; })) return item->result;
    // Covers an item queued just after the owner's teardown had emptied its list: nobody will
    // answer that one, but the window is gone.
    if (!IsWindow(h)) return 0;
  }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags) {
  if (!msg) return 0;
  Queue& q = myQueue();
  // Drained before the look, so a message that arrives during it leaves the descriptor set for the
  // next wait.
  q.drainWake();
  answerSent(q);
  if (takeMessage(q, msg, hwnd, first, last, removeFlags & PM_REMOVE)) {
    q.wakeIfQueued();
    return 1;
  }
  // Keep the wake-up for a later wait: something may still be queued outside the filter.
  q.wake();
  return 0;
}

int GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return -1;
  if (hwnd != HWND_NULL && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  Queue& q = myQueue();
  for (;;) {
    q.drainWake();
    answerSent(q);
    // Quit gives 0, which ends a loop written as "while greater than 0".
    if (takeMessage(q, msg, hwnd, first, last, true)) return msg->message == WM_QUIT ? 0 : 1;
    pollfd p{q.wakeFd, POLLIN, 0};
    poll(&p, 1, pollTimeout(q, -1));
  }
}

BOOL TranslateMessage(const MSG*) { return 0; }

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || msg->hwnd == HWND_NULL) return 0;
  WNDPROC proc = nullptr;
  ThreadId owner = 0;
  // A procedure runs only on its window's own thread; a message for a window that has gone, or
  // that belongs to another thread, yields 0.
  if (!windowInfo(msg->hwnd, &owner, &proc) || owner != GetCurrentThreadId()) return 0;
  return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// The wait-all flag and the wake mask have no effect: any one handle or any message ends the wait.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL, DWORD ms, DWORD) {
  return MsgWaitForFiltered(count, handles, ms, HWND_NULL, 0, 0);
}

// Handles are tried before messages. With two handles, a result of 0 or 1 names the handle and 2
// says that a message is ready. The message stays in the queue for the caller to fetch.
DWORD MsgWaitForFiltered(DWORD count, const HANDLE* handles, DWORD ms, HWND hwnd, UINT first, UINT last) {
  Queue& q = myQueue();
  bool infinite = ms == INFINITE;
  auto deadline = Clock::now() + std::chrono::milliseconds(infinite ? 0 : ms);
  std::vector<pollfd> fds(count + 1);
  // The wait drains the queue's wake-up while it looks for messages inside its filter; on the
  // way out it is given back if anything outside the filter stays queued (a quit too), or a loop
  // that waits on the wake-up (the GUI thread's pump) would sleep on a message posted meanwhile.
  auto rearm = [&q] { q.wakeIfQueued(); };
  for (;;) {
    for (DWORD i = 0; i < count; ++i) {
      if (detail::tryAcquire(handles[i])) {
        rearm();
        return WAIT_OBJECT_0 + i;
      }
    }
    q.drainWake();
    answerSent(q);
    MSG probe;
    if (takeMessage(q, &probe, hwnd, first, last, false)) {
      // The message was only looked at, so the wake-up drained above goes back for whoever fetches
      // it.
      q.wake();
      return WAIT_OBJECT_0 + count;
    }
    int limit = msLeft(deadline, infinite);
    if (limit == 0) {
      rearm();
      return WAIT_TIMEOUT;
    }
    for (DWORD i = 0; i < count; ++i) fds[i] = {detail::pollFd(handles[i]), POLLIN, 0};
    fds[count] = {q.wakeFd, POLLIN, 0};
    // The sleep ends at the limit or at the next timer, whichever is nearer; the loop then checks
    // everything again, as a timer outside the filter does not end the wait.
    poll(fds.data(), count + 1, pollTimeout(q, limit));
  }
}

BOOL WaitMessage(DWORD ms) {
  // With no handles, the index for "message ready" is 0 itself, so this test tells a message from
  // a timeout.
  return MsgWaitForMultipleObjects(0, nullptr, 0, ms, QS_ALLINPUT) == WAIT_OBJECT_0 ? 1 : 0;
}

uintptr_t SetTimer(HWND h, uintptr_t id, UINT elapse) {
  ThreadId owner = 0;
  if (!windowInfo(h, &owner, nullptr) || owner != GetCurrentThreadId()) return 0;
  Queue& q = myQueue();
  {
    std::lock_guard l(q.m);
    // Setting a timer with the same window and id replaces the old one, and its period starts
    // afresh. A period of 0 becomes 1 ms, or the timer would be due without pause.
    std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == h && t.id == id; });
    auto period = std::chrono::milliseconds(elapse ? elapse : 1);
    q.timers.push_back(Timer{h, id, period, Clock::now() + period});
  }
  // A loop asleep on the descriptor with an older timeout wakes and takes the new timer into
  // account.
  q.wake();
  return id;
}

// Searches the calling thread's queue, where SetTimer put the entry. As WM_TIMER is made on
// demand, no tick of the killed timer is left queued.
BOOL KillTimer(HWND h, uintptr_t id) {
  Queue& q = myQueue();
  std::lock_guard l(q.m);
  return std::erase_if(q.timers, [&](const Timer& t) { return t.hwnd == h && t.id == id; }) ? 1 : 0;
}

// For an outer loop that sleeps on the descriptor itself. A timer coming due does not write to it,
// so such a loop must also keep to the nextTimerMs that PumpQueue returns.
int QueueWakeFd() { return myQueue().wakeFd; }

PumpResult PumpQueue(size_t limit, void (*threadMessage)(const MSG&, void*), void* context) {
  Queue& q = myQueue();
  q.drainWake();
  PumpResult result;
  for (size_t done = 0;; ++done) {
    answerSent(q);
    MSG m;
    // With a limit of 100, the 101st turn only peeks: if something is still there, the wake-up is
    // set again and the outer loop comes back after its other work.
    if (done == limit) {
      if (takeMessage(q, &m, HWND_NULL, 0, 0, false)) q.wake();
      break;
    }
    if (!takeMessage(q, &m, HWND_NULL, 0, 0, true)) break;
    if (m.message == WM_QUIT) {
      result.quit = true;
      result.exitCode = static_cast<int>(m.wParam);
      q.wakeIfQueued();  // what was posted with it waits for the next loop
      break;
    }
    if (m.hwnd == HWND_NULL) {
      // A message posted to the thread has no window procedure to go to, so the caller's function
      // gets it; without one it is dropped.
      if (threadMessage) threadMessage(m, context);
    } else {
      DispatchMessage(&m);
    }
  }
  result.nextTimerMs = pollTimeout(q, -1);
  return result;
}

int runMessageLoop() {
  MSG m;
  int r;
  while ((r = GetMessage(&m, HWND_NULL, 0, 0)) > 0) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  // The exit code travels in the quit message's wParam, as takeMessage put it there.
  return r == 0 ? static_cast<int>(m.wParam) : -1;
}

}  // namespace platform::win
