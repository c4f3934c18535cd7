// The quick reference's applet object: what other components (the interpreter, the operation
// panel) call to bring it up. Every call brings the sheet up, whatever its arguments. The
// applet framework's coclass (IAppletInterface and IZorvVersion, class
// {C2DAC6F3-A9ED-11D2-9316-00E0292B5772}) forwards its methods to these; until it exists, a
// later start of the program reaches Show through the single-instance hand-over.
#pragma once

#include <string>

#include "platform/com/types.h"
#include "platform/text/bstr.h"

namespace quickref {

class CTallkitApp;

class CTallkit {
 public:
  explicit CTallkit(CTallkitApp& app);
  ~CTallkit();
  CTallkit(const CTallkit&) = delete;
  CTallkit& operator=(const CTallkit&) = delete;

  platform::com::HRESULT Show();
  platform::com::HRESULT PanelCommand(long command, const std::string& text);
  platform::com::HRESULT Command(long command, const std::string& text);
  /// The program's description, path and file version ("--" when missing).
  platform::com::HRESULT GetVersion(platform::com::BSTR* title, platform::com::BSTR* path,
                                    platform::com::BSTR* version);

 private:
  CTallkitApp& app_;
};

}  // namespace quickref
