// The files of the editor's automatic saves (its text pads): a pad's text as it stands, the
// code page 932 bytes without terminator or header.
//
// They live in the user's data folder, not beside the program (which the user may not be
// allowed to write), and a save never destroys the previous one: the text goes to a fresh file
// in the same folder, which takes the old file's place only once it is whole and on disk.
// Paths are the programs' form (code page 932, "\" or "/").
#pragma once

#include <string>
#include <string_view>

namespace editor {

enum class PadRead {
  kRead,     // the text is the file's
  kMissing,  // there is no such file (yet): the text is empty
  kDamaged,  // the file is there but could not be read: the text is empty
};

PadRead ReadPadFile(const std::string& path, std::string& text);

// False when the folder cannot be made or the new file cannot be written whole; the file that
// was there before is then left as it was.
bool WritePadFile(const std::string& path, std::string_view text);

// The user's data folder (where the suite keeps its per-user state), ending in "/".
std::string UserDataFolder();
// The base name of the running program's file ("vzdesk").
std::string ProgramBaseName();
// "<folder><base name>_<number, two digits>.txt"; `number` counts from 1.
std::string PadFileName(const std::string& folder, const std::string& baseName, int number);

}  // namespace editor
