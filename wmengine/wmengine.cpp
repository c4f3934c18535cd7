// The exported entry points: one engine per process, made by TransInit and ended by TransEnd.
// Every entry point checks its buffers and answers 0 (or nothing) before TransInit succeeded.
#include <cstring>
#include <memory>

#include "wmengine/je_engine.h"
#include "wmengine/wmengine_abi.h"

#define WMENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Made by TransInit, ended by TransEnd only: no destructor of its own runs at the process's
// exit, where the server's binding may still call TransEnd after the library's statics are gone.
wmengine::JeEngine* gEngine = nullptr;

// Copies `text` into a caller's buffer of `size` bytes, NUL-terminated, cut to fit.
void Put(char* buffer, int size, const std::string& text) {
  if (!buffer || size <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::int16_t Translate(char* input, char* output, bool word) {
  if (!input || !output) return wmengine::kFatal;
  output[0] = '\0';
  if (!gEngine || !gEngine->Ready()) return wmengine::kFatal;
  // The input is read up to its NUL, but never past what a translation takes and one more byte.
  size_t n = strnlen(input, wmengine::kInputLimit + 1);
  std::string english;
  wmengine::Code code = gEngine->Translate(std::string_view(input, n), word, &english);
  Put(output, wmengine::kOutputBuffer, english);
  return code;
}

}  // namespace

WMENGINE_EXPORT std::int16_t TransInit() {
  if (gEngine && gEngine->Ready()) return 1;
  auto engine = std::make_unique<wmengine::JeEngine>();
  if (!engine->Init()) return 0;
  delete gEngine;
  gEngine = engine.release();
  return 1;
}

WMENGINE_EXPORT void TransEnd() {
  delete gEngine;
  gEngine = nullptr;
}

WMENGINE_EXPORT std::int16_t TransJE(char* input, char* output) { return Translate(input, output, false); }

WMENGINE_EXPORT std::int16_t TransWordJE(char* input, char* output) { return Translate(input, output, true); }

WMENGINE_EXPORT void TransInterrupt() {
  if (gEngine) gEngine->Interrupt();
}

WMENGINE_EXPORT std::int16_t OtherWord(std::int16_t englishPos, std::int16_t* start, std::int16_t* end,
                                       char* buffer) {
  if (buffer) buffer[0] = '\0';
  if (!gEngine || !start || !end || !buffer) return 0;
  int s = 0, e = 0;
  std::string alternatives;
  bool any = gEngine->OtherWord(englishPos, &s, &e, &alternatives);
  *start = static_cast<std::int16_t>(s);
  *end = static_cast<std::int16_t>(e);
  Put(buffer, wmengine::kAlternativesBuffer, alternatives);
  return any ? 1 : 0;
}

WMENGINE_EXPORT void SetOtherWord(std::int16_t oldLength, std::int16_t newLength) {
  if (gEngine) gEngine->SetOtherWord(oldLength, newLength);
}

// The links are computed from the last result when asked; nothing to prepare.
WMENGINE_EXPORT void JxE() {}

WMENGINE_EXPORT std::int16_t PlaceJfromE(std::int16_t englishPos, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!gEngine) return 0;
  std::string links = gEngine->LinksFromEnglish(englishPos);
  Put(buffer, wmengine::kLinkBuffer, links);
  return links.empty() ? 0 : 1;
}

WMENGINE_EXPORT std::int16_t PlaceEfromJ(std::int16_t japaneseIndex, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!gEngine) return 0;
  std::string links = gEngine->LinksFromJapanese(japaneseIndex);
  Put(buffer, wmengine::kLinkBuffer, links);
  return links.empty() ? 0 : 1;
}

WMENGINE_EXPORT wmengine::Settings* TransSet2(const wmengine::Settings* settings) {
  if (!gEngine) return nullptr;
  if (settings && !gEngine->SetSettings(*settings)) return nullptr;
  return gEngine->CurrentSettings();
}

// The editors of the user words, fixed phrases and technical dictionaries are programs of the
// suite of their own (the dictionary tools); the library has no window to show.
WMENGINE_EXPORT void UserDic() {}
WMENGINE_EXPORT void TeikeiDic() {}
WMENGINE_EXPORT void SenmonDic() {}

WMENGINE_EXPORT std::int16_t SenmonDic2(std::int16_t n, const char* path) {
  if (!gEngine) return -1;
  return static_cast<std::int16_t>(gEngine->SetTechnicalDictionary(n, path));
}

WMENGINE_EXPORT void Dic_Disp(const char* word, std::int16_t flag) {
  if (!gEngine || !word) return;
  gEngine->LookUp(std::string_view(word, strnlen(word, wmengine::kOutputBuffer)), flag);
}
