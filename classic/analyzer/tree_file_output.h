// The tree file as the analyzer hands it over: written in place in the run's private folder,
// sentence after sentence, through one descriptor kept open while the path stays the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace classic {

class TreeFileOutput {
 public:
  TreeFileOutput() = default;
  TreeFileOutput(const TreeFileOutput&) = delete;
  TreeFileOutput& operator=(const TreeFileOutput&) = delete;
  ~TreeFileOutput();

  // Makes the file at path hold exactly tree; false when it cannot be opened or written.
  bool Write(const std::string& path, std::string_view tree);

 private:
  void Close();

  int fd_ = -1;
  std::string path_;
  // The length the file has after the last write; kUnknown before the first.
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::size_t size_ = kUnknown;
};

}  // namespace classic
