/*
 * Looks words up through a COM service and keeps the results in plain vectors.
 * vzInitializeDictionary must come first; vzGetEntry then opens the dictionaries, notes their
 * paths and kinds, searches, fetches each hit with its detail and closes them again. vzGetDetail
 * answers from the stored vectors without calling the service. Two pairs of vectors run in
 * parallel: paths with kinds by dictionary number, details with their dictionary numbers by hit.
 */
#include "clients/vzclient/velza_dictionary.h"

#include "clients/vzclient/guarded_call.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"

namespace vzclient {

using namespace platform::com;
using vzlexicon::IVZDictionary;

namespace {

// CoInitialize is counted per thread, so each constructor calls it once and the destructor undoes
// it once. If it throws, the object was never built and its destructor does not run, which keeps
// the count even.
void JoinApartment() {
  ReportedCall("CVelzaDictionary::CVelzaDictionary() #1", "CVelzaDictionary::CVelzaDictionary() #2",
               [] { ThrowIfFailed(CoInitialize(nullptr)); });
}

// The kind of a dictionary the service could not place.
constexpr int kUnknownKind = vzlexicon::unKnown;

}  // namespace

CVelzaDictionary::CVelzaDictionary() { JoinApartment(); }

CVelzaDictionary::CVelzaDictionary(const CVelzaDictionary& other)
    : lookup_(other.lookup_),
      paths_(other.paths_),
      kinds_(other.kinds_),
      details_(other.details_),
      detailDictionaries_(other.detailDictionaries_) {
  JoinApartment();
}

// Does not join again: both objects joined in their constructors, and another call would have no
// matching CoUninitialize.
CVelzaDictionary& CVelzaDictionary::operator=(const CVelzaDictionary& other) {
  lookup_ = other.lookup_;
  paths_ = other.paths_;
  kinds_ = other.kinds_;
  details_ = other.details_;
  detailDictionaries_ = other.detailDictionaries_;
  return *this;
}

CVelzaDictionary::~CVelzaDictionary() {
  // The lookup object has to be released while the thread is still in COM; left to the member's
  // own destruction, it would go after CoUninitialize.
  CVelzaDictionary::vzTerminateDictionary();
  CoUninitialize();
}

void CVelzaDictionary::vzInitializeDictionary() {
  if (lookup_) return;
  ReportedCall("CVelzaDictionary::vzInitializeDictionary() #1",
               "CVelzaDictionary::vzInitializeDictionary() #2", [&] {
                 CLSID clsid{};
                 ThrowIfFailed(CLSIDFromProgID(u"ZorvVzlexicon.TranslationDictionaries", &clsid));
                 ComPtr<IVZDictionary> lookup;
                 ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                                IVZDictionary::iid, lookup.putVoid()));
                 if (!lookup) ThrowHResult(E_OUTOFMEMORY);
                 lookup_ = std::move(lookup);
               });
}

void CVelzaDictionary::vzTerminateDictionary() { lookup_ = nullptr; }

void CVelzaDictionary::Forget() {
  paths_.clear();
  kinds_.clear();
  details_.clear();
  detailDictionaries_.clear();
}

int CVelzaDictionary::vzGetEntry(const char* word, int maxCount, std::vector<std::string>& hits, int prefix) {
  // Done before the check for a lookup object, so that details of an earlier search never outlast
  // a new call.
  Forget();
  hits.clear();
  if (!lookup_) return 0;
  // Every failure is shown with the service's error information; the dictionaries opened are
  // closed again, and nothing of the search is kept.
  auto fail = [&](HRESULT hr, const char* label, bool close) {
    // Shown first, because a further call to the service could replace the error information. The
    // close flag is false where opening failed or where closing itself is what failed.
    ShowComError(lookup_.get(), &IVZDictionary::iid, hr, label);
    if (close) lookup_->CloseDictionaries();
    hits.clear();
    Forget();
    return 0;
  };
  int32_t count = 0;
  HRESULT hr = lookup_->OpenDictionaries(&count);
  if (FAILED(hr)) return fail(hr, "CVelzaDictionary::vzGetEntry() #1", false);
  if (count <= 0) return 0;
  // The loop index is the dictionary number, so both vectors must be filled in this order without
  // gaps.
  for (int32_t i = 0; i < count; ++i) {
    Bstr path;
    int32_t kind = 0;
    hr = lookup_->GetOpenDictionaryInfo(i, path.Receive(), &kind);
    if (FAILED(hr)) return fail(hr, "CVelzaDictionary::vzGetEntry() #2", true);
    paths_.push_back(path.ToCp932());
    kinds_.push_back(kind);
  }
  int32_t found = 0;
  // The service's flag is the reverse of prefix: prefix 0 passes 1 for whole headwords, and any
  // other value passes 0.
  hr = lookup_->SearchEntryListSet(Bstr::FromCp932(word ? word : "").Get(), maxCount, prefix == 0 ? 1 : 0,
                                   &found);
  if (FAILED(hr)) return fail(hr, "CVelzaDictionary::vzGetEntry() #3", true);
  for (int32_t i = 0; i < found; ++i) {
    Bstr entry;
    int16_t dictionary = 0;
    // Takes no index, so it is called once for each hit, in step with GetDetail(i). The dictionary
    // number it gives is overwritten by GetDetail's, which is the one kept.
    hr = lookup_->GetDictEntry(entry.Receive(), &dictionary);
    if (FAILED(hr)) return fail(hr, "CVelzaDictionary::vzGetEntry() #4", true);
    hits.push_back(entry.ToCp932());
    Bstr detail;
    hr = lookup_->GetDetail(i, detail.Receive(), &dictionary);
    if (FAILED(hr)) return fail(hr, "CVelzaDictionary::vzGetEntry() #5", true);
    details_.push_back(detail.ToCp932());
    detailDictionaries_.push_back(dictionary);
  }
  // A failure here also discards the hits already collected, and the result is 0.
  hr = lookup_->CloseDictionaries();
  if (FAILED(hr)) return fail(hr, "CVelzaDictionary::vzGetEntry() #6", false);
  return static_cast<int>(hits.size());
}

int CVelzaDictionary::vzGetDetail(unsigned index, int& kind, std::string& path, std::string& detail) {
  if (index >= details_.size()) return 0;
  // With two dictionaries listed, number 1 gives the second path, while 2 or -1 gives the unknown
  // kind and an empty path; the detail text is returned in both cases.
  const int16_t dictionary = detailDictionaries_[index];
  // The service's dictionary number is checked: one it never listed gives no path.
  if (dictionary >= 0 && static_cast<size_t>(dictionary) < paths_.size()) {
    kind = kinds_[static_cast<size_t>(dictionary)];
    path = paths_[static_cast<size_t>(dictionary)];
  } else {
    kind = kUnknownKind;
    path.clear();
  }
  detail = details_[index];
  return 1;
}

}  // namespace vzclient
