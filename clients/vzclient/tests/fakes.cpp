/*
 * Stands in for the engine, settings and dictionary servers with in-process objects whose answers
 * and failures a test sets through public fields. FakeServers writes each ProgID's registry key
 * and registers a class object behind it, so client code reaches the fakes by ordinary COM
 * activation. The fakes count calls and keep the arguments they got, and their failures leave an
 * error object on the thread. Free functions play the engine's part towards the client's source,
 * sink and progress objects, and PropertyFrameCloser dismisses the modal property frame that would
 * otherwise block the test.
 */
#include "clients/vzclient/tests/fakes.h"

#include <QApplication>
#include <QTabWidget>
#include <QWidget>

#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/com/safearray.h"
#include "platform/com/stream.h"
#include "platform/registry/registry_types.h"
#include "platform/text/cp932.h"
#include "platform/ui/property_frame.h"

namespace vzclient::testing {

namespace reg = platform::registry;

int BoxRecorder::Show(QWidget* owner, const QString& text, const QString& caption, uint32_t type) {
  // Kept in code page 932, so expected texts are compared as bytes in that encoding, while the
  // base class gets the original text.
  texts.push_back(platform::text::Utf8ToCp932(text.toStdString()));
  return ScriptedMessageBoxes::Show(owner, text, caption, type);
}

std::vector<std::string> BoxRecorder::Labels() const {
  std::vector<std::string> labels;
  for (const std::string& t : texts) {
    // Drops one trailing newline, the comparison counting as 1 or 0. "No such interface\nA::b()
    // #1\n" thus yields the last line, "A::b() #1", and a text of one line yields itself.
    std::string body = t.substr(0, t.size() - (!t.empty() && t.back() == '\n'));
    labels.push_back(body.substr(body.rfind('\n') == std::string::npos ? 0 : body.rfind('\n') + 1));
  }
  return labels;
}

HRESULT FailWith(const char* source, const char* description, HRESULT hr) {
  // Sets the thread's error information and hands the code back, so a fake method can fail in a
  // single return statement. The object stays on the thread until it is taken or replaced.
  setThreadError(
      {GUID_NULL, Bstr::FromUtf8(source).ToUtf16(), Bstr::FromUtf8(description).ToUtf16(), u"", 0});
  return hr;
}

namespace {

// Takes the length from the BSTR itself, so embedded zero units survive; a null BSTR is an empty
// string.
std::u16string Units(BSTR b) { return b ? std::u16string(b, SysStringLen(b)) : std::u16string(); }

Variant Vector(VARTYPE vt, size_t n) {
  Variant v;
  v.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
  // One dimension with lower bound 0. A count of 0 still makes an array, an empty one, so a
  // sentence without words passes arrays and not an empty VARIANT.
  v.parray = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(n));
  return v;
}

// The array must already have at least values.size() elements of a 32-bit type, because
// SafeArrayPutElement reads the element through the pointer given.
void PutNumbers(Variant& v, const std::vector<uint32_t>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const LONG index = static_cast<LONG>(i);
    SafeArrayPutElement(v.parray, &index, &values[i]);
  }
}

// A class object making instances through a function.
class Factory final : public ComObject<Factory, IClassFactory> {
 public:
  static constexpr bool kHoldsModuleLock = false;
  explicit Factory(std::function<HRESULT(REFIID, void**)> make) : make_(std::move(make)) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The result is nulled before this, so a refused aggregation leaves no stale pointer with the
    // caller.
    return outer ? CLASS_E_NOAGGREGATION : make_(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  // Runs at every creation, so what it captures must live until the class object is revoked.
  std::function<HRESULT(REFIID, void**)> make_;
};

constexpr CLSID kFakeEngine = guid("{7A1D0E01-5C3B-4F2A-9E11-0C1D2E3F4A51}");
constexpr CLSID kFakeSettings = guid("{7A1D0E02-5C3B-4F2A-9E11-0C1D2E3F4A51}");
constexpr CLSID kFakeLookup = guid("{7A1D0E03-5C3B-4F2A-9E11-0C1D2E3F4A51}");

}  // namespace

