// Dictionary kind codes and the ranges other modules classify dictionaries by.
#pragma once

#include <cstdint>

namespace ej {

using DictionaryKindCode = std::int16_t;

inline constexpr DictionaryKindCode kFirstSystemKindCode = 1;
inline constexpr DictionaryKindCode kLastSystemKindCode = 99;
inline constexpr DictionaryKindCode kFirstTechnicalKindCode = 100;
inline constexpr DictionaryKindCode kLastTechnicalKindCode = 997;
inline constexpr DictionaryKindCode kUserDictionaryKindCode = 10000;
inline constexpr DictionaryKindCode kFirstUserMadeKindCode = 10000;
inline constexpr DictionaryKindCode kLastUserMadeKindCode = 30000;
inline constexpr DictionaryKindCode kTemporaryKindCode = 30001;
// The current sentence's own two temporary dictionaries: A (the lookup's pseudo-readings of
// special words) and B.
inline constexpr DictionaryKindCode kSentenceDictionaryAKindCode = 30003;
inline constexpr DictionaryKindCode kSentenceDictionaryBKindCode = 30002;

constexpr bool IsSystemKindCode(int code) { return code >= 1 && code <= 99; }
constexpr bool IsTechnicalKindCode(int code) { return code >= 100 && code <= 997; }
constexpr bool IsUserMadeKindCode(int code) { return code >= 10000 && code <= 30000; }
constexpr bool IsTemporaryKindCode(int code) { return code >= 30001; }

}  // namespace ej
