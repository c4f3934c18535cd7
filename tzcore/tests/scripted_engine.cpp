// An engine library whose answers the test sets: the result of a translation, the alternatives
// and links it gives, what it takes as settings and specialist dictionaries. Built once with
// every entry point and once with TransInit and TransEnd alone.
#include "tzcore/tests/scripted_engine.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

EngineScript gScript;

}  // namespace

EXPORT std::int16_t TransInit() { return 1; }
EXPORT void TransEnd() {}

#ifndef TEST_ENGINE_BARE
EXPORT EngineScript* TestScript() { return &gScript; }

EXPORT std::int16_t TransJE(char*, char* output) {
  std::strncpy(output, gScript.result.c_str(), wmengine::kOutputBuffer - 1);
  return gScript.code;
}
EXPORT std::int16_t TransWordJE(char* input, char* output) { return TransJE(input, output); }
EXPORT void TransInterrupt() {}

EXPORT std::int16_t OtherWord(std::int16_t, std::int16_t* start, std::int16_t* end, char* buffer) {
  *start = gScript.otherStart;
  *end = gScript.otherEnd;
  std::memcpy(buffer, gScript.alternatives.data(),
              std::min<size_t>(gScript.alternatives.size(), wmengine::kAlternativesBuffer));
  return gScript.otherAnswer;
}
EXPORT void SetOtherWord(std::int16_t oldLength, std::int16_t newLength) {
  gScript.replacedOld = oldLength;
  gScript.replacedNew = newLength;
}
EXPORT void JxE() {}
EXPORT std::int16_t PlaceJfromE(std::int16_t position, char* buffer) {
  gScript.placeAsked = position;
  std::memcpy(buffer, gScript.links.data(), std::min<size_t>(gScript.links.size(), wmengine::kLinkBuffer));
  return gScript.placeAnswer;
}
EXPORT std::int16_t PlaceEfromJ(std::int16_t index, char* buffer) { return PlaceJfromE(index, buffer); }

EXPORT wmengine::Settings* TransSet2(const wmengine::Settings* s) {
  if (s) {
    ++gScript.setCalls;
    if (gScript.refuseSettings) return nullptr;
    gScript.settings = *s;
  }
  return &gScript.settings;
}
EXPORT std::int16_t SenmonDic2(std::int16_t n, const char* path) {
  gScript.senmonCalls += std::to_string(n) + "=" + (path ? path : "null") + ";";
  return static_cast<std::int16_t>(gScript.senmonAnswer);
}
EXPORT void UserDic() {}
EXPORT void TeikeiDic() {}
EXPORT void SenmonDic() {}
EXPORT void Dic_Disp(const char*, std::int16_t) {}
#endif
