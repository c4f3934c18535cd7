// What an applet writes at "RegServer" and removes at "UnregServer": its class with both
// ProgIDs, its AppID, its type library, and its component key with the Info entries the suite
// ships for it, the first named by the applet's display name.
#pragma once

#include <span>
#include <string>

#include "platform/com/descriptor.h"
#include "shell/components/shipped_components.h"
#include "shell/contract/applet_classes.h"

namespace shell {

struct AppletRegistration {
  AppletClassIds ids;
  std::string program;           // the program's name: "vzpopup"
  std::string classDescription;  // "Vzpopup Class"
  platform::com::GUID libId;
  std::string libName;  // "VZPOPUPLib"
  std::string libHelp;  // "vzpopup 1.0 Type Library"
  // The interfaces of the type library: the applet's own first.
  std::span<const platform::com::desc::Interface* const> interfaces;
  // The applet's display name (code page 932), written as the Text of Info0 when the component
  // key has that entry; empty writes nothing.
  std::string displayName;
  // The component key to write; null takes the suite's key for the ProgID, when it ships one.
  const ShippedComponent* component = nullptr;
};

// Registers the applet whose program file is `modulePath`: LocalServer32 is that path (quoted
// when it has a blank), "ProgID\CurVer" names the versioned ProgID. Stops at the first failed
// write and answers it.
platform::com::HRESULT RegisterApplet(const AppletRegistration& applet, const std::string& modulePath);

// Removes the classes, the AppID, the type library (with the applet's own interface) and the
// component key with all its entries, under the engine brand too. S_OK when the class and the
// component keys are gone.
platform::com::HRESULT UnregisterApplet(const AppletRegistration& applet);

}  // namespace shell
