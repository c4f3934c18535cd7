#include "editor/base/sentence_splitter.h"

#include "platform/com/activation.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"

namespace editor {

namespace com = platform::com;
namespace text = platform::text;

CSentenceSplitter::~CSentenceSplitter() {
  if (splitter_) splitter_->VTArcTerminate();
}

bool CSentenceSplitter::Create() {
  if (IsCreated()) return true;
  com::CLSID clsid{};
  com::ComPtr<quorel_itf::IVantelInterface2> splitter;
  com::ComPtr<quorel_itf::IVantelInterface> tables;
  if (com::FAILED(com::CLSIDFromProgID(u"ZorvVtvantel2.Application", &clsid)) ||
      com::FAILED(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER,
                                        quorel_itf::IVantelInterface2::iid, splitter.putVoid())) ||
      com::FAILED(splitter->VTArcInitialize()))
    return false;
  if (com::FAILED(com::CLSIDFromProgID(u"ZorvVtvantel.Application", &clsid)) ||
      com::FAILED(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER,
                                        quorel_itf::IVantelInterface::iid, tables.putVoid()))) {
    splitter->VTArcTerminate();
    return false;
  }
  // "3.14" is one sentence: a period between digits ends none (bytes 1 stand for a digit).
  tables->VTVNAddAbbrev(text::Bstr(u"\x01.\x01").Get(), 0);
  tables->VTVNSyncAbbrev();
  splitter_ = std::move(splitter);
  tables_ = std::move(tables);
  return true;
}

std::string CSentenceSplitter::Split(std::string_view cp932) {
  if (!splitter_) return {};
  if (com::FAILED(splitter_->VTSetSourceObject(text::Bstr(text::Cp932ToUtf16(cp932)).Get()))) return {};
  std::string out;
  for (;;) {
    text::Bstr sentence;
    int32_t result = 0;
    if (com::FAILED(splitter_->VTGetDestinyObject2(sentence.Receive(), &result))) return {};
    if (result == 0) break;
    out += text::Utf16ToCp932(sentence.View());
    out += "\r\n";
  }
  return out;
}

}  // namespace editor
