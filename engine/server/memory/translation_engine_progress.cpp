/*
 * Lets a blocking caller wait for a translation to end. The caller registers an event and gets a
 * number, the progress object is told that number, and Done looks it up in a table shared by the
 * process and sets the event. One mutex guards the table. Register must come before Done, and
 * Unregister ends the number's use.
 */
#include "engine/server/memory/translation_engine_progress.h"

#include <sys/random.h>

#include <map>
#include <mutex>

#include "platform/com/class_factory.h"

namespace ej {

namespace win = platform::win;

namespace {

// The event is the table's own duplicate, closed by UnregisterWaitHandle. The owner is only
// compared as an address and never followed.
struct WaitHandle {
  win::HANDLE event = nullptr;
  const TranslationEngineProgress* owner = nullptr;
};

struct WaitHandles {
  std::mutex lock;
  std::map<UINT, WaitHandle> events;
};
WaitHandles& Table() {
  static WaitHandles t;
  return t;
}

UINT RandomNumber() {
  UINT n = 0;
  // getrandom can fail or return fewer bytes, so the draw repeats until the whole number is
  // filled.
  while (getrandom(&n, sizeof n, 0) != static_cast<ssize_t>(sizeof n)) {
  }
  return n;
}

}  // namespace

UINT RegisterWaitHandle(win::HANDLE event, const TranslationEngineProgress* owner) {
  WaitHandles& t = Table();
  std::lock_guard guard(t.lock);
  // Zero is what a progress object holds before it is given a number, so it is never handed out; a
  // number in use is drawn again.
  UINT number = 0;
  while (number == 0 || t.events.count(number)) number = RandomNumber();
  t.events[number] = {win::DuplicateHandle(event), owner};
  return number;
}

void UnregisterWaitHandle(UINT number) {
  WaitHandles& t = Table();
  std::lock_guard guard(t.lock);
  if (auto it = t.events.find(number); it != t.events.end()) {
    win::CloseHandle(it->second.event);
    t.events.erase(it);
  }
}

HRESULT TranslationEngineProgress::get_NotificationFrequency(float* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = -1.0f;  // never send progress notes
  return S_OK;
}

HRESULT TranslationEngineProgress::NoteBytesProcessed(INT) { return S_OK; }

HRESULT TranslationEngineProgress::Done(LONG) {
  WaitHandles& t = Table();
  // Held through SetEvent, so UnregisterWaitHandle cannot close the event between the lookup and
  // the signal.
  std::lock_guard guard(t.lock);
  auto it = t.events.find(waitHandle_.load());
  if (it == t.events.end() || it->second.owner != this) return E_INVALIDARG;
  win::SetEvent(it->second.event);
  return S_OK;
}

HRESULT TranslationEngineProgress::SpecifyWaitHandle(UINT theWaitHandle) {
  waitHandle_.store(theWaitHandle);
  return S_OK;
}

ComPtr<IClassFactory> makeProgressClassObject() {
  return ClassFactory<TranslationEngineProgress>::create().as<IClassFactory>();
}

}  // namespace ej
