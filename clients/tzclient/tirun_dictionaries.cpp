/*
 * Passes dictionary requests to the server object held by the client core, turning code page 932
 * strings into BSTRs on the way in and back on the way out. Each request first checks that the
 * interface is there and answers through NotInitialized if not; otherwise the HRESULT goes through
 * ResultOf with the method's label. A lookup is a sequence kept by the server: tzFindEntry starts
 * it, then repeated tzNextEntry calls take the hits until one answers other than 1.
 */
#include "clients/tzclient/tirun_dictionaries.h"

#include "clients/tzclient/prog_ids.h"
#include "platform/com/activation.h"
#include "platform/text/bstr.h"

namespace tzclient {

using namespace platform::com;
using platform::text::Bstr;

// Only stores what the start needs; the server is not contacted until tzInitialize. The four texts
// belong to the start's steps in order: COM, the ProgID, the creation and the returned pointer.
CTirunDictionaries::CTirunDictionaries()
    : core_(kTranslationDictionariesProgId, CLSCTX_LOCAL_SERVER, tzcore::ITZTranslationDictionaries::iid,
            {"COM Initialize Error (CTirunDictionaries)", "CLSIDFromProgID CTirunDictionaries Error",
             "CoCreateInstance CTirunDictionaries Error",
             "CoCreateInstance CTirunDictionaries Error Pointer"}) {}

int CTirunDictionaries::tzInitialize() { return core_.Initialize(); }

void CTirunDictionaries::tzTerminate() { core_.Terminate(); }

int CTirunDictionaries::tzFindEntry(const char* word, int) {
  constexpr const char* kLabel = "CTirunDictionaries::tzFindEntry()";
  if (!Dictionaries()) return NotInitialized(kLabel);
  // The temporary Bstr lives until the whole expression ends, so the pointer from Get() stays
  // valid during the call. A null word is looked up as an empty text.
  return ResultOf(Dictionaries()->FindDictionaryEntry(Bstr::FromCp932(word ? word : "").Get(), 1), core_,
                  kLabel);
}

int CTirunDictionaries::tzNextEntry(std::string& headword, std::string& dictionary, std::string& partOfSpeech,
                                    std::string& english) {
  constexpr const char* kLabel = "CTirunDictionaries::tzNextEntry()";
  if (!Dictionaries()) return NotInitialized(kLabel);
  Bstr h, d, p, e;
  const int result = ResultOf(
      Dictionaries()->NextDictionaryEntry(h.Receive(), d.Receive(), p.Receive(), e.Receive()), core_, kLabel);
  // The four strings are replaced together and only for a hit, so at the end of the list the
  // caller still has the previous entry.
  if (result == 1) {
    headword = h.ToCp932();
    dictionary = d.ToCp932();
    partOfSpeech = p.ToCp932();
    english = e.ToCp932();
  }
  return result;
}

void CTirunDictionaries::tzUserDictionaryEditor() {
  constexpr const char* kLabel = "CTirunDictionaries::tzUserDictionaryEditor()";
  if (!Dictionaries()) {
    // The method is void, so the answer is dropped; the call is made for its report alone.
    NotInitialized(kLabel);
    return;
  }
  ResultOf(Dictionaries()->UserDictionaryEditor(), core_, kLabel);
}

void CTirunDictionaries::tzTeikeiDictionaryEditor() {
  constexpr const char* kLabel = "CTirunDictionaries::tzTeikeiDictionaryEditor()";
  if (!Dictionaries()) {
    NotInitialized(kLabel);
    return;
  }
  ResultOf(Dictionaries()->TeikeiDictionaryEditor(), core_, kLabel);
}

void CTirunDictionaries::tzSenmonDictionarySelector() {
  constexpr const char* kLabel = "CTirunDictionaries::tzSenmonDictionarySelector()";
  if (!Dictionaries()) {
    NotInitialized(kLabel);
    return;
  }
  ResultOf(Dictionaries()->SenmonDictionarySelector(), core_, kLabel);
}

int CTirunDictionaries::tzSelectSenmonDictionary(int number, const char* path) {
  constexpr const char* kLabel = "CTirunDictionaries::tzSelectSenmonDictionary()";
  if (!Dictionaries()) return NotInitialized(kLabel);
  const auto slot = static_cast<int16_t>(number);
  // Null and "" take different branches: "" is still sent as a path, and only null resets. Both
  // give one HRESULT, reported under the same label.
  const HRESULT hr = path ? Dictionaries()->SetSenmonDictionary(slot, Bstr::FromCp932(path).Get())
                          : Dictionaries()->ResetSenmonDictionary(slot);
  return ResultOf(hr, core_, kLabel);
}

int CTirunDictionaries::tzSenmonDictionaryPath(int number, std::string& path) {
  constexpr const char* kLabel = "CTirunDictionaries::tzSenmonDictionaryPath()";
  if (!Dictionaries()) return NotInitialized(kLabel);
  Bstr p;
  const int result = ResultOf(
      Dictionaries()->GetSenmonDictionaryPath(static_cast<int16_t>(number), p.Receive()), core_, kLabel);
  // On any answer but 1 the caller's path keeps its old value.
  if (result == 1) path = p.ToCp932();
  return result;
}

}  // namespace tzclient
