// The system's own text for a result code, as FormatMessage gives it for the codes of the
// system's interfaces (COM, automation, storage, RPC and the Win32 codes the suite meets).
#pragma once

#include <string>

#include "platform/com/types.h"

namespace platform::com {

// The text for hr (ASCII, one line, no line end); empty when the system has none, as for the
// codes an interface defines for itself.
std::string SystemMessageText(HRESULT hr);

}  // namespace platform::com
