// Checks a live object against its class's contract, for the tests of the classes' builders.
#pragma once

#include <string>
#include <vector>

#include "engine/server/contract/engine_classes.h"

namespace ej {

// Every way the object differs from the contract, as readable lines (empty when it conforms):
// an interface of the map it does not answer; an interface of the engine's family outside the
// map that it does answer; QueryInterface for IUnknown giving different pointers; IDispatch not
// served by the named dual; ISupportErrorInfo answered for the wrong interfaces, or answered at
// all by a class without error information.
std::vector<std::string> contractMismatches(IUnknown* object, const ClassContract& contract);

}  // namespace ej
