// The entry points of the J-to-E engine library `wmengine` as tzcore binds them by name: plain C
// functions of Shift-JIS NUL-terminated texts, 16-bit results, and the buffer sizes both sides
// keep. tzcore includes this for the function types only; it never links the library.
#pragma once

#include <cstdint>

namespace wmengine {

inline constexpr int kInputLimit = 240;          // bytes of Japanese a translation takes
inline constexpr int kOutputBuffer = 512;        // the English result, its NUL included
inline constexpr int kAlternativesBuffer = 512;  // alternatives separated by 0x01
inline constexpr int kLinkBuffer = 64;           // groups of four numbers, ended below 0x20

// The settings record of TransSet2: six signed bytes and a 16-bit time, 8 bytes, no padding.
struct Settings {
  std::int8_t syugo = 0;
  std::int8_t kansi = 0;
  std::int8_t ukemi = 0;
  std::int8_t ujFlag = 0;
  std::int8_t ujActive = 1;
  std::int8_t tkFlag = 0;
  std::int16_t transTime = 111;  // seconds one sentence may take (the classic TRANS_TIME)
};
static_assert(sizeof(Settings) == 8);

// The translation codes of TransJE and TransWordJE.
enum Code : std::int16_t {
  kFatal = 0,
  kDone = 1,
  kInterrupted = 2,
  kUntranslatable = 3,
  kResultTooLong = 4,
  kTimeLimit = 5,
  kInputTooLong = 6,
  kUnknownWords = 7,
};

}  // namespace wmengine

extern "C" {
using TransInitFn = std::int16_t (*)();
using TransEndFn = void (*)();
using TransJEFn = std::int16_t (*)(char* input, char* output);
using TransWordJEFn = std::int16_t (*)(char* input, char* output);
using TransInterruptFn = void (*)();
using OtherWordFn = std::int16_t (*)(std::int16_t englishPos, std::int16_t* start, std::int16_t* end,
                                     char* buffer);
using SetOtherWordFn = void (*)(std::int16_t oldLength, std::int16_t newLength);
using JxEFn = void (*)();
using PlaceJfromEFn = std::int16_t (*)(std::int16_t englishPos, char* buffer);
using PlaceEfromJFn = std::int16_t (*)(std::int16_t japaneseIndex, char* buffer);
using TransSet2Fn = wmengine::Settings* (*)(const wmengine::Settings* settings);
using UserDicFn = void (*)();
using TeikeiDicFn = void (*)();
using SenmonDicFn = void (*)();
using SenmonDic2Fn = std::int16_t (*)(std::int16_t n, const char* path);
using DicDispFn = void (*)(const char* word, std::int16_t flag);
}
