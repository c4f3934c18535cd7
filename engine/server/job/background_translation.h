// BackgroundTranslation: one translation job on a worker thread (kept between jobs).
#pragma once

#include <memory>
#include <mutex>

#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/job/translation_job.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/win/handles.h"

namespace ej {

class BackgroundTranslation final : public ComObject<BackgroundTranslation, DualImpl<IBackgroundTranslation>,
                                                     SupportErrorInfoFor<IBackgroundTranslation>> {
 public:
  ~BackgroundTranslation() override;

  HRESULT Terminate() override;
  HRESULT get_Progress(INT* pVal) override;
  HRESULT get_Running(LONG* pVal) override;
  HRESULT Start(IUnknown* prefs, IUnknown* source, IUnknown* sink, IUnknown* progress) override;
  HRESULT GetErrorInterface(IUnknown** errorInterface) override;
  HRESULT SetErrorInterface(IUnknown* errorInterface) override;

 private:
  struct Job;

  std::mutex lock_;
  ComPtr<ITranslationError> error_;
  std::shared_ptr<Job> job_;
  platform::win::HANDLE finished_ = nullptr;  // set once the worker is done with the job
};

// The worker's body: unmarshals, wraps late-bound objects, runs the job, reports, calls Done.
ComPtr<IClassFactory> makeBackgroundClassObject();

}  // namespace ej
