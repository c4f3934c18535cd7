// The selection grabber's two classes: ZorvSSniffer, whose KeyboardEventCtrlC makes the window
// the user works in copy its selection, and ZorvSSnifferVersion, which tells the program's
// version. Both live on the grabber's main thread and hold no state.
#pragma once

#include <memory>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/desktop/keyboard.h"
#include "platform/desktop/window_list.h"
#include "shell/contract/selection_sniffer_interface.h"
#include "shell/version/zorv_version.h"

namespace shell::grab {

// The desktop the grabber works on: the real one, or the test's virtual one.
struct GrabDesktop {
  std::unique_ptr<platform::desktop::WindowList> windows;
  std::unique_ptr<platform::desktop::Keyboard> keyboard;
  static GrabDesktop& Process();
};

// Picks the window (grab_target.h), brings it to the front and types Ctrl+C into it. S_OK once
// the keys are sent; S_FALSE, sending nothing, when no window qualifies, it is gone, or it
// would not come to the front (the keys would reach another window).
platform::com::HRESULT GrabSelection(GrabDesktop& desktop, uint32_t callerWindow);

class ZorvSSniffer final
    : public platform::com::ComObject<ZorvSSniffer, platform::com::DualImpl<IZorvSSniffer>,
                                      platform::com::SupportErrorInfoFor<IZorvSSniffer>,
                                      platform::com::ApartmentBound> {
 public:
  platform::com::HRESULT KeyboardEventCtrlC(uint32_t hMyWnd) override;
};

// The version class answers for the grabber's program file.
struct GrabberVersionTag {
  static const void* anchor();
};
using ZorvSSnifferVersion = version::ModuleVersionClass<GrabberVersionTag>;

}  // namespace shell::grab
