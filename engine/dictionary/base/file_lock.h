// Reader-and-writer locks over shared dictionary files, between processes and between handles.
//
// A SimpleFileLock_ guards one open file with ten one-byte locks at the very end of the 32-bit
// offset range (0xFFFFFFF6 .. 0xFFFFFFFF, slot 0 to 9), so the locked bytes never overlap data.
// A reader holds one free slot; a writer holds all ten. So up to ten readers, in any processes or
// through separate handles of one process, may hold a file at once, and a writer excludes every
// other reader and writer. Nothing waits: a lock that cannot be had at once raises
// LockAttemptFailed and the caller decides.
//
// Uses are counted per object, so nested operations take the operating-system lock once. The
// class knows nothing of the file's content; a file class derives from it and refreshes or
// flushes its caches in the four hooks. Within a process, one thread at a time may use an object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "platform/files/byte_range_lock.h"

namespace ej {

class SimpleFileLock_;

/// A lock that could not be had at once.
class LockAttemptFailed : public std::exception {
 public:
  explicit LockAttemptFailed(SimpleFileLock_* lock) noexcept : lock_(lock) {}
  SimpleFileLock_* Lock() const noexcept { return lock_; }
  const char* what() const noexcept override { return "the dictionary file is locked by another user"; }

 private:
  SimpleFileLock_* lock_;
};

/// File offsets of the ten reader slots.
inline constexpr std::array<std::uint64_t, 10> kReaderSlotOffsets = {
    0xFFFFFFF6u, 0xFFFFFFF7u, 0xFFFFFFF8u, 0xFFFFFFF9u, 0xFFFFFFFAu,
    0xFFFFFFFBu, 0xFFFFFFFCu, 0xFFFFFFFDu, 0xFFFFFFFEu, 0xFFFFFFFFu};

class SimpleFileLock_ {
 public:
  SimpleFileLock_() = default;
  virtual ~SimpleFileLock_() = default;
  SimpleFileLock_(const SimpleFileLock_&) = delete;
  SimpleFileLock_& operator=(const SimpleFileLock_&) = delete;

  /// One more read use; the first takes a reader slot (AcquireReadLock). On failure the use is
  /// taken back and the exception passes on.
  void AddReadLock();
  /// One more write use; the first takes the other nine slots (AcquireWriteLock). The object
  /// must hold a read use (std::logic_error otherwise). On failure the count is unchanged.
  void AddWriteLock();
  /// One read use less; the last gives up the slot (ReleaseReadLock). Ignored at 0.
  void DropReadLock();
  /// One write use less; the last gives up the nine slots (ReleaseWriteLock). Ignored at 0.
  void DropWriteLock();

  /// The operating-system steps behind the counted operations.
  void AcquireReadLock();
  void AcquireWriteLock();
  /// Calls BeforeReadUnlock, then unlocks the slot; the slot is unlocked even when the hook
  /// raises (the exception then passes on), so a failed flush never strands a lock.
  void ReleaseReadLock();
  void ReleaseWriteLock();

  std::int32_t ReadUseCount() const noexcept { return read_uses_; }
  std::int32_t WriteUseCount() const noexcept { return write_uses_; }
  /// The reader slot held (0..9), or -1 while unlocked.
  int Slot() const noexcept { return read_uses_ > 0 ? slot_ : -1; }

 protected:
  /// Sets the open file whose bytes are locked (the descriptor stays the caller's). Locks held
  /// through a previous file are given up.
  void AttachLockFile(int fd);
  void DetachLockFile();

  virtual void AfterReadLock() = 0;
  virtual void AfterWriteLock() = 0;
  virtual void BeforeReadUnlock() = 0;
  virtual void BeforeWriteUnlock() = 0;

 private:
  void UnlockOthers();

  std::int32_t read_uses_ = 0;
  std::int32_t write_uses_ = 0;
  platform::files::RangeLocker file_;
  int slot_ = 0;
};

enum class LockKind { kRead, kWrite };

/// A guard over a list of locks (null entries skipped). A read guard takes AddReadLock on every
/// lock in list order; when one raises, the ones taken are dropped from the last back to the
/// first and the exception passes on. A write guard does the same with AddWriteLock. The end of
/// the guard (or ReleaseAll / ReleaseAllWrite) drops every lock in list order.
class FileLockSet {
 public:
  explicit FileLockSet(SimpleFileLock_* lock, LockKind kind = LockKind::kRead);
  /// `locks` is the caller's array; it must outlive the guard.
  FileLockSet(SimpleFileLock_* const* locks, std::size_t length, LockKind kind = LockKind::kRead);
  ~FileLockSet();
  FileLockSet(const FileLockSet&) = delete;
  FileLockSet& operator=(const FileLockSet&) = delete;

  /// Ends a read guard early (DropReadLock on every lock); the guard's end then does nothing.
  void ReleaseAll();
  /// Ends a write guard early (DropWriteLock on every lock).
  void ReleaseAllWrite();

  std::size_t Length() const noexcept { return length_; }

 private:
  void Take();
  void DropAll(void (SimpleFileLock_::*drop)());

  SimpleFileLock_* inline_lock_;
  SimpleFileLock_* const* list_;
  std::size_t length_;
  LockKind kind_;
  bool held_ = false;
};

}  // namespace ej
