// The speech component's program: "RegServer" and "UnregServer", and otherwise the class
// object of ZorvTTSCom.Application served on the GUI thread until the last client lets go.
#pragma once

#include <string>

#include "platform/com/types.h"

namespace tts {

platform::com::HRESULT RegisterTtsServer(const std::string& program);
platform::com::HRESULT UnregisterTtsServer();

int TtsServerMain(int argc, char** argv);

}  // namespace tts
