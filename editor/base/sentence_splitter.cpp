/*
 * Turns code page 932 text into one sentence a line by driving two in-process COM objects of the
 * splitter service. Create builds both in local pointers and moves them into the members only when
 * every step has succeeded, so a non-null splitter_ is the one sign of readiness that Split and
 * Release go by. A successful VTArcInitialize is paired with one VTArcTerminate, made by Create
 * when a later step fails and otherwise by Release.
 */
#include "editor/base/sentence_splitter.h"

#include "platform/com/activation.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

namespace editor {

namespace com = platform::com;
namespace text = platform::text;

CSentenceSplitter::~CSentenceSplitter() { Release(); }

bool CSentenceSplitter::Create(Failure* failure) {
  if (IsCreated()) return true;
  Failure f;
  // Records the failing step for a caller that passed a Failure, and answers false so that each
  // step can return it directly.
  auto fail = [&](Failure::Kind kind, const char* progId, int call, com::HRESULT hr) {
    f = {kind, progId, call, hr};
    if (failure) *failure = f;
    return false;
  };
  com::CLSID clsid{};
  com::ComPtr<quorel_itf::IVantelInterface2> splitter;
  com::ComPtr<quorel_itf::IVantelInterface> tables;
  constexpr char kSplitter[] = "ZorvVtvantel2.Application";
  constexpr char kTables[] = "ZorvVtvantel.Application";
  com::HRESULT hr = com::CLSIDFromProgID(u"ZorvVtvantel2.Application", &clsid);
  if (com::FAILED(hr)) return fail(Failure::kClassId, kSplitter, 0, hr);
  hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER, quorel_itf::IVantelInterface2::iid,
                             splitter.putVoid());
  if (com::FAILED(hr)) return fail(Failure::kInstance, kSplitter, 0, hr);
  hr = splitter->VTArcInitialize();
  if (com::FAILED(hr)) return fail(Failure::kCall, kSplitter, 1, hr);
  // From here on the splitter is initialised, so each failing step must call VTArcTerminate before
  // it returns; dropping the local pointer would only release the reference.
  hr = com::CLSIDFromProgID(u"ZorvVtvantel.Application", &clsid);
  if (com::FAILED(hr)) {
    splitter->VTArcTerminate();
    return fail(Failure::kClassId, kTables, 0, hr);
  }
  hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER, quorel_itf::IVantelInterface::iid,
                             tables.putVoid());
  if (com::FAILED(hr)) {
    splitter->VTArcTerminate();
    return fail(Failure::kInstance, kTables, 0, hr);
  }
  // "3.14" is one sentence: a period between digits ends none (bytes 1 stand for a digit).
  hr = tables->VTVNAddAbbrev(text::Bstr(u"\x01.\x01").Get(), 0);
  if (com::SUCCEEDED(hr)) {
    hr = tables->VTVNSyncAbbrev();
    if (com::FAILED(hr)) {
      splitter->VTArcTerminate();
      return fail(Failure::kCall, kTables, 3, hr);
    }
  } else {
    splitter->VTArcTerminate();
    return fail(Failure::kCall, kTables, 2, hr);
  }
  splitter_ = std::move(splitter);
  tables_ = std::move(tables);
  return true;
}

com::HRESULT CSentenceSplitter::Release() {
  com::HRESULT hr = com::S_OK;
  // Terminated while the reference is still held; a second Release finds splitter_ null and
  // answers S_OK.
  if (splitter_) hr = splitter_->VTArcTerminate();
  splitter_ = nullptr;
  tables_ = nullptr;
  return hr;
}

std::string CSentenceSplitter::Split(std::string_view cp932) {
  if (!splitter_) return {};
  if (com::FAILED(splitter_->VTSetSourceObject(text::Bstr(text::Cp932ToUtf16(cp932)).Get()))) return {};
  std::string out;
  for (;;) {
    text::Bstr sentence;
    int32_t result = 0;
    // A failure midway drops the sentences already gathered, so the caller gets the whole text
    // split or an empty string.
    if (com::FAILED(splitter_->VTGetDestinyObject2(sentence.Receive(), &result))) return {};
    if (result == 0) break;
    out += text::Utf16ToCp932(sentence.View());
    out += "\r\n";
  }
  return out;
}

}  // namespace editor
