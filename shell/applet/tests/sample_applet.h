// The sample applet of the framework's tests: a GUI program that is an applet like the suite's,
// with an own interface through which the tests look at its window and write its clipboard.
#pragma once

#include "shell/contract/applet_interface.h"

namespace sample {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::LONG;

inline constexpr platform::com::CLSID CLSID_SampleApplet =
    platform::com::guid("{5A3E1C20-7B41-4D7E-9C11-2A6F0B5D8E01}");
inline constexpr char16_t kSampleProgId[] = u"ZorvSample.Application";

struct ISampleApplet : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = platform::com::guid("{5A3E1C20-7B41-4D7E-9C11-2A6F0B5D8E02}");
  static const platform::com::desc::Interface& descriptor();
  // "pid=<n> hwnd=<n> window=none|hidden|shown|minimized shows=<n> command=<kind> <n> <text>"
  virtual HRESULT get_State(BSTR* state) = 0;  // dispid 1
  virtual HRESULT Minimize() = 0;              // dispid 2
  // Writes `text` as CF_TEXT (and, when `format` is not 0, a block of that format) through the
  // framework's clipboard calls; `written` is CloseClipboardWithMark's answer.
  virtual HRESULT CopyText(BSTR text, LONG format, LONG* written) = 0;  // dispid 3
};

void RegisterSampleInterfaces();

}  // namespace sample
