// The J-to-E settings as plain string values in two keys of the current user. tzsettings writes
// them and raises each key's "Update" flag; the J-to-E engine server reads the flag first, the
// values after it, and lowers the flag once it has applied them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/registry/registry_types.h"

namespace tzsettings {

namespace reg = platform::registry;

inline constexpr const char* kTranslationPreferenceKey =
    "Software\\Quorel\\tzcore\\CommonPreferences\\TranslationPreference";
inline constexpr const char* kDictionaryPreferenceKey =
    "Software\\Quorel\\tzcore\\CommonPreferences\\DictionaryPreference";

// The longest path a specialist dictionary value may hold (the engine's buffers take 260 bytes
// with the terminator).
inline constexpr size_t kMaxDictionaryPath = 259;

// Opens the key with `access`; 1 when it existed, 0 when it had to be made (the key is then
// open too). A key that can be neither opened nor made leaves *key null and returns 0.
int OpenTranslationPreferenceKey(reg::DWORD access, reg::HKEY* key);
int OpenDictionaryPreferenceKey(reg::DWORD access, reg::HKEY* key);

// Reads a REG_SZ value of at most `maxBytes` bytes (one terminating NUL dropped); nullopt for a
// missing value, another type or a longer one.
std::optional<std::string> ReadStringValue(reg::HKEY key, const char* name, size_t maxBytes);
// Writes a REG_SZ value without a terminating NUL; the registry status.
reg::LSTATUS WriteStringValue(reg::HKEY key, const char* name, const std::string& text);

struct TranslationPreference {
  int16_t syugo = 0;  // default subject: It, They, I, We, You, He, She
  int16_t kansi = 0;  // default article: a, the, none
  int16_t ukemi = 0;  // a sentence without a subject: 0 imperative, else passive
};

// All three 0 and false when the key had to be made; otherwise each value read when it can be
// and is not empty, and true.
bool ReadTranslationPreferences(TranslationPreference* out);
// The three values as "%d", then "Update" = "Y". False when any write failed.
bool WriteTranslationPreferences(const TranslationPreference& p);

// "Senmon1" for n == 1, otherwise "Senmon2". Nullopt when the key had to be made, the value
// cannot be read, or it holds at most one character (no dictionary).
std::optional<std::string> ReadSenmonDictionaryPath(int n);
// Writes the path ("N" when null: no dictionary), then "Update" = "Y". False when any write
// failed or the path is longer than kMaxDictionaryPath.
bool WriteSenmonDictionaryPath(int n, const std::string* path);

bool SetTranslationPreferenceUpdateFlag(bool updated);
bool SetDictionaryPreferenceUpdateFlag(bool updated);
bool IsTranslationPreferenceUpdated();
bool IsDictionaryPreferenceUpdated();

// A decimal number as the C library reads it ("3x" is 3, "abc" 0), kept in 16 bits.
int16_t ParseShortSetting(const std::string& text);

}  // namespace tzsettings
