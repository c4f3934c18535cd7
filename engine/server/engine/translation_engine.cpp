/*
 * Runs translations as background jobs and keeps the one preferences object they share.
 * StartTranslation joins a new job to the caller's objects and the current preferences; Translate
 * and Translate1 put an in-memory source and sink around the text, start such a job and block
 * until it ends. The preferences pointer is the only state kept between calls, and methods work on
 * a counted copy of it, so the lock is not held while other objects are called. Requests for
 * alternate words and sentence ends go to helper functions along with whatever preferences are
 * stored.
 */
#include "engine/server/engine/translation_engine.h"

#include "engine/server/alternates/alternate_words_service.h"
#include "engine/server/alternates/sentence_end_finder.h"
#include "engine/server/config/preference_tags.h"
#include "engine/server/contract/ansi_text.h"
#include "engine/server/contract/engine_classes.h"
#include "engine/server/job/background_translation.h"
#include "engine/server/memory/memory_translation_sink.h"
#include "engine/server/memory/memory_translation_source.h"
#include "engine/server/memory/translation_engine_progress.h"
#include "engine/server/preferences/translation_preferences.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/win/handles.h"

namespace ej {

namespace {

constexpr const char* kVersionText = "1.0";
constexpr const char* kProductTitle = "Velza Translation Engine";

HRESULT ReturnText(const std::string& text, BSTR* out) {
  if (!out) return E_POINTER;
  return guarded([&] {
    *out = NewBstrOfAnsi(text);
    return S_OK;
  });
}

}  // namespace

// Returns a counted pointer, so the reference is added while the lock is held. With a raw pointer,
// another thread's Store could free the object before the caller used it.
ComPtr<ITranslationPreferences> TranslationEngine::Stored() const {
  std::lock_guard guard(lock_);
  return prefs_;
}

void TranslationEngine::Store(IUnknown* prefs) {
  ComPtr<ITranslationPreferences> next;
  // Asked before the lock is taken, since this may run a client's code, even in another process.
  // On failure, or for a null argument, next stays null and the exchange below clears the slot.
  if (prefs) prefs->QueryInterface(ITranslationPreferences::iid, next.putVoid());
  // Declared outside the block so that it outlives the guard. The last release can run client
  // code, which could deadlock if it called back into the engine under the lock.
  ComPtr<ITranslationPreferences> old;
  {
    std::lock_guard guard(lock_);
    old = std::exchange(prefs_, std::move(next));
  }
  // `old` is released here, outside the lock.
}

ComPtr<ITranslationPreferences> TranslationEngine::EnsurePreferences() {
  if (auto p = Stored()) return p;
  ComPtr<IUnknown> defaults;
  // The defaults are built without the lock, so two threads may both get here and each make an
  // object. The check below keeps the first one stored, and both threads return that one.
  if (FAILED(GetDefaultPreferences(defaults.put()))) return nullptr;
  auto made = defaults.as<ITranslationPreferences>();
  // Because made is declared before the guard, it is destroyed after the lock is dropped, so a
  // losing object is released outside the lock.
  std::lock_guard guard(lock_);
  if (!prefs_) prefs_ = made;  // another thread may have stored one meanwhile
  return prefs_;
}

HRESULT TranslationEngine::GetPreferences(IUnknown** prefs) {
  if (!prefs) return E_POINTER;
  *prefs = nullptr;
  return guarded([&] {
    // Detaching hands the reference to the caller without a further AddRef and Release. The result
    // stays null, with S_OK, when no preferences could be made.
    if (auto p = EnsurePreferences()) *prefs = p.as<IUnknown>().detach();
    return S_OK;
  });
}

HRESULT TranslationEngine::SetPreferences(IUnknown* prefs) {
  return guarded([&] {
    Store(prefs);
    return S_OK;
  });
}

HRESULT TranslationEngine::GetDefaultPreferences(IUnknown** prefs) {
  if (!prefs) return E_INVALIDARG;
  *prefs = nullptr;
  return guarded([&] {
    // This program's own object, made here rather than through activation, which a server
    // about to end refuses.
    ComPtr<ITranslationPreferences> made = TranslationPreferences::create().as<ITranslationPreferences>();
    if (!made) return E_NOINTERFACE;
    HRESULT hr = S_OK;
    // Stops at the first preference that is refused. The half-filled object is then released and
    // the caller's pointer stays null, so a partial set of defaults is never handed out.
    for (const auto& [tag, value] : DefaultPreferences(ProgramFolder())) {
      Bstr t = Bstr::Attach(NewBstrOfAnsi(tag)), v = Bstr::Attach(NewBstrOfAnsi(value));
      hr = made->SetPreference(t.Get(), v.Get());
      if (FAILED(hr)) return hr;
    }
    *prefs = made.as<IUnknown>().detach();
    return S_OK;
  });
}

HRESULT TranslationEngine::Translate(BSTR sourceText, BSTR* translatedText) {
  return Translate1(sourceText, nullptr, translatedText);
}

namespace {

// Passes a job's reports on to the client's error object and keeps the first failure, so that a
// blocking translation can tell its caller that it failed.
class ErrorRelay final : public ComObject<ErrorRelay, DualImpl<ITranslationError>> {
 public:
  explicit ErrorRelay(IUnknown* client) {
    // client_ stays null for a null client or one without ITranslationError. Reports are then only
    // recorded, and LogError answers S_OK.
    if (client) client->QueryInterface(ITranslationError::iid, client_.putVoid());
  }
  HRESULT LogError(LONG severity, LONG code, VARIANT arg1, VARIANT arg2, VARIANT arg3, VARIANT arg4,
                   BSTR summary) override {
    {
      std::lock_guard guard(lock_);
      // Later reports leave the message alone, so it describes what went wrong first. The severity
      // plays no part: any report marks the job as failed.
      if (!failed_) {
        failed_ = true;
        // A null BSTR counts as an empty string, and SysStringLen gives 0 for it. Passing the
        // length also keeps text that follows an embedded zero character.
        message_ = std::u16string(summary ? summary : u"", SysStringLen(summary));
      }
    }
    // Forwarded after the lock is dropped, so a slow client, or one that calls back, does not
    // block Failed.
    return client_ ? client_->LogError(severity, code, arg1, arg2, arg3, arg4, summary) : S_OK;
  }
  bool Failed(std::u16string* message) {
    std::lock_guard guard(lock_);
    *message = message_;
    return failed_;
  }

