// Process-wide settings the tree rules consult, set when a job applies its settings.
#pragma once

#include <cstdint>

namespace ej {

/// TranslationOfYou: 0 Include, 1 Remove (initially 0).
void SetTranslationOfYou(std::int32_t value);
std::int32_t TranslationOfYou();

/// ShowGLOMs (initially 1).
void SetShowGLOMs(std::uint8_t value);
std::uint8_t ShowGLOMs();

// The they-translation switches are kept once, where the readings' class test reads them
// (SetTheyTranslation, engine/lookup/sentence/reading_filters.h).

}  // namespace ej
