// TranslationEngineProgress: the progress object of a blocking translation; Done signals the
// event its maker waits on.
#pragma once

#include <atomic>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/win/handles.h"

namespace ej {

class TranslationEngineProgress;

// Wait handles cross SpecifyWaitHandle as 32-bit numbers: the engine keeps a table of the events
// it gave out. Register returns the number for an event (which it holds a count of until
// Unregister). The number is drawn at random and works only for the progress object it was made
// for: any process may make a progress object of its own, and one that guessed another job's
// number could otherwise end that job's wait early.
UINT RegisterWaitHandle(platform::win::HANDLE event, const TranslationEngineProgress* owner);
void UnregisterWaitHandle(UINT number);

class TranslationEngineProgress final
    : public ComObject<TranslationEngineProgress, DualImpl<ISimpleTranslationProgress>,
                       DualImpl<IXlateProgressHelper>> {
 public:
  using DispatchVia = ISimpleTranslationProgress;

  HRESULT get_NotificationFrequency(float* pVal) override;
  HRESULT NoteBytesProcessed(INT nCharacters) override;
  HRESULT Done(LONG terminatedNormally) override;
  HRESULT SpecifyWaitHandle(UINT theWaitHandle) override;

 private:
  std::atomic<UINT> waitHandle_{0};
};

ComPtr<IClassFactory> makeProgressClassObject();

}  // namespace ej
