#include "platform/win/session_file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::win::ipc {

int SessionFileLock::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  // Only a plain file of this user that nobody else may write is trusted.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    ::close(fd);
    return -1;
  }
  path_ = path;
  fd_ = fd;
  pid_ = getpid();
  shared_ = true;
  return fd;
}

void SessionFileLock::Lock(short type) {
  if (!shared_) return;
  // A forked child shares its parent's open file, and so its lock: it takes one of its own.
  if (pid_ != getpid()) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    pid_ = getpid();
  }
  if (fd_ < 0) return;
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  while (fcntl(fd_, F_OFD_SETLKW, &fl) != 0 && errno == EINTR) {
  }
}

void SessionFileLock::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  shared_ = false;
}

}  // namespace platform::win::ipc
