// The old dictionary library's table of open files: ten slots, each an open index with the path
// it was opened by; the exporter opens a file, finds it again by its path, walks it and closes
// every file.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "migrate/old_dict/old_user_dict_index.h"

namespace olddict {

struct OldUserDictFile {
  std::unique_ptr<OldUserDictIndex> index;
  std::string path;
};

class OldUserDictTable {
 public:
  static constexpr int kSlots = 10;

  OldUserDictTable() = default;
  /// Closes every file that is still open (see CloseAll), without raising.
  ~OldUserDictTable();
  OldUserDictTable(const OldUserDictTable&) = delete;
  OldUserDictTable& operator=(const OldUserDictTable&) = delete;

  /// Opens `nativePath` in the first free slot: mode "r" for reading, "a" for appending, "rw" or
  /// "w" for reading and writing; the scramble key comes from the current user's setting. The
  /// slot number, or -1 (with the reason when `failure` is given) for an unknown mode, a full
  /// table, a file that cannot be opened, a short header or a scrambled file without the key.
  int Open(const std::string& nativePath, const char* mode, OpenFailure* failure = nullptr);
  /// The open file of exactly that path, positioned before its first headword; null when none.
  OldUserDictFile* FindDictionary(const std::string& nativePath);
  /// Closes every open file: changed nodes and the header of writable files are written first.
  /// Raises OldDictError when a write fails (the slots are freed all the same).
  void CloseAll();

 private:
  std::array<OldUserDictFile, kSlots> slots_;
};

}  // namespace olddict
