/*
 * Counts nested uses of a file lock and touches the lock bytes only when a count leaves or returns
 * to zero; FileLockSet applies this to a list of locks for the life of a guard. A write lock
 * builds on a read lock: the object keeps its own slot and adds the others, so a read use must
 * come first. Hooks run while the bytes are held, after locking and before unlocking.
 */
#include "engine/dictionary/base/file_lock.h"

#include <stdexcept>

namespace ej {

void SimpleFileLock_::AttachLockFile(int fd) {
  file_ = platform::files::RangeLocker(fd);
  // The counts restart without the release functions, so neither unlock hook runs here.
  read_uses_ = write_uses_ = 0;
}

void SimpleFileLock_::DetachLockFile() {
  file_.Reset();
  read_uses_ = write_uses_ = 0;
}

void SimpleFileLock_::AddReadLock() {
  // The count rises before the acquire, so AfterReadLock already sees one use, and a nested
  // AddReadLock inside it only counts.
  if (read_uses_++ == 0) {
    try {
      AcquireReadLock();
    } catch (...) {
      --read_uses_;
      throw;
    }
  }
}

void SimpleFileLock_::AddWriteLock() {
  if (read_uses_ == 0) throw std::logic_error("a write lock needs a read lock on the same file");
  // Unlike the read count, this one rises only after success: AfterWriteLock still sees
  // WriteUseCount() 0, and a failure leaves nothing to undo.
  if (write_uses_ == 0) AcquireWriteLock();
  ++write_uses_;
}

void SimpleFileLock_::DropReadLock() {
  if (read_uses_ == 0) return;
  // The count is already 0 when BeforeReadUnlock runs, so Slot() gives -1 there although the byte
  // is still locked.
  if (--read_uses_ == 0) ReleaseReadLock();
}

void SimpleFileLock_::DropWriteLock() {
  if (write_uses_ == 0) return;
  if (--write_uses_ == 0) ReleaseWriteLock();
}

void SimpleFileLock_::AcquireReadLock() {
  for (int slot = 0; slot < static_cast<int>(kReaderSlotOffsets.size()); ++slot) {
    if (!file_.TryLock(kReaderSlotOffsets[slot], 1)) continue;
    slot_ = slot;
    try {
      AfterReadLock();
    } catch (...) {
      file_.Unlock(kReaderSlotOffsets[slot], 1);
      throw;
    }
    return;
  }
  throw LockAttemptFailed(this);
}

void SimpleFileLock_::UnlockOthers() {
  for (int slot = 0; slot < static_cast<int>(kReaderSlotOffsets.size()); ++slot)
    if (slot != slot_) file_.Unlock(kReaderSlotOffsets[slot], 1);
}

void SimpleFileLock_::AcquireWriteLock() {
  for (int slot = 0; slot < static_cast<int>(kReaderSlotOffsets.size()); ++slot) {
    if (slot == slot_) continue;
    // Holding slot 0 while another reader has slot 3, this locks 1 and 2, fails at 3, and gives
    // back all but slot 0, so the read lock survives. Two readers that both try to write refuse
    // each other, as each holds a slot the other needs.
    if (!file_.TryLock(kReaderSlotOffsets[slot], 1)) {
      UnlockOthers();
      throw LockAttemptFailed(this);
    }
  }
  try {
    AfterWriteLock();
  } catch (...) {
    UnlockOthers();
    throw;
  }
}

void SimpleFileLock_::ReleaseReadLock() {
  // The destructor unlocks on normal return and on an exception alike, and only after the hook,
  // whose work is thus still covered by the lock.
  struct Unlock {
    SimpleFileLock_* self;
    ~Unlock() { self->file_.Unlock(kReaderSlotOffsets[self->slot_], 1); }
  } unlock{this};
  BeforeReadUnlock();
}

void SimpleFileLock_::ReleaseWriteLock() {
  struct Unlock {
    SimpleFileLock_* self;
    ~Unlock() { self->UnlockOthers(); }
  } unlock{this};
  BeforeWriteUnlock();
}

// list_ points at a member of this same object, so a copied guard would refer to the original's
// storage; this is why copying is deleted.
FileLockSet::FileLockSet(SimpleFileLock_* lock, LockKind kind)
    : inline_lock_(lock), list_(&inline_lock_), length_(lock ? 1 : 0), kind_(kind) {
  Take();
}

FileLockSet::FileLockSet(SimpleFileLock_* const* locks, std::size_t length, LockKind kind)
    : inline_lock_(nullptr), list_(locks), length_(locks ? length : 0), kind_(kind) {
  Take();
}

void FileLockSet::Take() {
  std::size_t taken = 0;
  try {
    for (; taken < length_; ++taken) {
      SimpleFileLock_* lock = list_[taken];
      if (!lock) continue;
      if (kind_ == LockKind::kRead) {
        lock->AddReadLock();
      } else {
        lock->AddWriteLock();
      }
    }
  } catch (...) {
    // Give back what was taken, last first. A write guard must do this too: otherwise a
    // refused second lock would leave the first file write-locked with no guard to end it.
    while (taken-- > 0) {
      // If entry 2 raised, taken is 2 and the loop drops entries 1 and 0, not the one that failed.
      SimpleFileLock_* lock = list_[taken];
      if (!lock) continue;
      if (kind_ == LockKind::kRead) {
        lock->DropReadLock();
      } else {
        lock->DropWriteLock();
      }
    }
    throw;
  }
  held_ = true;
}

FileLockSet::~FileLockSet() {
  if (!held_) return;
  try {
    if (kind_ == LockKind::kRead) {
      ReleaseAll();
    } else {
      ReleaseAllWrite();
    }
  } catch (...) {
    // A hook failed while the guard ended; the lock bytes are given up regardless and a
    // destructor must not throw. Callers that need the failure call ReleaseAll themselves.
  }
}

void FileLockSet::ReleaseAll() { DropAll(&SimpleFileLock_::DropReadLock); }

void FileLockSet::ReleaseAllWrite() { DropAll(&SimpleFileLock_::DropWriteLock); }

void FileLockSet::DropAll(void (SimpleFileLock_::*drop)()) {
  if (!held_) return;
  // Cleared before dropping, so a rethrown hook failure cannot make the destructor drop the same
  // uses again.
  held_ = false;
  // Every lock is dropped even when one's hook fails; the first failure is reported after.
  std::exception_ptr first_failure;
  for (std::size_t i = 0; i < length_; ++i) {
    if (!list_[i]) continue;
    try {
      (list_[i]->*drop)();
    } catch (...) {
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

}  // namespace ej
