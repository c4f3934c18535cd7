/*
 * Looks words up in the dictionaries the user's settings name, through one DictionarySet shared by
 * the whole process. OpenDictionaries empties that set and links the user, technical and system
 * files again, noting each opened file in records_. Searches then run on the set, and
 * GetDictEntry, GetDetail and SearchMatch hand the results out as BSTRs. Calls that touch the set
 * hold its lock, since other objects use the same one; records_ belongs to the single object.
 */
#include "lexicon/vz_dictionary.h"

#include <mutex>

#include "engine/server/contract/ansi_text.h"
#include "lexicon/detail_text.h"
#include "lexicon/dictionary_set.h"
#include "platform/com/activation.h"

namespace vzlexicon {

namespace {

using ej::AnsiOf;
using ej::NewBstrOfAnsi;

// Stores the description with the versioned ProgID as its source, then returns DISP_E_EXCEPTION,
// the code that tells an automation client to look for error details.
HRESULT Fail(const char* utf8Description) {
  setThreadError({GUID_NULL, Bstr::FromUtf8(kVZDictionaryVersionedProgId).ToUtf16(),
                  Bstr::FromUtf8(utf8Description).ToUtf16(), u"", 0});
  return DISP_E_EXCEPTION;
}

// A detail text as clients receive it: within the capacity, never cut inside a character.
BSTR DetailBstr(const std::string& text) { return NewBstrOfAnsi(CutAtCharacter(text, kDetailCapacity - 1)); }

}  // namespace

ServerModule& vzlexiconModule() {
  static ServerModule m;
  return m;
}

VZDictionary::VZDictionary() {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(u"ZorvVzsettings.Properties", &clsid);
  // Never a remote server: the settings belong to this user on this machine.
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                          vzsettings::IVZProperties::iid, settings_.putVoid());
  if (FAILED(hr)) throw HResultError{hr};
}

// Takes no lock itself, so the caller must hold the set's lock. The order user, technical, system
// fixes the positions GetOpenDictionaryInfo reports. A file that is unnamed or does not open is
// skipped without an error: with a user file, two technical files of which the first fails, and a
// system file, records_ ends with three entries.
HRESULT VZDictionary::LinkDictionaries() {
  if (!settings_) return Fail("翻訳環境オブジェクトが見つからない\nCVZDictionary::LinkDictionaries()");
  DictionarySet& set = DictionarySet::Instance();
  records_.clear();
  auto link = [&](BSTR path, int32_t type) {
    const std::string p = AnsiOf(path);
    if (!p.empty() && set.OpenDictionaryFile(p)) records_.push_back({p, type});
  };
  Bstr path;
  HRESULT hr = settings_->get_UserDictionary(path.Receive());
  if (FAILED(hr)) return hr;
  link(path.Get(), usrDictFile);
  // The settings are asked for no count; the first empty path ends the technical list.
  for (int32_t i = 0;; ++i) {
    hr = settings_->get_TechDicts(i, path.Receive());
    if (FAILED(hr)) return hr;
    if (path.IsEmpty()) break;
    link(path.Get(), techDictFile);
  }
  hr = settings_->get_SystemDictionary(path.Receive());
  if (FAILED(hr)) return hr;
  link(path.Get(), sysDictFile);
  return S_OK;
}

HRESULT VZDictionary::OpenDictionaries(int32_t* nCount) {
  if (!nCount) return E_POINTER;
  return guarded([&] {
    // One lock spans closing and relinking, so no other call that takes the lock sees a
    // half-filled set.
    std::lock_guard guard(DictionarySet::Instance().Lock());
    DictionarySet::Instance().CloseAllDictionaries();
    *nCount = 0;
    HRESULT hr = LinkDictionaries();
    if (FAILED(hr)) return hr;
    *nCount = static_cast<int32_t>(records_.size());
    return S_OK;
  });
}

HRESULT VZDictionary::CloseDictionaries() {
  return guarded([&] {
    std::lock_guard guard(DictionarySet::Instance().Lock());
    DictionarySet::Instance().CloseAllDictionaries();
    return S_OK;
  });
}

HRESULT VZDictionary::GetOpenDictionaryInfo(int32_t nPos, BSTR* bstrPath, int32_t* nType) {
  // The cast turns a negative position into a large one: -1 becomes 4294967295 and fails the same
  // check as a position past the end.
  if (static_cast<uint32_t>(nPos) >= records_.size()) return E_INVALIDARG;
  if (!bstrPath || !nType) return E_POINTER;
  return guarded([&] {
    *bstrPath = NewBstrOfAnsi(records_[nPos].path);
    *nType = records_[nPos].type;
    return S_OK;
  });
}

HRESULT VZDictionary::SearchEntryListSet(BSTR bstrEntry, int32_t nMax, int32_t bMatch, int32_t* nFound) {
  if (!nFound) return E_POINTER;
  return guarded([&] {
    std::lock_guard guard(DictionarySet::Instance().Lock());
    *nFound = DictionarySet::Instance().SearchHeadwords(AnsiOf(bstrEntry), nMax, bMatch != 0);
    return S_OK;
  });
}

HRESULT VZDictionary::GetDictEntry(BSTR* bstrEntry, int16_t* nDictNo) {
  if (!bstrEntry || !nDictNo) return E_POINTER;
  return guarded([&] {
    std::lock_guard guard(DictionarySet::Instance().Lock());
    std::string headword;
    *nDictNo = DictionarySet::Instance().NextHit(&headword);
    *bstrEntry = NewBstrOfAnsi(headword);
    return S_OK;
  });
}

// The text handed out has at most 32766 bytes, one less than kDetailCapacity.
HRESULT VZDictionary::GetDetail(int32_t nIndex, BSTR* bstrDetail, int16_t* nDictNo) {
  if (!bstrDetail || !nDictNo) return E_POINTER;
  return guarded([&] {
    std::lock_guard guard(DictionarySet::Instance().Lock());
    std::string text;
    *nDictNo = DictionarySet::Instance().DetailOfHit(nIndex, &text);
    *bstrDetail = DetailBstr(text);
    return S_OK;
  });
}

HRESULT VZDictionary::SearchMatch(BSTR bstrQuery, BSTR* bstrDetail, int16_t* nDictNo) {
  if (!bstrDetail || !nDictNo) return E_POINTER;
  return guarded([&] {
    std::lock_guard guard(DictionarySet::Instance().Lock());
    std::string text;
    *nDictNo = DictionarySet::Instance().MatchNext(AnsiOf(bstrQuery), &text);
    *bstrDetail = DetailBstr(text);
    return S_OK;
  });
}

}  // namespace vzlexicon
