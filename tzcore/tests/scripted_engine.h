// What the scripted engine library answers; the test reaches it through the library's
// "TestScript" entry point.
#pragma once

#include <cstdint>
#include <string>

#include "wmengine/wmengine_abi.h"

struct EngineScript {
  std::string result = "run fast";
  std::int16_t code = 1;
  std::int16_t otherAnswer = 1, otherStart = 0, otherEnd = 3;
  std::string alternatives;
  std::int16_t placeAnswer = 1;
  std::string links;  // copied whole, up to 64 bytes, terminator or not
  int placeAsked = -1;
  int replacedOld = -1, replacedNew = -1;
  int senmonAnswer = 1;
  std::string senmonCalls;
  bool refuseSettings = false;
  wmengine::Settings settings;
  int setCalls = 0;
};

using TestScriptFn = EngineScript* (*)();
