// Status numbers and structure errors of the user dictionary (format 3.5, ".VLZu").
//
// The user dictionary layers report conditions as bare 16-bit status numbers, returned or thrown
// as a UDStatus value; a caller catches `UDStatus` and turns the number into a message. Damage to
// the file's structure is raised as UserDictionaryFileCorrupt (or NotAUserDictionaryFile for a
// file that is not a user dictionary at all), members of the file error family.
#pragma once

#include <cstdint>

#include "engine/dictionary/base/file_exception.h"

namespace ej {

using UDStatus = std::uint16_t;

namespace ud_status {
inline constexpr UDStatus kOk = 0;
inline constexpr UDStatus kWrongVersion = 5;
/// The stored bitmap or key index is absent or fails its checks; never leaves the file object.
inline constexpr UDStatus kStoredStructureInvalid = 201;
inline constexpr UDStatus kShortOrInconsistent = 202;
/// A headword token of 80 bytes or more; for groups also a case frame that is too long.
inline constexpr UDStatus kTooLong = 203;
inline constexpr UDStatus kDuplicate = 204;
inline constexpr UDStatus kChangedDuringVisit = 205;
/// Empty headword; for groups empty or too long Japanese, a form too long, or no form.
inline constexpr UDStatus kEmpty = 206;
inline constexpr UDStatus kCaseFrameRefused = 301;
inline constexpr UDStatus kInvalidSjis = 306;
inline constexpr UDStatus kParticleRefused = 310;
inline constexpr UDStatus kFormNotAscii = 311;
}  // namespace ud_status

/// The name every user dictionary file error carries (the opener may put the path in its place
/// with FileException::SetFileName).
inline constexpr const char* kUserDictionaryErrorName = "hi mom";

/// A user dictionary whose units cannot be read as the structure says (error numbers 0).
class UserDictionaryFileCorrupt : public FileException {
 public:
  UserDictionaryFileCorrupt() : FileException(kUserDictionaryErrorName, 0) {}
};

/// A file that is not a user dictionary: shorter than 4 bytes or without the magic number.
class NotAUserDictionaryFile : public UserDictionaryFileCorrupt {
 public:
  NotAUserDictionaryFile() = default;
};

}  // namespace ej
