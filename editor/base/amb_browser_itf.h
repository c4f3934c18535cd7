// The ambiguity browser's two interfaces as the editor meets them: the browser is an outside
// program (a local COM server), of which only these identifiers and calls are fixed.
#pragma once

#include "platform/com/descriptor.h"
#include "platform/com/idispatch.h"

namespace editor {

using platform::com::BSTR;
using platform::com::HRESULT;

inline constexpr const char16_t* kAmbBrowserProgId = u"ZorvSVAmbBrowser.Application";

// The browser's application object. The editor calls only Show, the second method of its own.
struct IAmbBrowserApplication : platform::com::IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{F9FD5A18-2FF2-11D2-8D16-0020AF12A0B0}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT Reserved() = 0;  // the browser's; the editor never calls it
  virtual HRESULT Show() = 0;      // shows the browser; no arguments
};

// The browser's events, called through IDispatch::Invoke with dispids 1 to 4.
struct DAmbBrowserEvents : platform::com::IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{842CE331-5DD5-11D2-B292-006008C3D39C}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT OnShow() = 0;
  virtual HRESULT OnHide() = 0;
  // The caller's slot takes the editor's name.
  virtual HRESULT OnWhatIsYourName(BSTR* name) = 0;
  virtual HRESULT OnTextFromServer(int32_t kind, BSTR text) = 0;
};

// Makes both interfaces callable from and into the browser's process; more than once is safe.
void RegisterAmbBrowserInterfaces();

}  // namespace editor
