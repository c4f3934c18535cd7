// Sentence status codes of the analysis, beside those of the lookup (0, 56, 57, 131, 132).
#pragma once

#include <cstdint>

namespace ej {

/// No best tree, or the best tree scores below 0.5.
inline constexpr std::uint16_t kStatusNoResult = 61;
/// The best tree is the ranking's fallback, or the sentence went through the quick path.
inline constexpr std::uint16_t kStatusPartialResult = 62;
inline constexpr std::uint16_t kStatusUserCancelled = 81;
inline constexpr std::uint16_t kStatusSystemCancelled = 82;
/// Answered by a progress callback that asks for the quick path.
inline constexpr std::uint16_t kStatusQuickTransCancel = 83;

}  // namespace ej
