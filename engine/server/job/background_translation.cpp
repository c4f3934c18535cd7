/*
 * Runs one translation job per COM object on a shared worker thread. Start marshals the client's
 * interfaces into streams, hands a Job to JobWorkers and keeps a share of it; Job::Work unmarshals
 * them on the worker, runs the translation, reports a failure and calls Done. The object and the
 * worker meet only in the shared Job, whose control carries termination and progress, and in an
 * event set when the worker is finished. The object's own fields are guarded by lock_ in its
 * methods.
 */
#include "engine/server/job/background_translation.h"

#include "engine/server/contract/engine_classes.h"
#include "engine/server/errors/engine_messages.h"
#include "engine/server/job/job_workers.h"
#include "engine/server/memory/vb_proxies.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"

namespace ej {

namespace win = platform::win;

namespace {

// A null object gives a null stream, and Unmarshal turns that back into a null interface. This is
// how an absent progress or error object passes through without special cases.
ComPtr<IStream> Marshal(REFIID iid, IUnknown* object) {
  ComPtr<IStream> stream;
  if (!object) return stream;
  HRESULT hr = CoMarshalInterThreadInterfaceInStream(iid, object, stream.put());
  if (FAILED(hr)) throw HResultError{hr};
  return stream;
}

template <class T>
ComPtr<T> Unmarshal(ComPtr<IStream>& stream) {
  ComPtr<T> out;
  if (!stream) return out;
  // CoGetInterfaceAndReleaseStream consumes the stream's reference, so it is detached first;
  // otherwise the ComPtr would release it a second time.
  HRESULT hr = CoGetInterfaceAndReleaseStream(stream.detach(), iid_of<T>(), out.putVoid());
  if (FAILED(hr)) throw HResultError{hr};
  return out;
}

// The client's object as the typed interface, or the engine's proxy over its IDispatch. The
// proxy is this program's own object, made here rather than through activation, which a server
// about to end refuses.
template <class Typed, class Proxy>
ComPtr<Typed> TypedOrProxy(IUnknown* client) {
  if (auto typed = ComPtr<IUnknown>(client).as<Typed>()) return typed;
  auto made = Proxy::create();
  ComPtr<Typed> proxy = made.template as<Typed>();
  auto hack = made.template as<IHackToPassInterfaceToPrivateObject>();
  if (!proxy || !hack) throw HResultError{E_INVALIDARG};
  HRESULT hr = hack->SpecifyDispatchHandle(ComPtr<IUnknown>(client).as<IDispatch>().get());
  if (FAILED(hr)) throw HResultError{hr};
  return proxy;
}

}  // namespace

struct BackgroundTranslation::Job {
  ComPtr<IStream> prefs, source, sink, progress, error;
  JobControl control;
  // Starts true, so get_Running answers 1 from a successful Start on, even before a worker picks
  // the job up. It is atomic because the worker clears it without taking the object's lock.
  std::atomic<bool> running{true};

