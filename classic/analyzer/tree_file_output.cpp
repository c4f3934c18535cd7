#include "classic/analyzer/tree_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace classic {

TreeFileOutput::~TreeFileOutput() { Close(); }

void TreeFileOutput::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
  size_ = kUnknown;
}

bool TreeFileOutput::Write(const std::string& path, std::string_view tree) {
  // The descriptor serves while it still names a file of the folder: one removed meanwhile
  // (its link count 0) is made again, so that the reader never misses a tree.
  if (fd_ >= 0) {
    struct stat st {};
    if (path != path_ || ::fstat(fd_, &st) != 0 || st.st_nlink == 0) Close();
  }
  if (fd_ < 0) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    path_ = path;
  }
  bool written = true;
  for (std::size_t at = 0; written && at < tree.size();) {
    const ssize_t n = ::pwrite(fd_, tree.data() + at, tree.size() - at, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) at += static_cast<std::size_t>(n);
  }
  // The old tree is cut to the new one's length after the write rather than emptied before
  // it, which some file systems answer with a write to the disk; a longer tree needs no cut.
  if (written && (size_ == kUnknown || tree.size() < size_))
    written = ::ftruncate(fd_, static_cast<off_t>(tree.size())) == 0;
  if (!written) {
    Close();
    return false;
  }
  size_ = tree.size();
  return true;
}

}  // namespace classic
