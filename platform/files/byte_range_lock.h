// Exclusive, non-blocking byte-range locks on an open file, as Linux open-file-description locks
// (F_OFD_SETLK).
//
// A lock belongs to one open file description: it excludes every other description, in this
// process or another, it is never taken over by a second open of the same file in the same
// process (unlike classic POSIX record locks), and it goes away only when its own description
// is closed. Offsets are 64-bit, so locks past the end of any data (0xFFFFFFF6 and up) work.
//
// Exclusive locks need a description open for writing. RangeLocker therefore locks through the
// descriptor it is given when that is writable, and otherwise through a writable description of
// the same file of its own (opened through /proc/self/fd). When no writable description can be
// had (no write permission, read-only file system), it falls back to shared locks on the
// given descriptor: these still exclude every exclusive holder, so a writer and such a reader
// never overlap, but two such readers may share one byte.
#pragma once

#include <cstdint>

namespace platform::files {

class RangeLocker {
 public:
  /// No file: every lock attempt fails with EBADF.
  RangeLocker() = default;
  /// Locks ranges of the file open at `fd`; `fd` stays owned by the caller and must stay open
  /// while this object is used. Never fails: see Exclusive().
  explicit RangeLocker(int fd);
  ~RangeLocker();
  RangeLocker(const RangeLocker&) = delete;
  RangeLocker& operator=(const RangeLocker&) = delete;
  RangeLocker(RangeLocker&& other) noexcept;
  RangeLocker& operator=(RangeLocker&& other) noexcept;

  /// Takes `length` bytes at `offset` at once or not at all: true when taken (or already held by
  /// this object), false with errno set (EAGAIN when another description holds a byte).
  bool TryLock(std::uint64_t offset, std::uint64_t length);
  /// Gives the range up; unlocking bytes that are not held does no harm.
  void Unlock(std::uint64_t offset, std::uint64_t length);

  bool HasFile() const noexcept { return lock_fd_ >= 0; }
  /// False when the locks are the shared fallback described above.
  bool Exclusive() const noexcept { return exclusive_; }
  /// Ends the attachment; every lock taken through this object goes away.
  void Reset();

 private:
  int lock_fd_ = -1;
  bool owns_fd_ = false;
  bool exclusive_ = true;
};

}  // namespace platform::files
