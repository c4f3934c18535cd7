// The statuses of a J-to-E translation and their messages, and how an engine code becomes one.
#pragma once

#include <cstdint>
#include <string>

namespace tzcore {

inline constexpr std::int16_t kStatusBusy = -5;
inline constexpr std::int16_t kStatusTooLong = -4;
inline constexpr std::int16_t kStatusResultTooLong = -3;
inline constexpr std::int16_t kStatusUntranslatable = -2;
inline constexpr std::int16_t kStatusInterrupted = -1;
inline constexpr std::int16_t kStatusFatal = 0;
inline constexpr std::int16_t kStatusDone = 1;
inline constexpr std::int16_t kStatusTimeLimit = 2;
inline constexpr std::int16_t kStatusUnknownWords = 3;

// The status of an engine code (0..7; a negative code, a missing entry point included, is fatal;
// codes above 7 are fatal too, as an engine that answers them is not one the server knows).
std::int16_t StatusOfCode(int code);
// The message of a status, in UTF-8 ("???" for a status outside the table).
std::string MessageOfStatus(int status);

}  // namespace tzcore