// With answersAlternateWord off, the object denies that one interface, as an engine without
// alternate words would. COM requires the result pointer to be null on failure.
HRESULT FakeEngine::QueryInterface(REFIID riid, void** ppv) {
  if (!answersAlternateWord && riid == ej::IAlternateWord::iid) {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  return ComObject::QueryInterface(riid, ppv);
}

HRESULT FakeEngine::Translate(BSTR sourceText, BSTR* translatedText) {
  // Counted before the failure check, so failed attempts are included.
  ++translations;
  if (FAILED(translateResult))
    return FailWith("ZorvVzcore.TranslationEngine", "cannot translate", translateResult);
  *translatedText = SysAllocString((u"<" + Units(sourceText) + u">").c_str());
  return S_OK;
}

HRESULT FakeEngine::StartTranslation(IUnknown* src, IUnknown* snk, IUnknown* prg, IUnknown*,
                                     IDispatch** out) {
  ++starts;
  *out = nullptr;
  // A failing start returns before the three client objects are stored, so the fields keep what an
  // earlier start put there.
  if (FAILED(startResult)) return FailWith("ZorvVzcore.TranslationEngine", "cannot start", startResult);
  source = src;
  sink = snk;
  progress = prg;
  job = FakeJob::create();
  // Runs after the objects and the job are stored but before the caller has the job. A test can
  // write sentences or report the end here, to cover callbacks that arrive while StartTranslation
  // is still in progress.
  if (duringStart) duringStart(*this);
  *out = job.as<IDispatch>().detach();
  return S_OK;
}

HRESULT FakeEngine::GenerateAlternateWords(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                           UINT dictWordLen, VARIANT* texts, VARIANT* poses, VARIANT* lengths,
                                           VARIANT* ids) {
  // The -1 marks a request for the whole list; GenerateChosenInflection records the chosen index
  // in the same place.
  alternativeRequests.push_back({Units(srcWord), Units(trgWord), srcPOS, trgPOS, dictWordLen, -1});
  if (FAILED(alternativesResult))
    return FailWith("ZorvVzcore.TranslationEngine", "no alternatives", alternativesResult);
  // Four parallel arrays: element i of each describes alternative i.
  Variant t = Vector(VT_BSTR, alternatives.size()), p = Vector(VT_UI4, alternatives.size()),
          l = Vector(VT_UI4, alternatives.size()), d = Vector(VT_UI4, alternatives.size());
  std::vector<uint32_t> pv, lv, dv;
  for (size_t i = 0; i < alternatives.size(); ++i) {
    const LONG index = static_cast<LONG>(i);
    Bstr text(alternatives[i].text);
    // For VT_BSTR the BSTR itself is passed, not its address, and the array stores its own copy,
    // so text may be freed at the end of each round.
    SafeArrayPutElement(t.parray, &index, text.Get());
    pv.push_back(alternatives[i].partOfSpeech);
    lv.push_back(alternatives[i].dictionaryWordLength);
    dv.push_back(alternatives[i].dictionaryId);
  }
  PutNumbers(p, pv);
  PutNumbers(l, lv);
  PutNumbers(d, dv);
  // Last chance for a test to damage the arrays, for instance in type or length, before they are
  // copied out to the caller.
  if (spoilAlternatives) spoilAlternatives(&t, &p, &l, &d);
  // VariantCopy clears the destination first, so the caller must pass initialized VARIANTs.
  VariantCopy(texts, &t);
  VariantCopy(poses, &p);
  VariantCopy(lengths, &l);
  VariantCopy(ids, &d);
  return S_OK;
}

HRESULT FakeEngine::GenerateChosenInflection(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                             UINT dictWordLen, INT chosenIdx, BSTR* alternateText,
                                             UINT* alternatePOS, UINT* alternateDictWordLen,
                                             UINT* alternateDictID) {
  alternativeRequests.push_back({Units(srcWord), Units(trgWord), srcPOS, trgPOS, dictWordLen, chosenIdx});
  *alternateText = nullptr;
  if (FAILED(chosenResult))
    return FailWith("ZorvVzcore.TranslationEngine", "no such alternative", chosenResult);
  // Success with a null text: the position, length and identifier results are not written in this
  // case, so the caller has to look at the text first.
  if (chosenTextNull || chosenIdx < 0 || static_cast<size_t>(chosenIdx) >= alternatives.size()) return S_OK;
  const Alternative& a = alternatives[static_cast<size_t>(chosenIdx)];
  *alternateText = SysAllocString(a.text.c_str());
  *alternatePOS = a.partOfSpeech;
  *alternateDictWordLen = a.dictionaryWordLength;
  *alternateDictID = a.dictionaryId;
  return S_OK;
}

// With answersPages off, the settings object looks like one that has no property pages, and the
// caller gets E_NOINTERFACE instead of a page list.
HRESULT FakeSettings::QueryInterface(REFIID riid, void** ppv) {
  if (!answersPages && riid == ISpecifyPropertyPages::iid) {
    if (ppv) *ppv = nullptr;
    return E_NOINTERFACE;
  }
  return ComObject::QueryInterface(riid, ppv);
}

HRESULT FakeSettings::SetPreferences(IUnknown* engine) {
  ++preferencesSet;
  if (FAILED(setResult)) return FailWith("ZorvVzsettings.Properties", "settings unreadable", setResult);
  ComPtr<ej::ITranslationEngine> e;
  // A null object or one without the engine interface gives E_POINTER with no new error object,
  // unlike the scripted failure above.
  if (!engine || FAILED(engine->QueryInterface(ej::ITranslationEngine::iid, e.putVoid()))) return E_POINTER;
  // Calls back into the engine it was given, so the engine's result becomes the result of this
  // call.
  return e->SetPreferences(nullptr);
}

HRESULT FakeSettings::get_DictionariesArray(VARIANT* value) {
  // Returns a plain number where an array of strings is expected, to exercise the caller's check
  // of the VARIANT type.
  if (dictionariesAsNumber) {
    *value = Variant::fromI4(3);
    return S_OK;
  }
  Variant list = Vector(VT_BSTR, dictionaries.size());
  for (size_t i = 0; i < dictionaries.size(); ++i) {
    const LONG index = static_cast<LONG>(i);
    // The test lists paths as code-page-932 bytes; a BSTR carries UTF-16, hence the conversion.
    Bstr path = Bstr::FromCp932(dictionaries[i]);
    SafeArrayPutElement(list.parray, &index, path.Get());
  }
  return VariantCopy(value, &list);
}

HRESULT FakeSettings::GetPages(CAUUID* pages) {
  if (FAILED(pagesResult)) return FailWith("ZorvVzsettings.Properties", "no pages", pagesResult);
  // The caller owns this block and releases it with CoTaskMemFree, as COM's rule for CAUUID
  // demands. The order of the elements is the order of the pages.
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(2 * sizeof(GUID)));
  pages->pElems[0] = vzsettings::CLSID_VZTranslationPage;
  pages->pElems[1] = vzsettings::CLSID_VZDictionaryPage;
  pages->cElems = 2;
  return S_OK;
}

