// The sentence splitter of a pop-up translator or a macro helper: both classes of the splitter
// made in this process when the main window is created (rule files loaded, the
// digit-period-digit abbreviation added and the tables linked), each failure shown in a box
// with its label; then each text's sentences one by one.
#pragma once

#include <string>

#include "platform/com/unknown.h"
#include "splitter/com/vantel_itf.h"

namespace popup {

class VantelSplitter {
 public:
  VantelSplitter() = default;
  ~VantelSplitter() { ReleaseVantel(); }
  VantelSplitter(const VantelSplitter&) = delete;
  VantelSplitter& operator=(const VantelSplitter&) = delete;

  // The calling order of every client; false (after its box) when a step fails.
  bool CreateVantel();
  // VTArcTerminate; a failure is shown with "CMainFrame::ReleaseVantel() #1".
  void ReleaseVantel();
  bool IsCreated() const { return splitter_ != nullptr; }

  // The text to cut (code page 932); false after a box when the splitter refuses it.
  bool SetSourceObject(const std::string& text);
  // The next sentence; false at the end of the text, or after a box when the splitter fails.
  bool GetDestinyObject(std::string& sentence);

 private:
  platform::com::ComPtr<quorel_itf::IVantelInterface2> splitter_;
};

}  // namespace popup
