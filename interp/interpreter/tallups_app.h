// The interpreter program's application object: the registration switches, the start for
// embedding (the version object alone), one instance at a time, the splash and the dialog.
#pragma once

#include <string>

#include "platform/com/guid.h"
#include "platform/com/types.h"
#include "platform/ui/command_line.h"
#include "shell/version/zorv_version.h"

namespace interp {

inline constexpr platform::com::CLSID CLSID_TallupVer =
    platform::com::guid("{EC7D5E12-373F-11D2-B24D-006008C3D39C}");
inline constexpr platform::com::GUID LIBID_TallupsLib =
    platform::com::guid("{EC7D5E11-373F-11D2-B24D-006008C3D39C}");
inline constexpr const char* kInterpProgId = "ZorvVtinterp.Application";
inline constexpr const char* kInterpMutex = "ZorvVtinterp";

/// The version object: IZorvVersion for the program's file.
struct TallupVerTag {
  static const void* anchor();
};
using TallupVer = shell::version::ModuleVersionClass<TallupVerTag>;

class CTallupsDlg;

class CTallupsApp {
 public:
  CTallupsApp() = default;
  ~CTallupsApp();
  CTallupsApp(const CTallupsApp&) = delete;
  CTallupsApp& operator=(const CTallupsApp&) = delete;

  enum class Start { kDialog, kServe, kExit };
  /// The start: kExit (with *exitCode) when the program ends at once (a switch was handled, a
  /// second start, COM refused); kServe when started for embedding or automation (the class
  /// object is registered; the program lives while clients hold objects); kDialog when the
  /// dialog is to run.
  Start InitInstance(const platform::ui::CommandLineInfo& commandLine, const std::string& line,
                     int* exitCode);
  /// Runs the dialog modally (the splash over it); the program then ends.
  int RunDialog();
  void ExitInstance();

  static platform::com::HRESULT RegisterServer(const std::string& program);
  static platform::com::HRESULT UnregisterServer();

 private:
  platform::com::DWORD classCookie_ = 0;
};

}  // namespace interp
