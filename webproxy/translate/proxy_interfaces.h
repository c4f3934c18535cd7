// The private interfaces of the proxy's translation objects: how a page handler configures the
// source, the sinks, the progress object and the error logger that a background job of the engine
// calls back, and how the source reads a fetched page. They never leave the proxy's process; the
// engine sees only ITranslationSource, ITranslationSink, ISimpleTranslationProgress and
// ITranslationError.
#pragma once

#include "platform/com/dispatch.h"

namespace webgate {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::IDispatch;
using platform::com::IUnknown;
using platform::com::LONG;
using platform::com::UINT;

// Names the event that Done signals.
struct IProxyProgressHelper : IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E507-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT SpecifyWaitHandle(UINT theWaitHandle) = 0;
};

struct IProxyTranslationSource : IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E508-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  // The page the engine reads: an IURLFetcher.
  virtual HRESULT SpecifySrc(IUnknown* URLFetcher) = 0;
  // The text the engine has read since the last call, waiting for some; null at the end.
  virtual HRESULT GetMoreSrcText(BSTR* s) = 0;
  // Ends the waits of GetMoreSrcText.
  virtual HRESULT NoMore() = 0;
};

struct IProxyTranslationSink : IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E509-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  // The browser's socket, a live connection's.
  virtual HRESULT SetOutputSocket(LONG outputSocket) = 0;
  virtual HRESULT SetTextToInsertInHeader(BSTR insertHTML) = 0;
  virtual HRESULT SetBaseURL(BSTR baseURL) = 0;
  virtual HRESULT SetThisPageURL(BSTR thisPageURL) = 0;
  virtual HRESULT SetFramePrefix(BSTR framePrefix) = 0;
  virtual HRESULT SetFrameTranslationPrefix(BSTR frameTransPrefix) = 0;
  virtual HRESULT NoMore() = 0;
  virtual HRESULT WaitUntilDone() = 0;
  virtual HRESULT ShowErrors(BSTR errors) = 0;
};

struct IProxyTransSinkShowBoth : IProxyTranslationSink {
  using Base = IProxyTranslationSink;
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E50A-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  // The source whose English text is shown with the translation: an IProxyTranslationSource.
  virtual HRESULT SetSource(IUnknown* ProxyTranslationSource) = 0;
};

struct IURLFetcher : IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E50B-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  // The next piece of the page as text; empty at its end.
  virtual HRESULT Recv(BSTR* data) = 0;
  virtual HRESULT BytesAvailable(LONG* bytes) = 0;
};

struct IProxyErrorLogger : IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E50C-B19D-11D1-A563-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
  virtual HRESULT GetErrorString(BSTR* loggedErrorsString) = 0;
};

// The classes of the objects (made in this process only, never through the registry).
inline constexpr platform::com::CLSID CLSID_Progress =
    platform::com::guid("{46B4E791-3CC8-11D2-8D2E-0020AF12A0B0}");
inline constexpr platform::com::CLSID CLSID_ProxyTranslationSource =
    platform::com::guid("{46B4E792-3CC8-11D2-8D2E-0020AF12A0B0}");
inline constexpr platform::com::CLSID CLSID_ProxyTranslationSink =
    platform::com::guid("{46B4E793-3CC8-11D2-8D2E-0020AF12A0B0}");
inline constexpr platform::com::CLSID CLSID_ProxyTransSinkShowBoth =
    platform::com::guid("{46B4E794-3CC8-11D2-8D2E-0020AF12A0B0}");
inline constexpr platform::com::CLSID CLSID_ProxyURLFetcher =
    platform::com::guid("{46B4E795-3CC8-11D2-8D2E-0020AF12A0B0}");
inline constexpr platform::com::CLSID CLSID_ProxyErrorLogger =
    platform::com::guid("{46B4E798-3CC8-11D2-8D2E-0020AF12A0B0}");

}  // namespace webgate
