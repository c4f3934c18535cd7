/*
 * Builds events and threads on one counted object whose signalled state is mirrored in an eventfd,
 * so that waits can sleep in poll. A wait first tries to take a signal from its handles in order
 * and polls only when none has one; poll is a hint, and the object's own flag decides. A thread
 * publishes its id to its creator, passes a start gate, runs its body and then signals its handle.
 * The creator and the thread hold separate counts on that handle.
 */
#include "platform/win/handles.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::win {

// Every handle is an event underneath: a thread's handle is a manual event set at its end.
struct HandleObject {
  std::atomic<int> refs{1};
  bool manual = true;
  std::mutex m;
  bool signaled = false;
  int fd = -1;  // eventfd: counter 1 while signalled
  // For threads: the start gate.
  std::mutex gateMutex;
  // The gate is apart from the event itself, which stays unsignalled until the thread has ended.
  bool gateOpen = true;
  int gateFd = -1;
  // For named mutexes: the descriptor whose lock marks the name, closed with the handle.
  int heldFd = -1;

  HandleObject() { fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }
  ~HandleObject() {
    if (fd >= 0) close(fd);
    if (gateFd >= 0) close(gateFd);
    if (heldFd >= 0) close(heldFd);
  }
  // Flag and eventfd change together under the mutex: a second set writes nothing, so one read in
  // reset or acquire empties the counter.
  void set() {
    std::lock_guard l(m);
    if (signaled) return;
    signaled = true;
    uint64_t one = 1;
    (void)!write(fd, &one, sizeof one);
  }
  void reset() {
    std::lock_guard l(m);
    if (!signaled) return;
    signaled = false;
    uint64_t v;
    (void)!read(fd, &v, sizeof v);
  }
  // Takes the signal if there is one. With two waiters on an auto-reset event, poll may wake both,
  // but one finds the flag set and the other goes back to waiting.
  bool acquire() {
    std::lock_guard l(m);
    if (!signaled) return false;
    if (!manual) {
      signaled = false;
      uint64_t v;
      (void)!read(fd, &v, sizeof v);
    }
    return true;
  }
};

HANDLE CreateEvent(bool manualReset, bool initialState) {
  auto* h = new HandleObject;
  if (h->fd < 0) {
    delete h;
    return nullptr;
  }
  h->manual = manualReset;
  if (initialState) h->set();
  return h;
}

BOOL SetEvent(HANDLE h) {
  if (!h) return 0;
  h->set();
  return 1;
}

BOOL ResetEvent(HANDLE h) {
  if (!h) return 0;
  h->reset();
  return 1;
}

HANDLE DuplicateHandle(HANDLE h) {
  if (h) h->refs.fetch_add(1);
  return h;
}

BOOL CloseHandle(HANDLE h) {
  if (!h) return 0;
  // fetch_sub gives the count before the drop, so 1 means that this was the last owner.
  if (h->refs.fetch_sub(1) == 1) delete h;
  return 1;
}

namespace detail {
int pollFd(HANDLE h) { return h ? h->fd : -1; }
// Takes over the descriptor even on failure: when no handle can be made, it is closed here.
HANDLE handleHolding(int fd) {
  HANDLE h = CreateEvent(true, false);
  if (!h) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  h->heldFd = fd;
  return h;
}
bool tryAcquire(HANDLE h) { return h && h->acquire(); }
}  // namespace detail

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, DWORD ms) {
  if (count == 0 || !handles) return WAIT_FAILED;
  for (DWORD i = 0; i < count; ++i)
    if (!handles[i]) return WAIT_FAILED;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::vector<pollfd> fds(count);
  for (;;) {
    // Trying the handles before looking at the clock lets a wait of 0 ms still take a signal that
    // is already there. When several are signalled, the lowest index wins.
    for (DWORD i = 0; i < count; ++i)
      if (handles[i]->acquire()) return WAIT_OBJECT_0 + i;
    int timeout = -1;
    if (ms != INFINITE) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return WAIT_TIMEOUT;
      timeout = static_cast<int>(left.count());
    }
    for (DWORD i = 0; i < count; ++i) fds[i] = {handles[i]->fd, POLLIN, 0};
    int r = poll(fds.data(), count, timeout);
    // An interrupted poll goes round again, with the time left worked out anew from the fixed
    // deadline.
    if (r < 0 && errno != EINTR) return WAIT_FAILED;
  }
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms) { return WaitForMultipleObjects(1, &h, ms); }

