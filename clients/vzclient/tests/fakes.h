// Stand-ins for the engine server, the settings object and the lookup service, served by the
// test program's own class table under the real ProgIDs, and a recorder of message boxes. The
// tests play the engine's part of a background job by hand (read the source, write sentences,
// call Done) on the test's own thread.
#pragma once

#include <QPoint>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "clients/vzclient/com_error.h"
#include "engine/server/contract/engine_interfaces.h"
#include "lexicon/vz_dictionary_itf.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/property_pages.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/property_page.h"
#include "settings/vz/vz_properties_itf.h"

namespace vzclient::testing {

using namespace platform::com;

// The message boxes while it lives, scripted: every text shown, back in code page 932 (the
// labels are each text's last line), with the type and caption of each box in Boxes().
class BoxRecorder : public platform::ui::ScriptedMessageBoxes {
 public:
  std::vector<std::string> texts;
  std::vector<std::string> Labels() const;
  void Clear() {
    texts.clear();
    ScriptedMessageBoxes::Clear();
  }
  int Show(QWidget* owner, const QString& text, const QString& caption, uint32_t type) override;
};

// Sets the thread's error object as a server does before it fails.
HRESULT FailWith(const char* source, const char* description, HRESULT hr = DISP_E_EXCEPTION);

class FakeJob final : public ComObject<FakeJob, DualImpl<ej::IBackgroundTranslation>> {
 public:
  HRESULT Terminate() override {
    ++terminated;
    return S_OK;
  }
  HRESULT get_Progress(INT*) override { return E_NOTIMPL; }
  HRESULT get_Running(LONG*) override { return E_NOTIMPL; }
  HRESULT Start(IUnknown*, IUnknown*, IUnknown*, IUnknown*) override { return E_NOTIMPL; }
  HRESULT GetErrorInterface(IUnknown**) override { return E_NOTIMPL; }
  HRESULT SetErrorInterface(IUnknown*) override { return E_NOTIMPL; }
  int terminated = 0;
};

struct Alternative {
  std::u16string text;
  uint32_t partOfSpeech = 0, dictionaryWordLength = 0, dictionaryId = 0;
};

class FakeEngine final
    : public ComObject<FakeEngine, DualImpl<ej::ITranslationEngine>, DualImpl<ej::IAlternateWord>,
                       SupportErrorInfoFor<ej::ITranslationEngine, ej::IAlternateWord>> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT GetPreferences(IUnknown**) override { return E_NOTIMPL; }
  HRESULT SetPreferences(IUnknown*) override {
    ++preferencesSet;
    return S_OK;
  }
  HRESULT GetDefaultPreferences(IUnknown**) override { return E_NOTIMPL; }
  // Answers "<" + the source + ">", or fails as told.
  HRESULT Translate(BSTR sourceText, BSTR* translatedText) override;
  HRESULT Translate1(BSTR, IUnknown*, BSTR*) override { return E_NOTIMPL; }
  HRESULT StartTranslation(IUnknown* source, IUnknown* sink, IUnknown* progress, IUnknown* error,
                           IDispatch** job) override;
  HRESULT GenerateAlternateWords(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                 VARIANT* texts, VARIANT* poses, VARIANT* lengths, VARIANT* ids) override;
  HRESULT GenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS, UINT dictWordLen,
                                   INT chosenIdx, BSTR* alternateText, UINT* alternatePOS,
                                   UINT* alternateDictWordLen, UINT* alternateDictID) override;

  // What the test sets.
  bool answersAlternateWord = true;
  HRESULT translateResult = S_OK;
  HRESULT startResult = S_OK;
  std::vector<Alternative> alternatives;
  HRESULT alternativesResult = S_OK;
  // Replaces the four lists' VARIANTs before they go back (for malformed answers).
  std::function<void(VARIANT* texts, VARIANT* poses, VARIANT* lengths, VARIANT* ids)> spoilAlternatives;
  HRESULT chosenResult = S_OK;
  bool chosenTextNull = false;
  // Runs inside StartTranslation, once the objects are kept: the job's calls made while the
  // client still waits for the start.
  std::function<void(FakeEngine&)> duringStart;

  // What the test reads.
  int preferencesSet = 0;
  int translations = 0;
  int starts = 0;
  ComPtr<IUnknown> source, sink, progress;
  ComPtr<FakeJob> job;
  struct Request {
    std::u16string sourceWord, targetWord;
    UINT sourcePartOfSpeech, targetPartOfSpeech, dictionaryWordLength;
    int chosen = -1;
  };
  std::vector<Request> alternativeRequests;
};

