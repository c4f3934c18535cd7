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

/// The three they-translation flags (initially all set): codes 41 Any (all three), 42 Human
/// (the first), 43 NonHuman (the second), 44 Combined (the third); other codes change nothing.
void SetTheyTranslation(int code);
bool TheyTranslationFlag(int index);

}  // namespace ej