  void Work() {
    CoInitialize(nullptr);
    // Progress and error come first, so that every way out reaches Done and can report.
    ComPtr<ISimpleTranslationProgress> progressItf;
    ComPtr<ITranslationError> errorItf;
    bool normal = false;
    try {
      progressItf = Unmarshal<ISimpleTranslationProgress>(progress);
      errorItf = Unmarshal<ITranslationError>(error);
      auto prefsItf = Unmarshal<ITranslationPreferences>(prefs);
      auto sourceUnk = Unmarshal<IUnknown>(source);
      auto sinkUnk = Unmarshal<IUnknown>(sink);
      if (!prefsItf || !sourceUnk || !sinkUnk) throw HResultError{E_INVALIDARG};
      auto sourceItf = TypedOrProxy<ITranslationSource, VBProxyTranslationSource>(sourceUnk.get());
      auto sinkItf = TypedOrProxy<ITranslationSink, VBProxyTranslationSink>(sinkUnk.get());
      // The inner try covers the job itself, whose failures are reported to the client's error
      // object. Failures in the setup above it reach the outer handler instead.
      try {
        RunTranslationJob(prefsItf.get(), sourceItf.get(), sinkItf.get(), progressItf.get(), &control);
        normal = true;
      } catch (...) {
        ReportFailure(errorItf.get(), std::current_exception(), true);
      }
    } catch (...) {
      // Setting up failed before the job ran: Done(0) below, no report.
    }
    // Streams the worker never reached give their references back here.
    prefs = source = sink = progress = error = nullptr;
    // Done is called while running is still true, so a client that asks get_Running from inside
    // Done gets 1. The interfaces are released next, because they must be gone before
    // CoUninitialize.
    if (progressItf) progressItf->Done(normal ? 1 : 0);
    progressItf = nullptr;
    errorItf = nullptr;
    running = false;
    CoUninitialize();
  }
};

// Asks the job to stop, then blocks until the worker has signalled that it is done. finished_ is
// null when no Start succeeded, and then there is nothing to wait for.
BackgroundTranslation::~BackgroundTranslation() {
  if (job_) job_->control.Terminate();
  if (finished_) {
    win::WaitForSingleObject(finished_, win::INFINITE);
    win::CloseHandle(finished_);
  }
}

HRESULT BackgroundTranslation::Terminate() {
  std::lock_guard guard(lock_);
  if (job_) job_->control.Terminate();
  return S_OK;
}

HRESULT BackgroundTranslation::get_Progress(INT* pVal) {
  if (!pVal) return E_POINTER;
  std::lock_guard guard(lock_);
  if (!job_) {
    *pVal = -1;
    return S_OK;
  }
  int32_t value = 0;
  // When the control has no progress to give, the call fails and leaves *pVal unwritten; -1 is the
  // answer only before a successful Start.
  if (!job_->control.Progress(&value)) return E_INVALIDARG;
  *pVal = value;
  return S_OK;
}

HRESULT BackgroundTranslation::get_Running(LONG* pVal) {
  if (!pVal) return E_POINTER;
  std::lock_guard guard(lock_);
  *pVal = job_ && job_->running ? 1 : 0;
  return S_OK;
}

HRESULT BackgroundTranslation::Start(IUnknown* prefs, IUnknown* source, IUnknown* sink, IUnknown* progress) {
  if (!prefs || !source || !sink) return E_INVALIDARG;
  return guarded([&] {
    std::lock_guard guard(lock_);
    // job_ is never reset, so a finished job also blocks a second Start. A Start that failed
    // leaves it null and may be tried again.
    if (job_) return E_UNEXPECTED;  // one job per object
    auto job = std::make_shared<Job>();
    // Everything is marshalled before a worker has the job: a failure here starts nothing, and
    // the streams made so far give their references back as `job` goes.
    job->prefs = Marshal(IUnknown::iid, prefs);
    // Source and sink travel as plain IUnknown because a client may offer only IDispatch; the
    // worker decides between the typed interface and a proxy.
    job->source = Marshal(IUnknown::iid, source);
    job->sink = Marshal(IUnknown::iid, sink);
    if (progress) {
      ComPtr<ISimpleTranslationProgress> p = ComPtr<IUnknown>(progress).as<ISimpleTranslationProgress>();
      // An object without ISimpleTranslationProgress gives a null pointer here, so the job runs
      // without progress instead of failing.
      job->progress = Marshal(ISimpleTranslationProgress::iid, p.get());
    }
    // The error object is fixed at this moment; a later SetErrorInterface does not reach a job
    // already started.
    if (error_) job->error = Marshal(ITranslationError::iid, error_.get());
    win::HANDLE finished = win::CreateEvent(true, false);
    if (!finished) return E_INVALIDARG;
    // The worker gets a handle of its own, so each side closes its own one whichever finishes
    // first.
    win::HANDLE signal = win::DuplicateHandle(finished);
    if (!JobWorkers::Shared().Run([job] { job->Work(); },
                                  [signal] {
                                    win::SetEvent(signal);
                                    win::CloseHandle(signal);
                                  })) {
      win::CloseHandle(signal);
      win::CloseHandle(finished);
      return E_INVALIDARG;
    }
    job_ = job;
    finished_ = finished;
    return S_OK;
  });
}

HRESULT BackgroundTranslation::GetErrorInterface(IUnknown** errorInterface) {
  if (!errorInterface) return E_POINTER;
  std::lock_guard guard(lock_);
  *errorInterface = error_ ? error_.as<IUnknown>().detach() : nullptr;
  return S_OK;
}

HRESULT BackgroundTranslation::SetErrorInterface(IUnknown* errorInterface) {
  ComPtr<ITranslationError> next;
  // The query's result is not checked: an object without ITranslationError leaves next null, which
  // clears the previous error object and still returns S_OK.
  if (errorInterface) errorInterface->QueryInterface(ITranslationError::iid, next.putVoid());
  std::lock_guard guard(lock_);
  error_ = std::move(next);
  return S_OK;
}

ComPtr<IClassFactory> makeBackgroundClassObject() {
  return ClassFactory<BackgroundTranslation>::create().as<IClassFactory>();
}

}  // namespace ej
