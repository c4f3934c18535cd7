// IZorvSSniffer, the selection grabber's interface: the operation panel and the hot-key watcher
// ask it to make the window the user works in copy its selection to the clipboard.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"

namespace shell {

inline constexpr platform::com::CLSID CLSID_ZorvSSniffer =
    platform::com::guid("{850B70F3-3E4C-11D2-B27B-006097781018}");
inline constexpr platform::com::CLSID CLSID_ZorvSSnifferVersion =
    platform::com::guid("{858D4534-3CAB-11D2-B276-006097781018}");
inline constexpr platform::com::GUID APPID_zorvgrab =
    platform::com::guid("{C476F92A-2DC2-11D2-B240-006097781018}");
inline constexpr platform::com::GUID LIBID_ZORVGRABLib =
    platform::com::guid("{C476F92B-2DC2-11D2-B240-006097781018}");
inline constexpr char16_t kSelectionSnifferProgId[] = u"zorvgrab.SelectionSniffer";

struct IZorvSSniffer : platform::com::IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{FC88DCD2-3E4F-11D2-B27B-006097781018}");
  static const platform::com::desc::Interface& descriptor();
  // Dispid 1. Brings the frontmost window that takes input and is not hMyWnd (the caller's own
  // window, a platform/win handle; 0 for none) to the front and types Ctrl+C into it. S_OK when
  // the keys were sent, S_FALSE when no window qualified.
  virtual platform::com::HRESULT KeyboardEventCtrlC(uint32_t hMyWnd) = 0;
};

// Makes the interface findable by IID and callable from other apartments and processes.
void RegisterSelectionSnifferInterface();

}  // namespace shell
