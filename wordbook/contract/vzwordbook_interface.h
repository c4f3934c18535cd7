// The user dictionary editor's applet class, as other programs create it:
// "ZorvVzwordbook.Application" with its own dual interface IVzwordbook (IAppletInterface and no
// members of its own). Show brings the editor to the front; Command hands it a word to register.
#pragma once

#include "shell/contract/applet_classes.h"
#include "shell/contract/applet_interface.h"

namespace wordbook {

inline constexpr shell::AppletClassIds kVzwordbookClass{
    platform::com::guid("{C9BB4453-46E6-11D2-B264-006008C3D39C}"),
    "ZorvVzwordbook.Application",
    platform::com::guid("{C9BB4451-46E6-11D2-B264-006008C3D39C}"),  // IVzwordbook
    platform::com::guid("{CD8475B1-46E9-11D2-B264-006008C3D39C}"),
    "vzwordbook",
    "ZorvVzwordbook"};
inline constexpr char16_t kVzwordbookProgId[] = u"ZorvVzwordbook.Application";
// The editor's type library.
inline constexpr platform::com::GUID kVzwordbookLibId =
    platform::com::guid("{C9BB4450-46E6-11D2-B264-006008C3D39C}");

struct IVzwordbook : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  static constexpr platform::com::IID iid = kVzwordbookClass.ownIid;
  static const platform::com::desc::Interface& descriptor();
};

// Makes IVzwordbook callable from other processes (with IAppletInterface); safe to repeat.
void RegisterVzwordbookInterfaces();

}  // namespace wordbook
