#include "platform/files/byte_range_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace platform::files {
namespace {

bool SetLock(int fd, short type, std::uint64_t offset, std::uint64_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  fl.l_pid = 0;  // required for OFD locks
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

RangeLocker::RangeLocker(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags == -1) return;  // not an open descriptor: HasFile() stays false
  if ((flags & O_ACCMODE) != O_RDONLY) {
    lock_fd_ = fd;
    return;
  }
  char proc_path[64];
  std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", fd);
  int writable = open(proc_path, O_RDWR | O_CLOEXEC);
  if (writable >= 0) {
    lock_fd_ = writable;
    owns_fd_ = true;
    return;
  }
  lock_fd_ = fd;
  exclusive_ = false;
}

RangeLocker::~RangeLocker() { Reset(); }

RangeLocker::RangeLocker(RangeLocker&& other) noexcept
    : lock_fd_(std::exchange(other.lock_fd_, -1)),
      owns_fd_(std::exchange(other.owns_fd_, false)),
      exclusive_(std::exchange(other.exclusive_, true)) {}

RangeLocker& RangeLocker::operator=(RangeLocker&& other) noexcept {
  if (this != &other) {
    Reset();
    lock_fd_ = std::exchange(other.lock_fd_, -1);
    owns_fd_ = std::exchange(other.owns_fd_, false);
    exclusive_ = std::exchange(other.exclusive_, true);
  }
  return *this;
}

void RangeLocker::Reset() {
  if (lock_fd_ < 0) return;
  if (owns_fd_) {
    close(lock_fd_);
  } else {
    // The caller's description lives on; give up what this object took through it. The whole
    // range is released because every lock on that description was taken through us.
    SetLock(lock_fd_, F_UNLCK, 0, 0);
  }
  lock_fd_ = -1;
  owns_fd_ = false;
  exclusive_ = true;
}

bool RangeLocker::TryLock(std::uint64_t offset, std::uint64_t length) {
  if (lock_fd_ < 0) {
    errno = EBADF;
    return false;
  }
  if (SetLock(lock_fd_, exclusive_ ? F_WRLCK : F_RDLCK, offset, length)) return true;
  // fcntl reports a conflict as EAGAIN or EACCES; report one value.
  if (errno == EACCES) errno = EAGAIN;
  return false;
}

void RangeLocker::Unlock(std::uint64_t offset, std::uint64_t length) {
  if (lock_fd_ >= 0) SetLock(lock_fd_, F_UNLCK, offset, length);
}

}  // namespace platform::files
