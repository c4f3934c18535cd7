// The list of the files last read or saved, newest first, as the File menu offers them: kept in
// the program's profile (section "Recent File List", values "File1".."FileN") so it survives a
// restart. A path is stored as its bytes; the list never holds a path twice.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace platform::ui {
class Profile;
}

namespace editor {

inline constexpr int ID_FILE_MRU_FILE1 = 57616;

class CRecentFileList {
 public:
  explicit CRecentFileList(int size) : size_(size) {}

  int Size() const { return size_; }
  const std::vector<std::string>& Files() const { return files_; }

  // Reads the list, skipping empty and repeated values.
  void ReadList(const platform::ui::Profile& profile);
  // Writes the list and deletes the values of places it no longer fills.
  void WriteList(platform::ui::Profile& profile) const;
  // Puts `path` first (moving it up when it is already there); the oldest one falls off.
  void Add(const std::string& path);
  void Remove(int index);

  // The File menu's text of the item at `index`: "&1 name" (the folder shortened in the middle
  // when the path is long).
  QString MenuText(int index) const;

 private:
  int size_;
  std::vector<std::string> files_;
};

}  // namespace editor
