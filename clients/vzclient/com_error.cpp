/*
 * Builds the text of a failed COM call and puts it before the user. The parts are joined in code
 * page 932, in the order error object, result code, label, and ShowComError converts the whole to
 * UTF-8 before choosing between a message box and standard error. Building the text takes the
 * thread's error object, so a second call for the same failure no longer finds it.
 */
#include "clients/vzclient/com_error.h"

#include <QApplication>
#include <QThread>
#include <cstdio>

#include "platform/com/error_info.h"
#include "platform/com/system_messages.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"

namespace vzclient {

using namespace platform::com;

namespace {

std::string Cp932Of(BSTR text) {
  return text ? platform::text::Utf16ToCp932(std::u16string_view(text, SysStringLen(text))) : std::string();
}

// The server's error object for the failed call, as "[source] description\n".
std::string ErrorInfoText(IUnknown* object, const IID& iid) {
  ComPtr<ISupportErrorInfo> support;
  if (FAILED(object->QueryInterface(ISupportErrorInfo::iid, support.putVoid())) || !support) return {};
  // S_FALSE says the interface has no error information: a thread's error object is then stale.
  if (support->InterfaceSupportsErrorInfo(iid) != S_OK) return {};
  ComPtr<IErrorInfo> info;
  // The call clears the thread's error object as it hands it over. With none set it answers
  // S_FALSE, a success code, so the test is for S_OK and not for FAILED.
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return {};
  Bstr source, description;
  info->GetSource(source.Receive());
  info->GetDescription(description.Receive());
  return "[" + Cp932Of(source.Get()) + "] " + Cp932Of(description.Get()) + "\n";
}

std::string ResultCodeText(HRESULT hr) {
  std::string text = SystemMessageText(hr);
  if (!text.empty()) return text;
  const auto code = static_cast<uint32_t>(hr);
  // The low word less 0x200 numbers the interface's codes: 0x80040205 gives 0x205 - 0x200 = 5.
  // 0x80040200 itself gives 0 and so falls to the hexadecimal text.
  const int n = code >= 0x80040200u && code <= 0x8004FFFFu ? static_cast<int>(code & 0xFFFF) - 0x200 : 0;
  char buffer[64];
  if (n != 0)
    std::snprintf(buffer, sizeof buffer, "IDispatch error #%d", n);
  else
    std::snprintf(buffer, sizeof buffer, "Unknown error 0x%0lX", static_cast<unsigned long>(code));
  return buffer;
}

}  // namespace

std::string ComErrorText(IUnknown* object, const IID* iid, HRESULT hr, const char* label) {
  std::string text;
  if (object && iid) text += ErrorInfoText(object, *iid);
  // Each part on a line of its own, so the label never runs on from the code's text.
  if (hr != 0) text += ResultCodeText(hr) + "\n";
  text += label ? label : "";
  text += "\n";
  return text;
}

void ShowComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label) {
  const std::string text = ComErrorText(object, iid, hr, label);
  const std::string utf8 = platform::text::Cp932ToUtf8(text);
  platform::ui::MessageBoxes& boxes = platform::ui::MessageBoxes::Current();
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // The thread test below applies to the Qt boxes alone; another implementation is called on
  // whatever thread the failure occurred.
  const bool qtBoxes = dynamic_cast<platform::ui::QtMessageBoxes*>(&boxes) != nullptr;
  if (qtBoxes && (!app || QThread::currentThread() != app->thread())) {
    std::fprintf(stderr, "%s", utf8.c_str());
    return;
  }
  platform::ui::AfxMessageBox(QString::fromStdString(utf8), platform::ui::MB_OK);
}

}  // namespace vzclient
