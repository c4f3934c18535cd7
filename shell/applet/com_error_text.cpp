/*
 * Builds the text of a failed COM call and hands it to one presenter shared by the whole process,
 * or to the standard error stream when none is set. FormatComError joins the parts and
 * ShowAppletMessage delivers them; ReportComError does one after the other. The presenter is read
 * and replaced only under its lock.
 */
#include "shell/applet/com_error_text.h"

#include <cstdio>
#include <mutex>

#include "platform/com/error_info.h"
#include "platform/com/system_messages.h"
#include "platform/text/cp932.h"

namespace shell {

using namespace platform::com;

namespace {

// Built at first use, like the presenter below, so both work even when called while other files'
// statics are still being initialised.
std::mutex& PresenterLock() {
  static std::mutex lock;
  return lock;
}

AppletMessagePresenter& Presenter() {
  static AppletMessagePresenter presenter;
  return presenter;
}

std::string Cp932Of(const Bstr& text) { return platform::text::Utf16ToCp932(text.View()); }

// Support is asked before GetErrorInfo because that call takes the error object off the thread: an
// early return leaves it there.
std::string ErrorInfoText(IUnknown* object, const IID& iid) {
  ComPtr<ISupportErrorInfo> support;
  if (FAILED(object->QueryInterface(ISupportErrorInfo::iid, support.putVoid())) || !support) return {};
  // S_FALSE says the interface sets no error information: the thread's error object is then
  // another call's.
  if (support->InterfaceSupportsErrorInfo(iid) != S_OK) return {};
  ComPtr<IErrorInfo> info;
  // GetErrorInfo answers S_FALSE when there is no error object, which SUCCEEDED would let through.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return {};
  Bstr source, description;
  info->GetSource(source.Receive());
  info->GetDescription(description.Receive());
  return "[" + Cp932Of(source) + "] " + Cp932Of(description) + "\n";
}

std::string ResultCodeText(HRESULT hr) {
  std::string text = SystemMessageText(hr);
  if (!text.empty()) return text;
  // Unsigned, since a failed HRESULT is negative and would miss the range test below. With no
  // system text, 0x80040205 leaves 0x205 - 0x200 and gives "IDispatch error #5".
  const auto code = static_cast<uint32_t>(hr);
  char buffer[64];
  // The codes an interface defines for itself (FACILITY_ITF from 0x200) are dispatch errors.
  if (code >= 0x80040200u && code <= 0x8004FFFFu)
    std::snprintf(buffer, sizeof buffer, "IDispatch error #%d", static_cast<int>(code & 0xFFFF) - 0x200);
  else
    std::snprintf(buffer, sizeof buffer, "Unknown error 0x%0lX", static_cast<unsigned long>(code));
  return buffer;
}

}  // namespace

std::string& FormatComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label,
                            std::string& out) {
  // What `out` held before is dropped; the reference returned is `out` itself, so it lives only as
  // long as the caller's string.
  out.clear();
  if (object && iid) out += ErrorInfoText(object, *iid);
  if (hr != 0) out += ResultCodeText(hr) + "\n";
  out += label ? label : "";
  out += "\n";
  return out;
}

void ReportComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label) {
  std::string text;
  ShowAppletMessage(FormatComError(object, iid, hr, label, text));
}

AppletMessagePresenter SetAppletMessagePresenter(AppletMessagePresenter presenter) {
  std::lock_guard guard(PresenterLock());
  return std::exchange(Presenter(), std::move(presenter));
}

void ShowAppletMessage(const std::string& text) {
  // The presenter is copied under the lock and called outside it. It may wait for the user, and
  // one that calls SetAppletMessagePresenter would otherwise block on the lock its own thread
  // holds.
  AppletMessagePresenter presenter;
  {
    std::lock_guard guard(PresenterLock());
    presenter = Presenter();
  }
  if (presenter) {
    presenter(text);
    return;
  }
  const std::string utf8 = platform::text::Cp932ToUtf8(text);
  std::fprintf(stderr, "%s", utf8.c_str());
}

}  // namespace shell
