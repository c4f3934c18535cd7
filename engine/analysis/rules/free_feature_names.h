// Free features: feature values that are words (the preposition a phrase is headed by), kept
// as numbers. The 90 built-in names are numbered 1 to 90 ("<<FreeFeaturesBadValue>>" is 0); a
// grammar declares further names, registered when it is installed; a name met first at run time
// takes the next number and keeps it for the process. Used inside the translation core only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ej {

inline constexpr std::uint16_t kBuiltInFreeFeatureCount = 90;

/// The number of a free-feature name, adding the name when it is new.
std::uint16_t FreeFeatureIndex(std::string_view name);

/// The name of a number below FreeFeatureCount(); the empty text for any other number.
const std::string& FreeFeatureName(std::uint16_t number);

std::uint16_t FreeFeatureCount();

}  // namespace ej