HRESULT FakeLookup::OpenDictionaries(int32_t* count) {
  ++opened;
  // A single number selects the failing call: 1 open, 2 information, 3 search, 4 entry, 5 detail,
  // 6 close. Only one step can thus fail at a time.
  if (failingStep == 1) return FailWith("ZorvVzlexicon.TranslationDictionaries.1", "open failed");
  *count = static_cast<int32_t>(dictionaries.size());
  return S_OK;
}

HRESULT FakeLookup::CloseDictionaries() {
  // Counted even when the close is made to fail, so a test can compare it with the number of
  // opens.
  ++closed;
  if (failingStep == 6) return FailWith("ZorvVzlexicon.TranslationDictionaries.1", "close failed");
  return S_OK;
}

HRESULT FakeLookup::GetOpenDictionaryInfo(int32_t position, BSTR* path, int32_t* kind) {
  if (failingStep == 2) return FailWith("ZorvVzlexicon.TranslationDictionaries.1", "info failed");
  if (position < 0 || static_cast<size_t>(position) >= dictionaries.size()) return E_INVALIDARG;
  *path = Bstr::FromCp932(dictionaries[static_cast<size_t>(position)].path).Detach();
  *kind = dictionaries[static_cast<size_t>(position)].kind;
  return S_OK;
}

HRESULT FakeLookup::SearchEntryListSet(BSTR entry, int32_t most, int32_t whole, int32_t* found) {
  if (failingStep == 3) return FailWith("ZorvVzlexicon.TranslationDictionaries.1", "search failed");
  searchedFor = Units(entry);
  mostAsked = most;
  wholeAsked = whole;
  // Each successful search rewinds the cursor that GetDictEntry moves. The count returned is the
  // number of scripted hits, whatever limit was asked for.
  next_ = 0;
  *found = static_cast<int32_t>(hits.size());
  return S_OK;
}

