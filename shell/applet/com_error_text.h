// The text of a failed COM call as the front ends show it: the error object's source and
// description when the object has error information for the interface, the system's text for
// the result code, and the caller's label ("CMainFrame::OnSelectionSniffer() #1").
#pragma once

#include <functional>
#include <string>

#include "platform/com/unknown.h"

namespace shell {

using platform::com::HRESULT;
using platform::com::IID;
using platform::com::IUnknown;

// Puts the text into `out` (code page 932) and answers it: "[source] description\n" when
// `object` and `iid` are given, the object supports error information for iid and the thread
// holds an error object (which is taken); then, unless hr is 0, the system's text for hr, else
// "IDispatch error #n" for the codes an interface defines, else "Unknown error 0x..."; then the
// label and "\n". Each part ends its own line, so the label never runs on from the code's text.
std::string& FormatComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label,
                            std::string& out);

// Shows FormatComError's text in a message box with an OK button.
void ReportComError(IUnknown* object, const IID* iid, HRESULT hr, const char* label);

// Where the layer's message boxes go (ReportComError's, the start-up's): a function given the
// text (code page 932) that returns once the user has answered. A GUI program's applet
// application puts a box there; without one the text goes to the standard error stream.
// Returns the one replaced.
using AppletMessagePresenter = std::function<void(const std::string& text)>;
AppletMessagePresenter SetAppletMessagePresenter(AppletMessagePresenter presenter);
void ShowAppletMessage(const std::string& text);

}  // namespace shell
