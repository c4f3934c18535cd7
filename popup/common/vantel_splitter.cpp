/*
 * Drives two in-process COM objects that cut text into sentences: one is kept for the cutting, the
 * other is needed only during setup to add an abbreviation. CreateVantel must succeed first; then
 * SetSourceObject hands over a text and repeated GetDestinyObject calls fetch its sentences.
 * Callers use code page 932, while the COM side takes UTF-16, so both directions convert here.
 * Failed COM calls are reported where they happen, and callers see only false.
 */
#include "popup/common/vantel_splitter.h"

#include <cstdio>

#include "platform/com/activation.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "shell/applet/com_error_text.h"

namespace popup {

namespace com = platform::com;
namespace text = platform::text;

namespace {

// "『<ProgID>』のCLSID取得に失敗しました。" and its kind, with the code's text.
void ReportProgIdFailure(const char* format, const char* progId, com::HRESULT hr) {
  // The format is converted before the ProgID is inserted. Trail bytes in code page 932 are 0x40
  // or higher, so the conversion can't produce a stray percent sign.
  const std::string pattern = text::Utf8ToCp932(format);
  char label[256];
  std::snprintf(label, sizeof label, pattern.c_str(), progId);
  // No object exists yet at this point, so there is none to pass for error details.
  shell::ReportComError(nullptr, nullptr, hr, label);
}

constexpr char kNoClsid[] = "『%s』のCLSID取得に失敗しました。";
constexpr char kNoInstance[] = "『%s』のインスタンス生成に失敗しました。";

template <class I>
bool Make(const char* progId, com::ComPtr<I>& out) {
  com::CLSID clsid{};
  const std::u16string name = text::Cp932ToUtf16(progId);
  com::HRESULT hr = com::CLSIDFromProgID(name.c_str(), &clsid);
  if (com::FAILED(hr)) {
    ReportProgIdFailure(kNoClsid, progId, hr);
    return false;
  }
  hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER, I::iid, out.putVoid());
  if (com::FAILED(hr)) {
    ReportProgIdFailure(kNoInstance, progId, hr);
    return false;
  }
  return true;
}

}  // namespace

// The new splitter stays in a local until every step has succeeded, so a non-null splitter_ means
// setup is complete. Once VTArcInitialize has succeeded, each later failure must call
// VTArcTerminate before returning. A second call after success does nothing.
bool VantelSplitter::CreateVantel() {
  if (splitter_) return true;
  com::ComPtr<quorel_itf::IVantelInterface2> splitter;
  if (!Make(quorel_itf::kVantel2ProgId, splitter)) return false;
  com::HRESULT hr = splitter->VTArcInitialize();
  if (com::FAILED(hr)) {
    shell::ReportComError(splitter.get(), &quorel_itf::IVantelInterface2::iid, hr,
                          "CMainFrame::CreateVantel() #1");
    return false;
  }
  com::ComPtr<quorel_itf::IVantelInterface> tables;
  if (!Make(quorel_itf::kVantelProgId, tables)) {
    splitter->VTArcTerminate();
    return false;
  }
  // "3.14" is one sentence: a period between digits ends none (bytes 1 stand for a digit).
  hr = tables->VTVNAddAbbrev(text::Bstr(u"\x01.\x01").Get(), 0);
  if (com::FAILED(hr)) {
    shell::ReportComError(tables.get(), &quorel_itf::IVantelInterface::iid, hr,
                          "CMainFrame::CreateVantel() #2");
    splitter->VTArcTerminate();
    return false;
  }
  hr = tables->VTVNSyncAbbrev();
  if (com::FAILED(hr)) {
    shell::ReportComError(tables.get(), &quorel_itf::IVantelInterface::iid, hr,
                          "CMainFrame::CreateVantel() #3");
    splitter->VTArcTerminate();
    return false;
  }
  splitter_ = std::move(splitter);
  return true;
}

// The pointer is dropped even if terminating fails, so the destructor won't try again and
// CreateVantel can start afresh.
void VantelSplitter::ReleaseVantel() {
  if (!splitter_) return;
  com::HRESULT hr = splitter_->VTArcTerminate();
  if (com::FAILED(hr))
    shell::ReportComError(splitter_.get(), &quorel_itf::IVantelInterface2::iid, hr,
                          "CMainFrame::ReleaseVantel() #1");
  splitter_.reset();
}

bool VantelSplitter::SetSourceObject(const std::string& cp932) {
  if (!splitter_) return false;
  com::HRESULT hr = splitter_->VTSetSourceObject(text::Bstr(text::Cp932ToUtf16(cp932)).Get());
  if (com::FAILED(hr)) {
    shell::ReportComError(splitter_.get(), &quorel_itf::IVantelInterface2::iid, hr,
                          "CMainFrame::SetSourceObject() #1");
    return false;
  }
  return true;
}

bool VantelSplitter::GetDestinyObject(std::string& sentence) {
  if (!splitter_) return false;
  text::Bstr piece;
  int32_t result = 0;
  com::HRESULT hr = splitter_->VTGetDestinyObject2(piece.Receive(), &result);
  if (com::FAILED(hr)) {
    shell::ReportComError(splitter_.get(), &quorel_itf::IVantelInterface2::iid, hr,
                          "CMainFrame::GetDestinyObject() #1");
    return false;
  }
  // A zero result marks the end of the text without a box; sentence keeps its old value then, as
  // it does on failure.
  if (result == 0) return false;
  sentence = text::Utf16ToCp932(piece.View());
  return true;
}

}  // namespace popup
