// FilePath: the library's fixed path buffer of 512 characters and a terminating byte.
//
// Paths are built with "\" as the separator, as every stored setting and file name of the
// dictionary family spells them; the file layer (platform/files) turns them into the operating
// system's form when a file is opened.
#pragma once

#include <cstddef>
#include <string_view>

namespace ej {

class FilePath {
 public:
  static constexpr std::size_t kCapacity = 512;

  FilePath() { Clear(); }
  explicit FilePath(const char* text) { Assign(text); }

  void Clear();
  /// Copies the text, cut to 512 bytes; the rest of the buffer is zero-filled. The buffer is
  /// always terminated (a text of 513 bytes or more loses its tail rather than its terminator).
  void Assign(const char* text);
  /// The directory, then "\" unless it is empty or already ends with one, then the name; each
  /// addition cut so the result stays within 512 bytes.
  static FilePath Join(const char* directory, const char* name);

  const char* c_str() const noexcept { return buffer_; }
  std::size_t Length() const noexcept;
  std::string_view View() const noexcept { return {buffer_, Length()}; }
  bool Empty() const noexcept { return buffer_[0] == '\0'; }

 private:
  char buffer_[kCapacity + 1];
};

}  // namespace ej
