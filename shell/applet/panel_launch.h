// Starting a component entry from the operation panel or the hot-key watcher: its applet is
// created by ProgID and handed the entry's command (or the grabbed text) through PanelCommand;
// each failure has its fixed label.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/types.h"

namespace shell {

enum class PanelLaunchStep {
  kDone,
  kCoInitialize,      // "CoInitialize Error"
  kClsidFromProgId,   // "CLSIDFromProgID Error"
  kCoCreateInstance,  // "CoCreateInstance Error" (also for a server outside the suite's folders)
  kNullPointer,       // "Applet Interface Pointer Error"
  kPanelCommand,      // "PanelCommand Error"
};

struct PanelLaunchResult {
  PanelLaunchStep failed = PanelLaunchStep::kDone;
  platform::com::HRESULT hr = 0;
  bool Ok() const { return failed == PanelLaunchStep::kDone; }
};

// Creates the ProgID's class as a local server for IAppletInterface and calls
// PanelCommand(option, text) (text in code page 932). A class whose program lies outside the
// suite's folders is never started.
PanelLaunchResult LaunchPanelEntry(std::string_view progId, long option, const std::string& text);

// The text of the failure's box (code page 932); empty for kDone. CLSIDFromProgID's carries the
// error text of its result as FormatComError gives it.
std::string PanelLaunchFailureText(const PanelLaunchResult& result);

// LaunchPanelEntry, and the box of its failure (ShowAppletMessage). True when it was launched.
bool LaunchPanelEntryOrSay(std::string_view progId, long option, const std::string& text);

}  // namespace shell