 private:
  ComPtr<ITranslationError> client_;
  std::mutex lock_;
  bool failed_ = false;
  std::u16string message_;
};

}  // namespace

HRESULT TranslationEngine::Translate1(BSTR sourceText, IUnknown* errorInterface, BSTR* translatedText) {
  if (!translatedText) return E_POINTER;
  *translatedText = nullptr;
  namespace win = platform::win;
  // The event and its number live outside the lambda so that the cleanup at the end runs on every
  // return from it.
  win::HANDLE event = nullptr;
  UINT waitNumber = 0;
  HRESULT hr = guarded([&] {
    auto source = MemoryTranslationSource::create();
    auto sink = MemoryTranslationSink::create();
    // The memory source takes bytes of code page 932 rather than UTF-16, so the length passed on
    // is in bytes, not characters.
    const std::string bytes = AnsiOf(sourceText);
    HRESULT r = source->SpecifySourceText(static_cast<INT>(bytes.size()),
                                          reinterpret_cast<const uint8_t*>(bytes.data()));
    if (FAILED(r)) return r;
    event = win::CreateEvent(false, false);
    if (!event) return E_INVALIDARG;
    auto progress = TranslationEngineProgress::create();
    waitNumber = RegisterWaitHandle(event, progress.get());
    progress->SpecifyWaitHandle(waitNumber);
    // Made even when the caller gave no error object, since it is how this method learns that the
    // job failed.
    auto relay = ErrorRelay::create(errorInterface);
    ComPtr<IDispatch> job;
    r = StartTranslation(source.as<IUnknown>().get(), sink.as<IUnknown>().get(),
                         progress.as<IUnknown>().get(), relay.as<IUnknown>().get(), job.put());
    // Must return before the wait: if no job was started, nothing would signal the event.
    if (FAILED(r)) return r;
    // Done signals the event on every way the job ends, failed or not. A caller in a
    // single-threaded apartment keeps serving the job's calls to its error object meanwhile.
    waitForWork(event);
    r = sink->ExtractTranslatedText(translatedText);
    if (FAILED(r)) return r;
    job = nullptr;  // waits until the worker has ended
    // Read only after the worker has ended, so a report made late in the job still counts.
    std::u16string message;
    if (relay->Failed(&message)) {
      // The text written before the failure stays for the callers that use it; the failure is
      // reported as well, not hidden behind S_OK.
      setThreadError({ITranslationEngine::iid, u"ZorvVzcore.TranslationEngine", message, u"", 0});
      return E_FAIL;
    }
    return S_OK;
  });
  // The number is withdrawn before the event is closed, so it never refers to a closed handle.
  // Zero means that registration was not reached.
  if (waitNumber) UnregisterWaitHandle(waitNumber);
  if (event) win::CloseHandle(event);
  return hr;
}

HRESULT TranslationEngine::StartTranslation(IUnknown* source, IUnknown* sink, IUnknown* progress,
                                            IUnknown* errorInterface, IDispatch** backgroundTranslation) {
  if (!backgroundTranslation) return E_POINTER;
  *backgroundTranslation = nullptr;
  return guarded([&] {
    ComPtr<IDispatch> made = BackgroundTranslation::create().as<IDispatch>();
    // A second interface on the same object: job is used to set it up, while made keeps the
    // IDispatch reference that is handed to the caller.
    auto job = made.as<IBackgroundTranslation>();
    if (!job) return E_NOINTERFACE;
    // Has to precede Start, because the worker may report an error as soon as it runs.
    if (errorInterface) job->SetErrorInterface(errorInterface);
    ComPtr<ITranslationPreferences> prefs = EnsurePreferences();
    HRESULT hr = prefs ? job->Start(prefs.get(), source, sink, progress) : E_INVALIDARG;
    // The caller's pointer is still null here, and made releases the job that did not start.
    if (FAILED(hr)) return hr;
    *backgroundTranslation = made.detach();
    return S_OK;
  });
}

HRESULT TranslationEngine::get_ShortVersionString(BSTR* s) { return ReturnText(kVersionText, s); }
// The two parts are joined with no separator, giving "Velza Translation Engine1.0", which the test
// compares exactly.
HRESULT TranslationEngine::get_LongVersionString(BSTR* s) {
  return ReturnText(std::string(kProductTitle) + kVersionText, s);
}
HRESULT TranslationEngine::get_SourceLanguageName(BSTR* s) { return ReturnText("English", s); }
HRESULT TranslationEngine::get_TargetLanguageName(BSTR* s) { return ReturnText("Japanese", s); }

HRESULT TranslationEngine::get_Preferences(IDispatch** prefs) {
  if (!prefs) return E_POINTER;
  *prefs = nullptr;
  // Uses Stored rather than EnsurePreferences, so reading the property has no side effect.
  if (auto p = Stored()) *prefs = p.as<IDispatch>().detach();
  return S_OK;
}

HRESULT TranslationEngine::put_Preferences(IDispatch* prefs) { return SetPreferences(prefs); }

HRESULT TranslationEngine::GenerateAlternateWords(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                                  UINT dictWordLen, VARIANT* alternatesTexts,
                                                  VARIANT* alternatesPOSes, VARIANT* alternatesDictWordLens,
                                                  VARIANT* alternatesDictIDs) {
  // The temporary that Stored returns lives until the end of this full expression, so the raw
  // pointer stays valid for the whole call even if another thread replaces the preferences. It is
  // null when none are stored, and the helper is called all the same.
  return GenerateAlternateWordsFor(Stored().get(), {srcWord, srcPOS, trgWord, trgPOS, dictWordLen},
                                   alternatesTexts, alternatesPOSes, alternatesDictWordLens,
                                   alternatesDictIDs);
}

HRESULT TranslationEngine::GenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                                    UINT dictWordLen, INT chosenIdx, BSTR* alternateText,
                                                    UINT* alternatePOS, UINT* alternatesDictWordLen,
                                                    UINT* alternateDictID) {
  return GenerateChosenInflectionFor(Stored().get(), {srcWord, srcPOS, trgWord, trgPOS, dictWordLen},
                                     chosenIdx, alternateText, alternatePOS, alternatesDictWordLen,
                                     alternateDictID);
}

// Does not make defaults first, so the helper may be given null preferences here too.
HRESULT TranslationEngine::FindNextEnd(IDispatch* translationSource, INT startFrom, INT* sentenceEnd) {
  return FindNextEndFor(Stored().get(), translationSource, startFrom, sentenceEnd);
}

// Each call makes a new factory. The caller registers it with COM and revokes it at shutdown, as
// the test fixture does.
ComPtr<IClassFactory> makeEngineClassObject() {
  return ClassFactory<TranslationEngine>::create().as<IClassFactory>();
}

}  // namespace ej
