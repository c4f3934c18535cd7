/*
 * Stands in for the translation server in client tests, with scripted answers and a record of what
 * was asked. FakeServer registers a class factory for each of three ProgIDs, so a client's
 * ordinary creation path ends at the fake objects. A test sets answers before a call; the
 * recording methods log their arguments, and out parameters are filled from the answers. Creations
 * for one ProgID reach the same object, so several clients share its answers and its log. The
 * destructors withdraw the registrations and wait for the threads that post asynchronous replies.
 */
#include "clients/tzclient/tests/fake_server.h"

#include "clients/tzclient/prog_ids.h"
#include "platform/com/activation.h"
#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"

namespace tzclient::testing {

namespace reg = platform::registry;
using platform::text::Bstr;

namespace {

// A null BSTR reads as empty, since SysStringLen gives 0 for it; the length, not a terminator,
// ends the text, so embedded nulls survive.
std::u16string Text(BSTR b) { return std::u16string(b ? b : u"", SysStringLen(b)); }
BSTR NewText(const std::u16string& t) { return SysAllocStringLen(t.data(), static_cast<uint32_t>(t.size())); }

class Factory final : public ComObject<Factory, IClassFactory> {
 public:
  static constexpr bool kHoldsModuleLock = false;
  explicit Factory(std::function<HRESULT(REFIID, void**)> make) : make_(std::move(make)) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // The out pointer is cleared beforehand, so make_ may return success without an object and the
    // caller sees null.
    return outer ? CLASS_E_NOAGGREGATION : make_(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  std::function<HRESULT(REFIID, void**)> make_;
};

constexpr CLSID kEngine = guid("{5B0E7C11-2D4A-4E6F-8A10-3C2B1D0E9F61}");
constexpr CLSID kPreferences = guid("{5B0E7C12-2D4A-4E6F-8A10-3C2B1D0E9F61}");
constexpr CLSID kDictionaries = guid("{5B0E7C13-2D4A-4E6F-8A10-3C2B1D0E9F61}");

}  // namespace

// Arguments of successive calls run together in texts and numbers, in call order; the returned
// answers.result is what decides whether the caller fills its out parameters.
HRESULT FakeEngine::Record(const char* name, std::initializer_list<std::u16string> t,
                           std::initializer_list<long> n) {
  calls.push_back(name);
  texts.insert(texts.end(), t);
  numbers.insert(numbers.end(), n);
  return answers.result;
}

HRESULT FakeEngine::Translate(BSTR Src, BSTR* Dst) {
  HRESULT hr = Record("Translate", {Text(Src)}, {});
  if (SUCCEEDED(hr)) *Dst = NewText(answers.text);
  return hr;
}

HRESULT FakeEngine::TranslateWord(BSTR Src, BSTR* Dst) {
  HRESULT hr = Record("TranslateWord", {Text(Src)}, {});
  if (SUCCEEDED(hr)) *Dst = NewText(answers.text);
  return hr;
}

HRESULT FakeEngine::Interrupt() { return Record("Interrupt", {}, {}); }

HRESULT FakeEngine::AlternateWord(int16_t Epos, int16_t* Est, int16_t* Eed) {
  HRESULT hr = Record("AlternateWord", {}, {Epos});
  // An answer of 7 gives 7 and -7, so the two positions can be told apart.
  if (SUCCEEDED(hr)) *Est = answers.number, *Eed = static_cast<int16_t>(-answers.number);
  return hr;
}

HRESULT FakeEngine::NextAlternateWord(BSTR* Word) {
  HRESULT hr = Record("NextAlternateWord", {}, {});
  if (SUCCEEDED(hr)) *Word = NewText(answers.text);
  return hr;
}

HRESULT FakeEngine::SetAlternateWord(BSTR NewWord) { return Record("SetAlternateWord", {Text(NewWord)}, {}); }

HRESULT FakeEngine::PairWordEtoJ(int16_t Epos, int16_t* Est, int16_t* Eed, int16_t* Jst, int16_t* Jed) {
  HRESULT hr = Record("PairWordEtoJ", {}, {Epos});
  // With number 4 the outputs are 1, 2, 3 and 4, so a mixed-up pair shows.
  if (SUCCEEDED(hr)) *Est = 1, *Eed = 2, *Jst = 3, *Jed = answers.number;
  return hr;
}

HRESULT FakeEngine::PairWordJtoE(int16_t Jpos, int16_t* Jst, int16_t* Jed, int16_t* Est, int16_t* Eed) {
  HRESULT hr = Record("PairWordJtoE", {}, {Jpos});
  if (SUCCEEDED(hr)) *Jst = 1, *Jed = 2, *Est = 3, *Eed = answers.number;
  return hr;
}

HRESULT FakeEngine::CheckPostEdit(BSTR Src, BSTR Dst) {
  return Record("CheckPostEdit", {Text(Src), Text(Dst)}, {});
}

HRESULT FakeEngine::GetActiveText(BSTR* Src, BSTR* Dst) {
  HRESULT hr = Record("GetActiveText", {}, {});
  if (SUCCEEDED(hr)) *Src = NewText(u"src"), *Dst = NewText(answers.text);
  return hr;
}

// Neither recorded nor governed by answers.result: the message stays available after a call was
// made to fail.
HRESULT FakeEngine::GetErrorMessage(BSTR* Msg) {
  *Msg = NewText(u"最後の状態");
  return S_OK;
}

HRESULT FakeEngine::GetErrorMessageFromID(int16_t Id, BSTR* Msg) {
  *Msg = NewText(u"状態 " + platform::text::Utf8ToUtf16(std::to_string(Id)));
  return S_OK;
}

HRESULT FakeEngine::GetErrorID(int16_t* Id) {
  *Id = answers.number;
  return S_OK;
}

HRESULT FakeEngine::TranslateAsync(BSTR Src, LONG lHandle, LONG lParam) {
  HRESULT hr = Record("TranslateAsync", {Text(Src)}, {lHandle, lParam});
  // As the server does: an empty text is not queued, a queued one is answered later.
  if (hr != S_OK || SysStringLen(Src) == 0) return hr == S_OK ? S_FALSE : hr;
  // Through uint32_t the sign is not extended: a handle passed as -2 becomes 0xFFFFFFFE.
  const auto window = static_cast<platform::win::HWND>(static_cast<uint32_t>(lHandle));
  posters_.emplace_back([window, lParam] {
    platform::win::PostMessage(window, static_cast<platform::win::UINT>(lParam), 0, 0);
  });
  return S_OK;
}

FakeEngine::~FakeEngine() {
  // Waits for outstanding posts, so none is still running once the engine is gone.
  for (auto& t : posters_) t.join();
}

HRESULT FakePreferences::GetPreferences(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi) {
  // Filled for S_OK alone, unlike the engine's methods: an answer of S_FALSE leaves the out
  // parameters as they were.
  if (answers.result == S_OK) *Syugo = 1, *Kansi = 2, *Ukemi = answers.number;
  return answers.result;
}

HRESULT FakePreferences::GetPreferencesEx(int16_t* Syugo, int16_t* Kansi, int16_t* Ukemi, int16_t* Uj_flag,
                                          int16_t* Uj_active, int16_t* Tk_flag, int16_t* Trans_time) {
  if (answers.result == S_OK)
    *Syugo = 1, *Kansi = 2, *Ukemi = 3, *Uj_flag = 4, *Uj_active = 5, *Tk_flag = 6,
    *Trans_time = answers.number;
  return answers.result;
}

HRESULT FakePreferences::SetPreferences(int16_t Syugo, int16_t Kansi, int16_t Ukemi) {
  // Assigned, not appended, here and in SetPreferencesEx: numbers holds the last call's values
  // only.
  numbers = {Syugo, Kansi, Ukemi};
  return answers.result;
}

HRESULT FakePreferences::SetPreferencesEx(int16_t Syugo, int16_t Kansi, int16_t Ukemi, int16_t Uj_flag,
                                          int16_t Uj_active, int16_t Tk_flag, int16_t Trans_time) {
  numbers = {Syugo, Kansi, Ukemi, Uj_flag, Uj_active, Tk_flag, Trans_time};
  return answers.result;
}

// Logged before the answer is given, so a call answered with a failure is on record too.
HRESULT FakeDictionaries::FindDictionaryEntry(BSTR Word, LONG Flag) {
  calls.push_back("FindDictionaryEntry");
  texts.push_back(Text(Word));
  numbers.push_back(Flag);
  return answers.result;
}

HRESULT FakeDictionaries::NextDictionaryEntry(BSTR* Midasi, BSTR* Jisyo, BSTR* Hinsi, BSTR* Eigotachi) {
  calls.push_back("NextDictionaryEntry");
  if (SUCCEEDED(answers.result))
    *Midasi = NewText(u"見出し"), *Jisyo = NewText(u"基本"), *Hinsi = NewText(u"名詞"),
    *Eigotachi = NewText(answers.text);
  return answers.result;
}

HRESULT FakeDictionaries::UserDictionaryEditor() {
  return calls.push_back("UserDictionaryEditor"), answers.result;
}
HRESULT FakeDictionaries::TeikeiDictionaryEditor() {
  return calls.push_back("TeikeiDictionaryEditor"), answers.result;
}
HRESULT FakeDictionaries::SenmonDictionarySelector() {
  return calls.push_back("SenmonDictionarySelector"), answers.result;
}

HRESULT FakeDictionaries::SetSenmonDictionary(int16_t No, BSTR Path) {
  calls.push_back("SetSenmonDictionary");
  numbers.push_back(No);
  texts.push_back(Text(Path));
  return answers.result;
}

HRESULT FakeDictionaries::ResetSenmonDictionary(int16_t No) {
  calls.push_back("ResetSenmonDictionary");
  numbers.push_back(No);
  return answers.result;
}

HRESULT FakeDictionaries::GetSenmonDictionaryPath(int16_t No, BSTR* Path) {
  calls.push_back("GetSenmonDictionaryPath");
  numbers.push_back(No);
  if (SUCCEEDED(answers.result)) *Path = NewText(answers.text);
  return answers.result;
}

FakeServer::FakeServer() {
  const auto serve = [&](const char16_t* progId, const CLSID& clsid, IUnknown* object) {
    const std::u16string name = progId;
    // CLSIDFromProgID finds the class through this key, whose default value is the CLSID text.
    setKeyString(reg::HKEY_CLASSES_ROOT, platform::text::Utf16ToUtf8(name) + "\\CLSID", nullptr, clsid.str());
    made.push_back({name, 0});
    const size_t slot = made.size() - 1;
    // The factory keeps this and a bare object pointer, so the FakeServer must stay at its address
    // and keep its fakes until the class is withdrawn.
    auto factory = Factory::create([this, name, slot, object](REFIID riid, void** ppv) -> HRESULT {
      // The failing and the null creation return before the count, so made counts the requests
      // passed on to the object.
      if (failCreation == name) return E_ACCESSDENIED;
      // S_OK with ppv still null drives the client's box for a creation without an object.
      if (nullObject == name) return S_OK;
      ++made[slot].second;
      return object->QueryInterface(riid, ppv);
    });
    DWORD cookie = 0;
    CoRegisterClassObject(clsid, factory.as<IUnknown>().get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                          &cookie);
    served_.push_back({name, cookie});
  };
  serve(kTranslationEngineProgId, kEngine, engine.as<IUnknown>().get());
  serve(kTranslationPreferencesProgId, kPreferences, preferences.as<IUnknown>().get());
  serve(kTranslationDictionariesProgId, kDictionaries, dictionaries.as<IUnknown>().get());
}

void FakeServer::Withdraw(const char16_t* progId) {
  for (Served& s : served_) {
    // A cookie of 0 marks a class already withdrawn, so a second call does nothing.
    if (s.progId != progId || s.cookie == 0) continue;
    CoRevokeClassObject(s.cookie);
    s.cookie = 0;
    // With the key gone, a later client fails at CLSIDFromProgID, before any creation.
    deleteKeyTree(reg::HKEY_CLASSES_ROOT, platform::text::Utf16ToUtf8(s.progId));
  }
}

FakeServer::~FakeServer() {
  for (Served& s : served_)
    if (s.cookie) Withdraw(s.progId.c_str());
}

}  // namespace tzclient::testing
