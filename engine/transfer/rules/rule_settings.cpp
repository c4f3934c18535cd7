/*
 * Holds two process-wide settings in atomics, so one thread may set a value while another reads
 * it; the two are independent.
 */
#include "engine/transfer/rules/rule_settings.h"

#include <atomic>

namespace ej {

namespace {
std::atomic<std::int32_t> translationOfYou{0};
std::atomic<std::uint8_t> showGloms{1};
}  // namespace

void SetTranslationOfYou(std::int32_t value) { translationOfYou = value; }
std::int32_t TranslationOfYou() { return translationOfYou; }
void SetShowGLOMs(std::uint8_t value) { showGloms = value; }
std::uint8_t ShowGLOMs() { return showGloms; }

}  // namespace ej
