// Property pages: ISpecifyPropertyPages (how an object names the pages that edit it), and the
// page and page-site interfaces a property frame uses to host pages that COM creates. Pages are
// in-process objects; a page's window is a Qt widget made as a child of the frame's window
// (platform/ui's NativeWindow::WidgetOf turns the parent handle into that widget).
#pragma once

#include "platform/com/unknown.h"
#include "platform/win/messages.h"

namespace platform::com {

// A counted array of class identifiers; the callee allocates pElems with CoTaskMemAlloc and the
// caller frees it with CoTaskMemFree.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

struct ISpecifyPropertyPages : IUnknown {
  static constexpr IID iid = guid("{B196B28B-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT GetPages(CAUUID* pages) = 0;
};

struct RECT {
  LONG left, top, right, bottom;
};
struct SIZE {
  LONG cx, cy;
};

// What a page tells its frame; the strings are the page's, allocated with CoTaskMemAlloc and
// freed by the frame with CoTaskMemFree (null: none).
struct PROPPAGEINFO {
  ULONG cb;
  OLECHAR* pszTitle;
  SIZE size;  // pixels
  OLECHAR* pszDocString;
  OLECHAR* pszHelpFile;
  DWORD dwHelpContext;
};

inline constexpr DWORD PROPPAGESTATUS_DIRTY = 0x1;
inline constexpr DWORD PROPPAGESTATUS_VALIDATE = 0x2;
inline constexpr DWORD PROPPAGESTATUS_CLEAN = 0x4;

struct IPropertyPageSite : IUnknown {
  static constexpr IID iid = guid("{B196B28C-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT OnStatusChange(DWORD flags) = 0;
  virtual HRESULT GetLocaleID(LCID* locale) = 0;
  virtual HRESULT GetPageContainer(IUnknown** container) = 0;
  virtual HRESULT TranslateAccelerator(win::MSG* msg) = 0;
};

struct IPropertyPage : IUnknown {
  static constexpr IID iid = guid("{B196B28D-BAB4-101A-B69C-00AA00341D07}");
  virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
  // Makes the page's window as a child of `parent` in `rect`.
  virtual HRESULT Activate(win::HWND parent, const RECT* rect, BOOL modal) = 0;
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
  virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  virtual HRESULT Show(UINT cmdShow) = 0;
  virtual HRESULT Move(const RECT* rect) = 0;
  // S_OK when dirty, S_FALSE when not.
  virtual HRESULT IsPageDirty() = 0;
  virtual HRESULT Apply() = 0;
  virtual HRESULT Help(const OLECHAR* helpDir) = 0;
  // S_OK when the page took the message, S_FALSE when not.
  virtual HRESULT TranslateAccelerator(win::MSG* msg) = 0;
};

}  // namespace platform::com
