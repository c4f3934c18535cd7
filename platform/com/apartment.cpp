/*
 * Runs functions in a chosen apartment and carries calls between threads. Work for an STA goes
 * into that apartment's table and is announced by a message to its hidden window, whose procedure
 * takes it out, runs it and signals the waiter; work for the MTA goes to a pool. Thread-local
 * state holds a thread's apartment and its initialisation count, and decides whether a function
 * can run inline. An STA thread has to dispatch messages or wait through waitForWork, or callers
 * from other apartments stay blocked.
 */
#include "platform/com/apartment.h"

#include "platform/com/apartment_internal.h"
#include "platform/com/com_object.h"

namespace platform::com {

namespace win = platform::win;

using detail::finishWork;
using detail::runWork;
using detail::WM_QUOREL_COMCALL;
using detail::Work;

namespace {

constexpr const char* kCallWindowClass = "QuorelComCallWindow";

ApartmentRef currentSta();

win::LRESULT callWindowProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg != WM_QUOREL_COMCALL) return win::DefWindowProc(h, msg, w, l);
  // The procedure runs on the window's own thread, so thread state names the apartment. Once that
  // thread has uninitialised, currentSta() is null and a late message does nothing.
  ApartmentRef me = currentSta();
  if (!me || me->callWindow != h) return 0;
  std::shared_ptr<Work> work = me->take(static_cast<uint64_t>(w));
  if (!work) return 0;
  runWork(*work);
  finishWork(work);
  return 0;
}

void ensureCallWindowClass() {
  static std::once_flag once;
  std::call_once(once, [] { win::RegisterClass(kCallWindowClass, callWindowProc, win::kProcessLocalClass); });
}

ApartmentRef& mta() {
  // Allocated once and not freed, so threads still running while the process exits can keep using
  // it.
  static ApartmentRef* m = new ApartmentRef(std::make_shared<Apartment>(true));
  return *m;
}

struct ThreadState {
  int count = 0;
  ApartmentRef apt;
  // A thread that ends without uninitialising still ends its apartment, so that callers
  // waiting on work queued to it are answered instead of waiting for ever.
  ~ThreadState() {
    // Only an STA belongs to its thread. The MTA is shared, so a thread that leaves it must not
    // end it for the others.
    if (apt && !apt->mta()) {
      apt->end();
      if (apt->callWindow != win::HWND_NULL) win::DestroyWindow(apt->callWindow);
    }
  }
};
thread_local ThreadState tState;

ApartmentRef currentSta() {
  return tState.count > 0 && tState.apt && !tState.apt->mta() ? tState.apt : nullptr;
}

}  // namespace

// Waits for done. An STA keeps taking the calls made to it meanwhile; its other messages stay
// queued, so nothing the program posted overtakes the call in progress.
void waitForWork(win::HANDLE done) {
  ApartmentRef me = tState.apt;
  if (!me || me->mta()) {
    win::WaitForSingleObject(done, win::INFINITE);
    return;
  }
  for (;;) {
    // Wakes for the event or for a call message, nothing else. A call dispatched below may itself
    // wait here, so waits nest on the stack and an outer one returns only after the inner ones
    // have.
    win::DWORD r = win::MsgWaitForFiltered(1, &done, win::INFINITE, me->callWindow, WM_QUOREL_COMCALL,
                                           WM_QUOREL_COMCALL);
    if (r == win::WAIT_OBJECT_0) return;
    win::MSG m;
    while (win::PeekMessage(&m, me->callWindow, WM_QUOREL_COMCALL, WM_QUOREL_COMCALL, win::PM_REMOVE))
      win::DispatchMessage(&m);
  }
}