class FakeSettings final
    : public ComObject<FakeSettings, DualImpl<vzsettings::IVZProperties>, ISpecifyPropertyPages,
                       SupportErrorInfoFor<vzsettings::IVZProperties>> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT SetPreferences(IUnknown* engine) override;
  HRESULT get_Politeness(int32_t*) override { return E_NOTIMPL; }
  HRESULT put_Politeness(int32_t) override { return E_NOTIMPL; }
  HRESULT get_Speed(int32_t*) override { return E_NOTIMPL; }
  HRESULT put_Speed(int32_t) override { return E_NOTIMPL; }
  HRESULT get_DictionariesArray(VARIANT* value) override;
  HRESULT put_DictionariesArray(VARIANT) override { return E_NOTIMPL; }
  HRESULT get_TechDicts(int32_t, BSTR*) override { return E_NOTIMPL; }
  HRESULT put_TechDicts(int32_t, BSTR) override { return E_NOTIMPL; }
  HRESULT get_SystemDictionary(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_SystemDictionary(BSTR) override { return E_NOTIMPL; }
  HRESULT get_UserDictionary(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_UserDictionary(BSTR) override { return E_NOTIMPL; }
  HRESULT GetPages(CAUUID* pages) override;

  HRESULT setResult = S_OK;  // a failure comes with error information
  std::vector<std::string> dictionaries;
  bool dictionariesAsNumber = false;  // answers a VT_I4 instead of the list
  bool answersPages = true;
  HRESULT pagesResult = S_OK;
  int preferencesSet = 0;
};

// A settings page of the suite, made by the test's class table: its title, and the objects it
// was given.
class FakePage final : public ComObject<FakePage, platform::ui::PropertyPageImpl> {
 public:
  explicit FakePage(QString title = {}) : title_(std::move(title)) {}
  HRESULT Apply() override { return S_OK; }
  size_t ObjectCount() const { return Objects().size(); }
  IUnknown* Object(size_t i) const { return Objects()[i].get(); }

 protected:
  QWidget* CreatePage(QWidget* parent) override;
  QString Title() const override { return title_; }

 private:
  QString title_;
};

class FakeLookup final : public ComObject<FakeLookup, DualImpl<vzlexicon::IVZDictionary>,
                                          SupportErrorInfoFor<vzlexicon::IVZDictionary>> {
 public:
  struct Dictionary {
    std::string path;
    int32_t kind;
  };
  struct Hit {
    std::string headword, detail;
    int16_t dictionary;
  };

  HRESULT OpenDictionaries(int32_t* count) override;
  HRESULT CloseDictionaries() override;
  HRESULT GetOpenDictionaryInfo(int32_t position, BSTR* path, int32_t* kind) override;
  HRESULT SearchEntryListSet(BSTR entry, int32_t most, int32_t whole, int32_t* found) override;
  HRESULT GetDictEntry(BSTR* entry, int16_t* dictionary) override;
  HRESULT GetDetail(int32_t index, BSTR* detail, int16_t* dictionary) override;
  HRESULT SearchMatch(BSTR, BSTR*, int16_t*) override { return E_NOTIMPL; }

  std::vector<Dictionary> dictionaries;
  std::vector<Hit> hits;
  // The call (1 open, 2 info, 3 search, 4 entry, 5 detail, 6 close) that fails, or 0.
  int failingStep = 0;

  int opened = 0, closed = 0;
  std::u16string searchedFor;
  int32_t mostAsked = 0, wholeAsked = -1;

 private:
  size_t next_ = 0;
};

// Serves the three fakes under "ZorvVzcore.TranslationEngine", "ZorvVzsettings.Properties" and
// "ZorvVzlexicon.TranslationDictionaries" while it lives. Each engine made is a new FakeEngine
// (see `made`); the settings and the lookup object are one each.
class FakeServers {
 public:
  FakeServers();
  ~FakeServers();
  FakeServers(const FakeServers&) = delete;
  FakeServers& operator=(const FakeServers&) = delete;

  FakeEngine& Engine() { return *made.back().get(); }
  // Stops serving one class; its ProgID then names nothing.
  void Withdraw(const char* progId);

  // Set before an engine is made.
  std::function<void(FakeEngine&)> prepareEngine;
  HRESULT engineCreateResult = S_OK;
  std::vector<ComPtr<FakeEngine>> made;
  ComPtr<FakeSettings> settings = FakeSettings::create();
  ComPtr<FakeLookup> lookup = FakeLookup::create();

 private:
  struct Served {
    const char* progId;
    CLSID clsid;
    DWORD cookie;
  };
  std::vector<Served> served_;
};

// What each property frame looked like when it came up while the closer lives; each is then
// cancelled, so a test never waits on one.
class PropertyFrameCloser {
 public:
  PropertyFrameCloser();
  int frames = 0;
  QString title;
  QWidget* owner = nullptr;
  QPoint topLeft;
  std::vector<QString> tabs;

 private:
  QTimer timer_;
};

// Serves the two settings pages' classes ("翻訳", "辞書") while it lives; the pages made gather
// in `made`.
class FakePages {
 public:
  FakePages();
  ~FakePages();
  FakePages(const FakePages&) = delete;
  FakePages& operator=(const FakePages&) = delete;
  std::vector<ComPtr<FakePage>> made;

 private:
  std::vector<DWORD> cookies_;
};

// One sentence as the engine sends it: entries, words (start, length, part of speech, entry
// index) of each side, the source units consumed and the translation.
struct EngineSentence {
  std::vector<std::pair<int32_t, int32_t>> entries;
  std::vector<std::array<int32_t, 4>> sourceWords, targetWords;
  int32_t consumed = 0;
  std::u16string translation;
};

// The engine's side of a job, on the sink and source objects it was given.
std::u16string ReadWholeSource(IUnknown* source);
HRESULT WriteSentence(IUnknown* sink, const EngineSentence& sentence);
// The ten arrays of a sentence, as VARIANTs holding VT_UI4 vectors.
std::array<Variant, 10> SentenceArrays(const EngineSentence& sentence);
HRESULT Done(IUnknown* progress, LONG normally = 1);

}  // namespace vzclient::testing
