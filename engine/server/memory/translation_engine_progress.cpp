#include "engine/server/memory/translation_engine_progress.h"

#include <map>
#include <mutex>

#include "platform/com/class_factory.h"

namespace ej {

namespace win = platform::win;

namespace {

struct WaitHandles {
  std::mutex lock;
  std::map<UINT, win::HANDLE> events;
  UINT next = 1;
};
WaitHandles& Table() {
  static WaitHandles t;
  return t;
}

}  // namespace

UINT RegisterWaitHandle(win::HANDLE event) {
  WaitHandles& t = Table();
  std::lock_guard guard(t.lock);
  while (t.next == 0 || t.events.count(t.next)) ++t.next;
  const UINT number = t.next++;
  t.events[number] = win::DuplicateHandle(event);
  return number;
}

void UnregisterWaitHandle(UINT number) {
  WaitHandles& t = Table();
  std::lock_guard guard(t.lock);
  if (auto it = t.events.find(number); it != t.events.end()) {
    win::CloseHandle(it->second);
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
  std::lock_guard guard(t.lock);
  auto it = t.events.find(waitHandle_.load());
  if (it == t.events.end()) return E_INVALIDARG;
  win::SetEvent(it->second);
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
