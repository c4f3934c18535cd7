// Process-wide settings of lexical transfer, set when a job applies its settings and read while
// its sentences are translated (under TranslationCoreLock).
#pragma once

#include <cstdint>

namespace ej {

/// ShowArts: whether articles are translated; also decides which node of a span kept in English
/// carries its words. Initially 0.
std::uint8_t ShowArtsSetting();
void SetShowArtsSetting(std::uint8_t value);

}  // namespace ej
