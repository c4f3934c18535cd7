#include "clients/vzclient/frame_logic.h"

#include <utility>

#include "clients/vzclient/client_type_library.h"
#include "clients/vzclient/guarded_call.h"
#include "platform/text/cp932.h"

namespace vzclient {

using namespace platform::com;
using ej::IAlternateWord;
using ej::IBackgroundTranslation;
using ej::ITranslationEngine;
using vzsettings::IVZProperties;
namespace win = platform::win;

namespace {

// Asks for an interface; a failure (or a success without a pointer) is thrown.
template <class T, class From>
ComPtr<T> Require(const ComPtr<From>& from) {
  ComPtr<T> out;
  HRESULT hr = from ? from->QueryInterface(iid_of<T>(), out.putVoid()) : E_POINTER;
  if (SUCCEEDED(hr) && !out) hr = E_NOINTERFACE;
  ThrowIfFailed(hr);
  return out;
}

void SetFrame(IUnknown* object, void* frame) {
  ComPtr<IVZClientHelper> helper;
  if (object && SUCCEEDED(object->QueryInterface(IVZClientHelper::iid, helper.putVoid())) && helper)
    helper->SetClientWindow(frame);
}

}  // namespace

VelzaFrameLogic::VelzaFrameLogic(CVelza& velza, VelzaFrameWindow& window)
    : velza_(velza),
      window_(window),
      source_(CVelzaSource::create()),
      sink_(CVelzaSink::create()),
      progress_(CVelzaProgress::create()) {
  (void)EndTranslationMessage();
}

VelzaFrameLogic::~VelzaFrameLogic() {
  // The engine may hold the inner objects past the frame: a job that still ends with Done, or
  // writes a late sentence, must find them detached.
  DetachAll();
  ReleaseJob();
  alternatives_ = nullptr;
}

win::UINT VelzaFrameLogic::EndTranslationMessage() {
  static const win::UINT message = win::RegisterWindowMessage("VELZA_END_TRANSLATION_MESSAGE");
  return message;
}

void VelzaFrameLogic::DetachAll() {
  sink_->SetClientWindow(nullptr);
  progress_->SetClientWindow(nullptr);
}

void VelzaFrameLogic::ReleaseJob() {
  job_ = nullptr;
  sourceItf_ = nullptr;
  if (sinkItf_) SetFrame(sinkItf_.get(), nullptr);
  sinkItf_ = nullptr;
  progressItf_ = nullptr;
}

void VelzaFrameLogic::EnsureTypeLibrary() {
  // Registered once for the installed library; a registry that cannot be written here costs
  // nothing, since the helper interface never leaves the process.
  if (!ClientTypeLibraryRegistered()) (void)RegisterClientTypeLibrary();
}

HRESULT VelzaFrameLogic::RegisterMyTypeLib() {
  const std::string path = ClientLibraryPath();
  HRESULT hr = CheckClientLibraryFile(path);
  if (FAILED(hr)) {
    ShowComError(nullptr, nullptr, hr, "CVelzaFrame::RegisterMyTypeLib() ::LoadTypeLib");
    return hr;
  }
  hr = RegisterClientTypeLibrary();
  if (FAILED(hr)) {
    ShowComError(nullptr, nullptr, hr, "CVelzaFrame::RegisterMyTypeLib() ::RegisterTypeLib");
    return hr;
  }
  return 0;
}

void VelzaFrameLogic::vzInitialize() {
  if (alternatives_) return;
  EnsureTypeLibrary();
  velza_.CVelza::vzInitialize();
  try {
    ComPtr<IAlternateWord> alternatives;
    velza_.Engine()->QueryInterface(IAlternateWord::iid, alternatives.putVoid());
    if (!alternatives) ThrowHResult(E_OUTOFMEMORY);
    alternatives_ = std::move(alternatives);
  } catch (long hr) {
    ShowComError(velza_.Engine(), &ITranslationEngine::iid, static_cast<HRESULT>(hr),
                 "CVelzaFrame::vzInitialize() #1");
    throw;
  } catch (...) {
    ShowComError(nullptr, nullptr, 0, "CVelzaFrame::vzInitialize() #2");
    throw;
  }
}

void VelzaFrameLogic::vzTerminate() {
  vzStopTranslation();
  alternatives_ = nullptr;
  velza_.CVelza::vzTerminate();
}

void VelzaFrameLogic::vzTranslateEx(const char* text) {
  if (translating_) return;
  const std::string bytes = text ? text : "";
  IVZProperties* settings = velza_.Preferences();
  const HRESULT set = settings ? settings->SetPreferences(velza_.Engine()) : E_NOINTERFACE;
  if (FAILED(set)) {
    ShowComError(settings, &IVZProperties::iid, set, "CVelzaFrame::vzTranslateEx() #1");
    ThrowHResult(set);
  }
  // The engine may call the objects back, up to Done, while this thread waits for
  // StartTranslation: the table, the query and the flags are those of the new translation
  // first (so a hook's second start is ignored too), and a start that fails puts the last
  // translation's back.
  SentenceTable::Replaced previous = table_.Begin(platform::text::Cp932ToUtf16(bytes));
  AlternativeQuery previousQuery = std::exchange(query_, {});
  endFlag_ = 0;
  jobEnded_ = false;
  translating_ = 1;
  auto undo = [&] {
    DetachAll();
    ReleaseJob();
    source_->SpecifySourceText(0, nullptr);
    table_.Undo(std::move(previous));
    query_ = std::move(previousQuery);
    endFlag_ = 0;
    jobEnded_ = false;
    translating_ = 0;
  };
  try {
    progressItf_ = Require<ej::ISimpleTranslationProgress>(progress_);
    ThrowIfFailed(
        Require<IVZClientHelper>(progressItf_)->SetClientWindow(static_cast<VelzaClientFrame*>(this)));
    sourceItf_ = Require<ej::ITranslationSource>(source_);
    ThrowIfFailed(Require<ej::IMemoryTranslationSource>(sourceItf_)
                      ->SpecifySourceText(static_cast<INT>(bytes.size()),
                                          reinterpret_cast<const uint8_t*>(bytes.data())));
    sinkItf_ = Require<ej::IFancyTranslationSink>(sink_);
    ThrowIfFailed(Require<IVZClientHelper>(sinkItf_)->SetClientWindow(static_cast<VelzaClientFrame*>(this)));
    ITranslationEngine* engine = velza_.Engine();
    if (!engine) ThrowHResult(E_POINTER);
    ComPtr<IDispatch> job;
    ThrowIfFailed(engine->StartTranslation(sourceItf_.as<IUnknown>().get(), sinkItf_.as<IUnknown>().get(),
                                           progressItf_.as<IUnknown>().get(), nullptr, job.put()));
    job_ = Require<IBackgroundTranslation>(job);
  } catch (long hr) {
    ShowComError(nullptr, nullptr, static_cast<HRESULT>(hr), "CVelzaFrame::vzTranslateEx() #2");
    undo();
    throw;
  } catch (...) {
    ShowComError(nullptr, nullptr, 0, "CVelzaFrame::vzTranslateEx() #3");
    undo();
    ThrowHResult(E_FAIL);
  }
}

void VelzaFrameLogic::vzStopTranslation() {
  if (!translating_) return;
  if (job_) {
    try {
      (void)job_->Terminate();
    } catch (long hr) {
      ShowComError(job_.get(), &IBackgroundTranslation::iid, static_cast<HRESULT>(hr),
                   "CVelzaFrame::vzStopTranslation() #1");
      throw;
    } catch (...) {
      ShowComError(nullptr, nullptr, 0, "CVelzaFrame::vzStopTranslation() #2");
      ThrowHResult(E_FAIL);
    }
  }
  // The progress object keeps its frame: the job still ends with Done, which completes the
  // translation.
  ReleaseJob();
}

int VelzaFrameLogic::Check() {
  if (!endFlag_) return 0;
  endFlag_ = 0;
  vzStopTranslation();
  return 1;
}

void VelzaFrameLogic::NotifyDone() {
  Done();
  jobEnded_ = true;
  window_.PostToFrame(EndTranslationMessage());
}

win::LRESULT VelzaFrameLogic::OnVelzaEndTranslation(win::WPARAM, win::LPARAM) {
  // Done sets the flags before it posts, on this same thread: a message without them is a
  // repeat or came from elsewhere, and waiting for them would never end.
  if (!translating_ || !jobEnded_) return 0;
  endFlag_ = 0;
  jobEnded_ = false;
  struct ClearTranslating {
    int32_t& flag;
    ~ClearTranslating() { flag = 0; }
  } clear{translating_};
  vzStopTranslation();
  table_.GenarateTranslatedText();
  window_.OnEndTranslation();
  return 0;
}

void VelzaFrameLogic::OnDestroy() {
  try {
    vzTerminate();
  } catch (...) {
    // Shown already; a window going away cannot refuse.
  }
  DetachAll();
}

void VelzaFrameLogic::RegisterSentence(const std::vector<SharedWordEntry_X>& entries,
                                       const std::vector<Word_V>& sourceWords,
                                       const std::vector<Word_V>& targetWords, uint32_t consumed,
                                       const char16_t* translated) {
  Store(entries, sourceWords, targetWords, consumed,
        translated ? std::u16string_view(translated) : std::u16string_view());
}

void VelzaFrameLogic::RegisterSentence(const DecodedSentence& sentence, uint32_t consumed,
                                       std::u16string_view translated) {
  Store(sentence.entries, sentence.sourceWords, sentence.targetWords, consumed, translated);
}

void VelzaFrameLogic::Store(const std::vector<SharedWordEntry_X>& entries,
                            const std::vector<Word_V>& sourceWords, const std::vector<Word_V>& targetWords,
                            uint32_t consumed, std::u16string_view translated) {
  ReportedCall("CVelzaFrame::RegisterSentence() #1", "CVelzaFrame::RegisterSentence() #2", [&] {
    const Sentence_V* stored =
        table_.RegisterSentence(entries, sourceWords, targetWords, consumed, translated);
    if (!stored) return;
    // Copies: the hook may clear the table.
    const std::u16string source = stored->sourceText, target = stored->targetText;
    window_.OnRegisterSentence(source, target);
  });
}

}  // namespace vzclient
