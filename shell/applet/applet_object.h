// The applet object of a program: the COM class other programs create by the program's ProgID.
// It keeps no state of its own; every method acts on the program's applet application, on its
// GUI thread. A program's class adds the members of its own interface:
//
//   class CVzpopup final : public shell::AppletObject<CVzpopup, IVzpopup> {
//    public:
//     HRESULT SampleMethod() override { ... }
//   };
//   ... classObject = &shell::MakeAppletClassObject<CVzpopup>
#pragma once

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/registration.h"
#include "platform/text/cp932.h"
#include "shell/applet/apartment_class_factory.h"
#include "shell/applet/applet_application.h"
#include "shell/contract/applet_interface.h"

namespace shell {

template <class Derived, class OwnInterface>
class AppletObject
    : public platform::com::ComObject<Derived, platform::com::DualImpl<OwnInterface>,
                                      platform::com::ISupportErrorInfo, platform::com::ApartmentBound> {
 public:
  // The program's file, and the description and version of its version record.
  HRESULT GetVersion(BSTR* title, BSTR* path, BSTR* version) override {
    return shell::version::versionOfModule(platform::com::programPath(), title, path, version);
  }
  HRESULT Show() override {
    AppletApplication* app = AppletApplication::Current();
    return app ? app->OnShow() : platform::com::E_UNEXPECTED;
  }
  HRESULT PanelCommand(LONG command, BSTR text) override {
    AppletApplication* app = AppletApplication::Current();
    return app ? app->OnPanelCommand(command, TextOf(text)) : platform::com::E_UNEXPECTED;
  }
  HRESULT Command(LONG command, BSTR text) override {
    AppletApplication* app = AppletApplication::Current();
    return app ? app->OnCommand(command, TextOf(text)) : platform::com::E_UNEXPECTED;
  }
  HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override {
    return riid == OwnInterface::iid ? platform::com::S_OK : platform::com::S_FALSE;
  }

 protected:
  static std::string TextOf(BSTR text) {
    return text ? platform::text::Utf16ToCp932(std::u16string_view(text, platform::text::SysStringLen(text)))
                : std::string();
  }
};

// The class object of an applet class, on the GUI thread that registers it.
template <class T>
platform::com::ComPtr<platform::com::IClassFactory> MakeAppletClassObject() {
  return MakeApartmentClassObject<T>();
}

}  // namespace shell