ThreadId GetCurrentThreadId() {
  thread_local ThreadId id = static_cast<ThreadId>(syscall(SYS_gettid));
  return id;
}

namespace detail {
// Ends the calling thread's message queue and windows (messages.cpp).
void releaseThreadQueue();
}  // namespace detail

namespace {

struct ThreadStart {
  std::function<void()> body;
  HANDLE handle;
  ThreadId* idOut;  // the creator's variable, alive until `started` is set
  HANDLE started;
};

void* threadMain(void* arg) {
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(arg));
  HANDLE self = start->handle;
  *start->idOut = GetCurrentThreadId();
  // The id must be written before this, since the creator's variable may be gone as soon as the
  // creator wakes.
  SetEvent(start->started);
  CloseHandle(start->started);
  // Wait at the gate until resumed.
  for (;;) {
    {
      std::lock_guard l(self->gateMutex);
      if (self->gateOpen) break;
    }
    // The gate's eventfd is not read, so once opened it stays readable; a resume between the check
    // above and this poll is not missed.
    pollfd p{self->gateFd, POLLIN, 0};
    poll(&p, 1, -1);
  }
  start->body();
  // Destroys what the body captured before the handle is signalled, so a waiter finds it gone.
  start->body = nullptr;
  // Whoever waits for the thread may rely on its queue being gone: posts to it fail.
  detail::releaseThreadQueue();
  self->set();
  CloseHandle(self);
  return nullptr;
}

}  // namespace

HANDLE CreateThread(size_t stackSize, std::function<void()> body, bool suspended, ThreadId* threadId) {
  HANDLE h = CreateEvent(true, false);
  if (!h) return nullptr;
  h->gateOpen = !suspended;
  h->gateFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ThreadId id = 0;
  auto* start = new ThreadStart{std::move(body), DuplicateHandle(h), &id, CreateEvent(true, false)};
  // The thread drops the count held in the start record, perhaps before the creator looks at the
  // event; this second count keeps it alive for the wait below.
  HANDLE started = DuplicateHandle(start->started);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // A request of 4096 bytes is raised to 16384; 0 leaves the default.
  if (stackSize) pthread_attr_setstacksize(&attr, stackSize < 16384 ? 16384 : stackSize);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t t;
  int rc = pthread_create(&t, &attr, threadMain, start);
  pthread_attr_destroy(&attr);
  // No thread exists to drop its counts, so both counts of both handles are given up here.
  if (rc != 0) {
    CloseHandle(start->handle);
    CloseHandle(start->started);
    delete start;
    CloseHandle(started);
    CloseHandle(h);
    return nullptr;
  }
  // The id is published ahead of the gate, so this returns for a suspended thread too.
  WaitForSingleObject(started, INFINITE);
  if (threadId) *threadId = id;
  CloseHandle(started);
  return h;
}

DWORD ResumeThread(HANDLE h) {
  if (!h || h->gateFd < 0) return 0xFFFFFFFF;
  std::lock_guard l(h->gateMutex);
  if (h->gateOpen) return 0;
  h->gateOpen = true;
  uint64_t one = 1;
  (void)!write(h->gateFd, &one, sizeof one);
  return 1;
}

void EndThreadQueue() { detail::releaseThreadQueue(); }

DWORD GetTickCount() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Milliseconds are summed in 64 bits and then cut: 4294968 seconds make 4294968000, which comes
  // out as 704.
  return static_cast<DWORD>(uint64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

}  // namespace platform::win
