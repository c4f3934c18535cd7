// The automation interfaces of the macro helpers, IVzhalt (E-to-J, vzhalt) and ITzhalt (J-to-E,
// tzhalt): the applet members, then a run opened with StartTranslation, texts translated one by
// one with ExecuteTranslation and read back with GetTranslatedText, closed with
// StopTranslation. Both have the same members; only their identities differ.
#pragma once

#include "shell/contract/applet_classes.h"
#include "shell/contract/applet_interface.h"

namespace popup {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::LONG;

// The members both helpers' interfaces share, after those of IAppletInterface.
struct IHaltInterface : shell::IAppletInterface {
  using Base = shell::IAppletInterface;
  virtual HRESULT StartTranslation(LONG length) = 0;                  // dispid 1
  virtual HRESULT StopTranslation() = 0;                              // dispid 2
  virtual HRESULT ExecuteTranslation(BSTR source, LONG* status) = 0;  // dispid 3, status retval
  virtual HRESULT GetTranslatedText(BSTR* text) = 0;                  // dispid 4, retval
  virtual HRESULT SetTitle(BSTR title) = 0;                           // dispid 5
  virtual HRESULT SetGenerateMode(LONG mode) = 0;                     // dispid 6
};

struct IVzhalt : IHaltInterface {
  static constexpr platform::com::IID iid = platform::com::guid("{1E5FB6E1-989A-11D2-B4F8-00E0292B579F}");
  static const platform::com::desc::Interface& descriptor();
};

struct ITzhalt : IHaltInterface {
  static constexpr platform::com::IID iid = platform::com::guid("{AB0F7801-787A-11D2-9036-006097780F96}");
  static const platform::com::desc::Interface& descriptor();
};

inline constexpr shell::AppletClassIds kVzhaltClass{
    platform::com::guid("{1E5FB6E3-989A-11D2-B4F8-00E0292B579F}"),
    "ZorvVzhalt.Application",
    IVzhalt::iid,
    platform::com::guid("{1E5FB6E4-989A-11D2-B4F8-00E0292B579F}"),
    "vzhalt",
    "ZorvVzhalt"};
inline constexpr shell::AppletClassIds kTzhaltClass{
    platform::com::guid("{AB0F7803-787A-11D2-9036-006097780F96}"),
    "ZorvTzhalt.Application",
    ITzhalt::iid,
    platform::com::guid("{4E6BDB81-787B-11D2-9036-006097780F96}"),
    "tzhalt",
    "ZorvTzhalt"};

// The type libraries' identities.
inline constexpr platform::com::GUID kVzhaltLibId =
    platform::com::guid("{1E5FB6E2-989A-11D2-B4F8-00E0292B579F}");
inline constexpr platform::com::GUID kTzhaltLibId =
    platform::com::guid("{AB0F7802-787A-11D2-9036-006097780F96}");

// Makes both interfaces findable by IID and callable from other apartments and processes; safe
// to call more than once.
void RegisterHaltInterfaces();

}  // namespace popup