HRESULT FakeLookup::GetDictEntry(BSTR* entry, int16_t* dictionary) {
  if (failingStep == 4) return FailWith("ZorvVzlexicon.TranslationDictionaries.1", "entry failed");
  // Reading past the last hit is a plain E_FAIL without a new error object.
  if (next_ >= hits.size()) return E_FAIL;
  *entry = Bstr::FromCp932(hits[next_].headword).Detach();
  *dictionary = hits[next_].dictionary;
  // Moves on only after a success: with two hits, two calls return them in order and the third
  // fails. GetDetail takes an index instead and leaves the cursor alone.
  ++next_;
  return S_OK;
}

HRESULT FakeLookup::GetDetail(int32_t index, BSTR* detail, int16_t* dictionary) {
  if (failingStep == 5) return FailWith("ZorvVzlexicon.TranslationDictionaries.1", "detail failed");
  if (index < 0 || static_cast<size_t>(index) >= hits.size()) return E_INVALIDARG;
  *detail = Bstr::FromCp932(hits[static_cast<size_t>(index)].detail).Detach();
  *dictionary = hits[static_cast<size_t>(index)].dictionary;
  return S_OK;
}

FakeServers::FakeServers() {
  // Publishes one fake. The registry key leads from the ProgID to the class identifier, and the
  // class object answers for that identifier; activation by ProgID needs both.
  auto serve = [&](const char* progId, const CLSID& clsid, std::function<HRESULT(REFIID, void**)> make) {
    setKeyString(reg::HKEY_CLASSES_ROOT, std::string(progId) + "\\CLSID", nullptr, clsid.str());
    DWORD cookie = 0;
    auto factory = Factory::create(std::move(make));
    CoRegisterClassObject(clsid, factory.as<IUnknown>().get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &cookie);
    // The cookie is the only handle for revoking the class object later, so it is kept with the
    // names.
    served_.push_back({progId, clsid, cookie});
  };
  serve("ZorvVzcore.TranslationEngine", kFakeEngine, [this](REFIID riid, void** ppv) {
    // Read at each creation and not at registration, so a test may set or clear the failure after
    // constructing FakeServers.
    if (FAILED(engineCreateResult)) return engineCreateResult;
    auto engine = FakeEngine::create();
    // Prepares the engine before the client holds any interface of it, so even the first calls see
    // the test's settings.
    if (prepareEngine) prepareEngine(*engine.get());
    // Holds a reference, so a test can still inspect the engine after the client has released it.
    // Each creation adds a new engine, whereas settings and lookup each hand out one shared
    // object.
    made.push_back(engine);
    return engine->QueryInterface(riid, ppv);
  });
  serve("ZorvVzsettings.Properties", kFakeSettings,
        [this](REFIID riid, void** ppv) { return settings->QueryInterface(riid, ppv); });
  serve("ZorvVzlexicon.TranslationDictionaries", kFakeLookup,
        [this](REFIID riid, void** ppv) { return lookup->QueryInterface(riid, ppv); });
}

void FakeServers::Withdraw(const char* progId) {
  for (Served& s : served_) {
    // A zero cookie marks a fake already withdrawn, which makes a second call for the same ProgID
    // do nothing.
    if (std::string(s.progId) != progId || s.cookie == 0) continue;
    CoRevokeClassObject(s.cookie);
    s.cookie = 0;
    // Removes the ProgID's key as well, so the lookup by name fails too and the server appears not
    // to be installed.
    deleteKeyTree(reg::HKEY_CLASSES_ROOT, progId);
  }
}

// The class objects capture this, so they must be revoked before the members go. It also has to
// happen while COM is still initialized, which is why the fixture destroys the servers before
// CoUninitialize.
FakeServers::~FakeServers() {
  for (Served& s : served_)
    if (s.cookie) Withdraw(s.progId);
}

FakePages::~FakePages() {
  // The factories refer to this object and its list of pages, so none may stay registered after
  // it.
  for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
}

FakePages::FakePages() {
  const std::pair<CLSID, const char*> kinds[] = {{vzsettings::CLSID_VZTranslationPage, "翻訳"},
                                                 {vzsettings::CLSID_VZDictionaryPage, "辞書"}};
  for (const auto& [clsid, title] : kinds) {
    // The title is captured by value because the loop variables are gone by the time a page is
    // created.
    auto factory = Factory::create([this, title = QString::fromUtf8(title)](REFIID riid, void** ppv) {
      auto page = FakePage::create(title);
      made.push_back(page);
      return page->QueryInterface(riid, ppv);
    });
    DWORD cookie = 0;
    CoRegisterClassObject(clsid, factory.as<IUnknown>().get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                          &cookie);
    cookies_.push_back(cookie);
  }
}

