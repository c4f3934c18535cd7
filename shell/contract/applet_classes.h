// The applet classes of the component shell and the pop-up translators: what other programs
// create them by, and what their registration writes.
#pragma once

#include "platform/com/guid.h"

namespace shell {

struct AppletClassIds {
  platform::com::CLSID clsid;
  const char* progId;         // version-independent; the versioned one adds ".1"
  platform::com::IID ownIid;  // the program's own interface, derived from IAppletInterface
  platform::com::GUID appId;
  const char* appIdName;
  const char* stem;  // names the single-instance mutex and the "_MySelf" clipboard format
};

inline constexpr AppletClassIds kOpdeckClass{platform::com::guid("{768717F0-47CC-11D2-B295-006097781018}"),
                                             "ZorvOpdeck.Application",
                                             platform::com::guid("{6726C4F0-47CC-11D2-B295-006097781018}"),
                                             platform::com::guid("{7C69E850-47CD-11D2-B295-006097781018}"),
                                             "ZorvPanel",
                                             "ZorvOpdeck"};
inline constexpr AppletClassIds kZorvkeysClass{platform::com::guid("{F659CD40-A455-11D2-89C5-00E0292B5B69}"),
                                               "zorvkeys.Application",
                                               platform::com::guid("{D712AEC0-A455-11D2-89C5-00E0292B5B69}"),
                                               platform::com::guid("{B86AE040-A458-11D2-89C5-00E0292B5B69}"),
                                               "ZorvHkController",
                                               "zorvkeys"};
inline constexpr AppletClassIds kVzpopupClass{platform::com::guid("{03A1E8F3-AEAD-11D2-B527-00E0292B579F}"),
                                              "ZorvVzpopup.Application",
                                              platform::com::guid("{03A1E8F1-AEAD-11D2-B527-00E0292B579F}"),
                                              platform::com::guid("{03A1E8F4-AEAD-11D2-B527-00E0292B579F}"),
                                              "vzpopup",
                                              "ZorvVzpopup"};
inline constexpr AppletClassIds kTzpopupClass{platform::com::guid("{409FEED3-6C79-11D2-900F-006097780F96}"),
                                              "ZorvTzpopup.Application",
                                              platform::com::guid("{409FEED1-6C79-11D2-900F-006097780F96}"),
                                              platform::com::guid("{409FEED4-6C79-11D2-900F-006097780F96}"),
                                              "tzpopup",
                                              "ZorvTzpopup"};

// The operation panel, which every applet started by hand starts too.
inline constexpr char16_t kOpdeckProgId[] = u"ZorvOpdeck.Application";

}  // namespace shell
