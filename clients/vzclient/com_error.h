// How the client libraries report a failed COM call: the text of the error (the server's error
// information, the system's text of the result code, the caller's label) and the message box
// that shows it. Failures then travel to the library's caller as a thrown `long` holding the
// HRESULT, except where an operation answers null or 0 instead.
#pragma once

#include <string>

#include "platform/com/unknown.h"

namespace vzclient {

using platform::com::HRESULT;
using platform::com::IID;
using platform::com::IUnknown;

// The error text, code page 932: "[source] description\n" when `object` supports error
// information for `iid` and the thread holds an error object (which is taken); then, unless hr
// is 0, the system's text for hr (or "IDispatch error #n" for the codes an interface defines,
// else "Unknown error 0x..."), each on a line of its own; then the label and "\n". The error
// object is looked for only when both object and iid are given.
std::string ComErrorText(IUnknown* object, const IID* iid, HRESULT hr, const char* label);

// Shows ComErrorText with platform/ui's AfxMessageBox and MB_OK: a modal box with an OK button
// and no icon, titled with the program's name, over the active window. A test's
// ScriptedMessageBoxes records it. The Qt boxes need the GUI thread: elsewhere, or in a program
// without a QApplication, the text goes to the standard error stream instead.
void ShowComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label);

// The exception value of a failure: the HRESULT, as the library's callers catch it.
[[noreturn]] inline void ThrowHResult(HRESULT hr) { throw static_cast<long>(hr); }

}  // namespace vzclient
