#include "engine/transfer/rules/rule_settings.h"

#include <atomic>

namespace ej {

namespace {
std::atomic<std::int32_t> translationOfYou{0};
std::atomic<std::uint8_t> showGloms{1};
std::atomic<std::uint8_t> theyFlags{0x07};
}  // namespace

void SetTranslationOfYou(std::int32_t value) { translationOfYou = value; }
std::int32_t TranslationOfYou() { return translationOfYou; }
void SetShowGLOMs(std::uint8_t value) { showGloms = value; }
std::uint8_t ShowGLOMs() { return showGloms; }

void SetTheyTranslation(int code) {
  switch (code) {
    case 41:
      theyFlags = 0x07;
      break;
    case 42:
      theyFlags = 0x01;
      break;
    case 43:
      theyFlags = 0x02;
      break;
    case 44:
      theyFlags = 0x04;
      break;
    default:
      break;
  }
}

bool TheyTranslationFlag(int index) { return index >= 0 && index < 3 && (theyFlags >> index) & 1; }

}  // namespace ej
