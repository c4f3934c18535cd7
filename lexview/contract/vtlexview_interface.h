// The dictionary browser's applet class, as other programs create it: "ZorvVtlexview.Application"
// with its own dual interface IVtlexview (IAppletInterface and SampleMethod). A program hands
// the browser a word with Command (or PanelCommand) and shows it with Show.
#pragma once

#include "shell/contract/applet_classes.h"
#include "shell/contract/applet_interface.h"

namespace lexview {

inline constexpr shell::AppletClassIds kVtlexviewClass{
    platform::com::guid("{1E005E35-EED3-11D1-9049-006008C242CD}"),
    "ZorvVtlexview.Application",
    platform::com::guid("{1E005E34-EED3-11D1-9049-006008C242CD}"),  // IVtlexview
    platform::com::guid("{1E005E34-EED3-11D1-9049-006008C242CD}"),  // the AppID, the same number
    "vtlexview",
    "ZorvVtlexview"};
inline constexpr char16_t kVtlexviewProgId[] = u"ZorvVtlexview.Application";
inline constexpr platform::com::GUID kVtlexviewLibId =
    platform::com::guid("{1E005E33-EED3-11D1-9049-006008C242CD}");

struct IVtlexview : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = kVtlexviewClass.ownIid;
  static const platform::com::desc::Interface& descriptor();
  virtual shell::HRESULT SampleMethod() = 0;  // dispid 1
};

// Makes IVtlexview callable from other processes (with IAppletInterface); safe to repeat.
void RegisterVtlexviewInterfaces();

}  // namespace lexview
