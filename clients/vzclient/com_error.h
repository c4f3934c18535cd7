// How the client libraries report a failed COM call: the text of the error (the server's error
// information, the system's text of the result code, the caller's label) and the message box
// that shows it. Failures then travel to the library's caller as a thrown `long` holding the
// HRESULT, except where an operation answers null or 0 instead.
#pragma once

#include <functional>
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

// Shows ComErrorText in a message box with an OK button.
void ShowComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label);

// Where ShowComError's boxes go: a function given the text (code page 932). The library shows
// ShowComErrorBox; a test puts its own. Returns the one replaced.
using ComErrorPresenter = std::function<void(const std::string& text)>;
ComErrorPresenter SetComErrorPresenter(ComErrorPresenter presenter);

// The library's box: modal, with an OK button and no icon, titled with the program's name,
// when the program runs a QApplication; the standard error stream otherwise.
void ShowComErrorBox(const std::string& text);

// The exception value of a failure: the HRESULT, as the library's callers catch it.
[[noreturn]] inline void ThrowHResult(HRESULT hr) { throw static_cast<long>(hr); }

}  // namespace vzclient