PropertyFrameCloser::PropertyFrameCloser() {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The frame runs its own modal event loop, in which this timer keeps firing. Other modal
    // widgets, or none, are left alone until the next tick.
    auto* frame = qobject_cast<platform::ui::PropertyFrame*>(QApplication::activeModalWidget());
    if (!frame) return;
    ++frames;
    title = frame->windowTitle();
    owner = frame->parentWidget();
    topLeft = frame->pos();
    // The fields describe the latest frame only; the counter covers all that were closed.
    tabs.clear();
    for (int i = 0; i < frame->Tabs()->count(); ++i) tabs.push_back(frame->Tabs()->tabText(i));
    // Ends the modal loop as a cancel would, so everything a test wants to know has to be copied
    // before it.
    frame->reject();
  });
  timer_.start(10);
}

QWidget* FakePage::CreatePage(QWidget* parent) {
  auto* page = new QWidget(parent);
  // A known fixed size makes the frame's layout independent of page contents.
  page->setFixedSize(240, 120);
  return page;
}

std::u16string ReadWholeSource(IUnknown* source) {
  ComPtr<ej::ITranslationSource> s;
  source->QueryInterface(ej::ITranslationSource::iid, s.putVoid());
  std::u16string all;
  for (;;) {
    Bstr chunk;
    // An empty or null chunk is the end of the input, and a failure also stops the loop and
    // returns what was read so far. CVelzaSource gives its whole text in the first chunk and an
    // empty one next, so two rounds are enough for it.
    if (FAILED(s->ReadCharacters(chunk.Receive())) || SysStringLen(chunk.Get()) == 0) break;
    all += chunk.ToUtf16();
  }
  return all;
}

std::array<Variant, 10> SentenceArrays(const EngineSentence& sentence) {
  // Columns 0 and 1 belong to the entries, 2 to 5 to the source words and 6 to 9 to the target
  // words. This is the parameter order of WriteSentence, which passes them straight on.
  std::array<std::vector<uint32_t>, 10> columns;
  for (const auto& [id, length] : sentence.entries) {
    columns[0].push_back(static_cast<uint32_t>(id));
    columns[1].push_back(static_cast<uint32_t>(length));
  }
  // The four numbers of a word go to four neighbouring columns: for a target word (side 1) its
  // last number lands in column 2 + 4 + 3 = 9.
  for (int side = 0; side < 2; ++side)
    for (const auto& w : side == 0 ? sentence.sourceWords : sentence.targetWords)
      for (int c = 0; c < 4; ++c) columns[2 + side * 4 + c].push_back(static_cast<uint32_t>(w[c]));
  std::array<Variant, 10> arrays;
  // Negative numbers were cast to unsigned, so -1 travels as 0xFFFFFFFF; a test can use this to
  // send out-of-range values.
  for (int c = 0; c < 10; ++c) {
    arrays[c] = Vector(VT_UI4, columns[c].size());
    PutNumbers(arrays[c], columns[c]);
  }
  return arrays;
}

// Reaches the sink through QueryInterface, as the engine would, so a sink without this interface
// is reported by its error code.
HRESULT WriteSentence(IUnknown* sink, const EngineSentence& sentence) {
  ComPtr<ej::IFancyTranslationSink> s;
  HRESULT hr = sink->QueryInterface(ej::IFancyTranslationSink::iid, s.putVoid());
  if (FAILED(hr)) return hr;
  std::array<Variant, 10> a = SentenceArrays(sentence);
  Bstr text(sentence.translation);
  return s->WriteSentence(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], sentence.consumed,
                          text.Get());
}

HRESULT Done(IUnknown* progress, LONG normally) {
  ComPtr<ej::ISimpleTranslationProgress> p;
  HRESULT hr = progress->QueryInterface(ej::ISimpleTranslationProgress::iid, p.putVoid());
  // The argument goes on unchanged; the result is the progress object's own, or the failed
  // query's.
  return FAILED(hr) ? hr : p->Done(normally);
}

}  // namespace vzclient::testing