HRESULT CoInitializeEx(void*, DWORD coinit) {
  bool wantMta = !(coinit & COINIT_APARTMENTTHREADED);
  if (tState.count > 0) {
    // The count stays as it was: after this failure an STA thread with count 1 still needs exactly
    // one CoUninitialize. S_FALSE below does add a call to match.
    if (tState.apt->mta() != wantMta) return RPC_E_CHANGED_MODE;
    ++tState.count;
    return S_FALSE;
  }
  if (wantMta) {
    tState.apt = mta();
  } else {
    ensureCallWindowClass();
    auto apt = std::make_shared<Apartment>(false);
    apt->thread = win::GetCurrentThreadId();
    apt->callWindow = win::CreateWindowEx(kCallWindowClass, "");
    // Thread state is still untouched here, so the thread remains uninitialised and may try again.
    if (apt->callWindow == win::HWND_NULL) return E_OUTOFMEMORY;
    tState.apt = apt;
  }
  tState.count = 1;
  return S_OK;
}

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
  if (tState.count == 0 || --tState.count > 0) return;
  // The count is already 0, so releases that end() runs see no current apartment.
  ApartmentRef apt = std::move(tState.apt);
  if (!apt->mta()) {
    apt->end();
    win::MSG m;
    // The ids in these messages left the table in end(), so the messages are discarded without
    // dispatch.
    while (win::PeekMessage(&m, apt->callWindow, WM_QUOREL_COMCALL, WM_QUOREL_COMCALL, win::PM_REMOVE)) {
    }
    win::DestroyWindow(apt->callWindow);
    apt->callWindow = win::HWND_NULL;
  }
}

ApartmentRef currentApartment() { return tState.count > 0 ? tState.apt : nullptr; }
bool isMultithreaded(const ApartmentRef& apt) { return apt && apt->mta(); }

HRESULT runInApartment(const ApartmentRef& apt, std::function<HRESULT()> fn) {
  if (!apt) return CO_E_NOTINITIALIZED;
  ApartmentRef me = currentApartment();
  if (me == apt) return fn();
  // A thread with no apartment is treated as part of the MTA here and calls directly.
  if (apt->mta() && (!me || me->mta())) return fn();
  // An early way out that spares the event. The apartment can still end after this test, so
  // queue() checks again under its lock.
  if (!apt->alive) return RPC_E_DISCONNECTED;
  auto work = std::make_shared<Work>();
  work->fn = std::move(fn);
  work->done = win::CreateEvent(true, false);
  if (!work->done) return E_OUTOFMEMORY;
  if (apt->mta()) {
    detail::submitToPool(work);
  } else if (!apt->queue(work)) {
    win::CloseHandle(work->done);
    return RPC_E_DISCONNECTED;
  }
  waitForWork(work->done);
  win::CloseHandle(work->done);
  // Only a record that came back replaces the caller's error information.
  if (work->error) SetErrorInfo(0, work->error.get());
  return work->result;
}

void postToApartment(const ApartmentRef& apt, std::function<void()> fn) {
  ApartmentRef me = currentApartment();
  // Unlike runInApartment, a thread with no apartment doesn't run MTA work inline; it goes to the
  // pool.
  if (!apt || me == apt || (apt->mta() && me && me->mta())) {
    fn();
    return;
  }
  auto work = std::make_shared<Work>();
  // The work's done handle stays null, which makes end() run it instead of failing it.
  work->fn = [f = std::move(fn)] {
    f();
    return S_OK;
  };
  if (apt->mta()) {
    detail::submitToPool(std::move(work));
  } else if (!apt->queue(work)) {
    // The apartment is gone; running the release here is all that is left to do.
    work->fn();
  }
}

bool queueToApartment(const ApartmentRef& apt, std::function<void()> fn) {
  if (!apt) return false;
  auto work = std::make_shared<Work>();
  work->fn = [f = std::move(fn)] {
    f();
    return S_OK;
  };
  if (apt->mta()) {
    detail::submitToPool(std::move(work));
    return true;
  }
  return apt->queue(std::move(work));
}

ApartmentRef multithreadedApartment() { return mta(); }

}  // namespace platform::com
