// Paths at the boundary between the programs and the operating system.
//
// Inside the programs a path is code page 932 text like every other text, and the dictionary
// family builds it with "\" as the separator (stored settings and file names spell it so). The
// one conversion happens when a file is opened: NativePath decodes the text to UTF-8 (the file
// system's encoding here) and turns every "\" character into "/". "/" is accepted as well, so
// both spellings name the same file. The backslash is recognised as a character, after
// decoding, so a two-byte character whose trail byte is 0x5C (such as "表") is never split.
// Nothing else changes: a drive prefix such as "C:" stays part of the name.
//
// Paths that come from the operating system (the environment, a temporary folder, a dialog)
// enter the programs through PathFromNative.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

/// The operating system's form of a code page 932 path, or nullopt when the text holds a byte
/// sequence that is no character (such a name cannot be opened; callers report EILSEQ).
std::optional<std::string> NativePath(std::string_view cp932_path);

/// The programs' form of an operating-system path: UTF-8 decoded to code page 932 ("/" kept).
/// Characters without a code page 932 form become "?", so such a path may not round-trip.
std::string PathFromNative(std::string_view native_path);

}  // namespace platform::files
