// Starting another applet by its ProgID, and handing a second start of an applet to the
// running one.
#pragma once

#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/types.h"

namespace shell {

// Creates the ProgID's class as a local server for IAppletInterface, calls Show, then, when
// `text` (code page 932) is not null, Command(0, text). 1 when every step succeeded, else 0;
// nothing is shown. A class whose LocalServer32 program lies outside the suite's folders is
// never started (0).
int LaunchApplet(std::u16string_view progId, const char* text);

// The second start of an applet: creates the applet's own class (in process or as a local
// server, which reaches the running instance that holds the class object) and calls Show, so
// the running one comes to the front. The caller then ends its start-up whatever this answers;
// the answer (the first failure, or S_OK) is for its records.
platform::com::HRESULT ShowRunningInstance(const platform::com::CLSID& clsid);

}  // namespace shell
