/*
 * Keeps a path in a fixed buffer that is terminated after each change; text that does not fit is
 * cut without an error. Join appends in place and tracks the length itself.
 */
#include "engine/dictionary/base/file_path.h"

#include <cstring>

namespace ej {

void FilePath::Clear() { std::memset(buffer_, 0, sizeof buffer_); }

void FilePath::Assign(const char* text) {
  Clear();
  if (text) std::strncpy(buffer_, text, kCapacity);
  buffer_[kCapacity] = '\0';
}

std::size_t FilePath::Length() const noexcept { return std::strlen(buffer_); }

FilePath FilePath::Join(const char* directory, const char* name) {
  FilePath path(directory);
  std::size_t length = path.Length();
  auto append = [&](const char* text) {
    // After a 510-byte directory and its separator the length is 511, so only the name's first
    // byte fits.
    std::size_t room = kCapacity - length;
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > room) n = room;
    std::memcpy(path.buffer_ + length, text, n);
    length += n;
    path.buffer_[length] = '\0';
  };
  if (length > 0 && path.buffer_[length - 1] != '\\') append("\\");
  if (name) append(name);
  return path;
}

}  // namespace ej
