/*
 * Hands out window handles from a table of 4096 slots, mapped from a session file or, failing
 * that, kept in this process's memory. A handle holds the slot in its low 12 bits and the slot's
 * generation above them, so an old handle stops matching once its slot is claimed again. Claim,
 * Release and Lookup reach the table under Locked, which pairs the in-process mutex with the file
 * lock. ReadDirectorySlot takes no lock itself, so whoever reads a shared image through it must
 * already hold one.
 */
#include "platform/win/window_directory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/session_file_lock.h"
#include "platform/win/unaligned_words.h"

namespace platform::win::ipc {

namespace {

constexpr char kMagic[8] = {'Q', 'W', 'I', 'N', 'D', 'I', 'R', '1'};
constexpr size_t kNextSlotOffset = 12;

void InitialiseImage(uint8_t* image) {
  std::memset(image, 0, kDirectoryFileSize);
  std::memcpy(image, kMagic, sizeof kMagic);
  Store32(image + 8, kWindowSlots);
  Store32(image + kNextSlotOffset, 1);
}

bool ImageLooksRight(const uint8_t* image) {
  return std::memcmp(image, kMagic, sizeof kMagic) == 0 && Load32(image + 8) == kWindowSlots;
}

class Directory final : public WindowDirectory {
 public:
  Directory() {
    std::string dir, error;
    if (SessionDirectory(&dir, &error)) OpenShared(dir + "/windows.shm");
    // image_ is still null if there was no session folder, the open failed or the map failed, so
    // this one test covers all three.
    if (!image_) {
      local_.resize(kDirectoryFileSize);
      image_ = local_.data();
      InitialiseImage(image_);
    }
  }

  // Searches round from the stored hint and tries each of the 4095 usable slots at most once. Slot
  // 0 is skipped, so a valid handle is never 0.
  uint32_t Claim(ThreadId thread) override {
    Locked l(*this);
    const ProcessKey self = SelfKey();
    uint32_t start = Load32(image_ + kNextSlotOffset);
    // The hint comes from the file; a value outside 1 to 4095 restarts at 1 instead of indexing
    // past the table.
    if (start == 0 || start >= kWindowSlots) start = 1;
    uint32_t slot = start;
    for (uint32_t tries = 0; tries < kWindowSlots - 1; ++tries) {
      DirectorySlot s = ReadDirectorySlot(image_, kDirectoryFileSize, slot);
      // A window of a process that has gone is free: nobody can destroy it any more.
      if (!s.live || (s.owner.process != self && !IsAlive(s.owner.process))) {
        uint8_t* p = SlotAt(slot);
        uint32_t generation = Load32(p + 4);
        // Generations run from 1 to 524287, then start at 1 again. Slot 5 with old generation 2
        // gets 3, and its handle is 3 << 12 | 5 = 12293.
        generation = generation == 0 || generation >= kMaxWindowGeneration ? 1 : generation + 1;
        // The owner first and "live" last: a writer that dies midway leaves a free slot.
        Store32(p, 0);
        Store32(p + 4, generation);
        Store32(p + 8, self.pid);
        Store32(p + 12, thread);
        Store64(p + 16, self.start);
        Store64(p + 24, 0);
        Store32(p, 1);
        Store32(image_ + kNextSlotOffset, slot + 1 == kWindowSlots ? 1 : slot + 1);
        return generation << kWindowSlotBits | slot;
      }
      slot = slot + 1 == kWindowSlots ? 1 : slot + 1;
    }
    return 0;
  }

  // A handle with an old generation or another process's slot is ignored. Only the live word is
  // cleared, so the next Claim can count on from the generation.
  void Release(uint32_t handle) override {
    uint32_t slot, generation;
    if (!SplitWindowHandle(handle, &slot, &generation)) return;
    Locked l(*this);
    DirectorySlot s = ReadDirectorySlot(image_, kDirectoryFileSize, slot);
    if (s.live && s.generation == generation && s.owner.process == SelfKey()) Store32(SlotAt(slot), 0);
  }

  bool Lookup(uint32_t handle, WindowOwner* owner, bool checkOwner) override {
    uint32_t slot, generation;
    if (!SplitWindowHandle(handle, &slot, &generation)) return false;
    DirectorySlot s;
    {
      // Only the copy needs the lock; the liveness check works on that copy after the lock is
      // dropped.
      Locked l(*this);
      s = ReadDirectorySlot(image_, kDirectoryFileSize, slot);
    }
    if (!s.live || s.generation != generation) return false;
    if (checkOwner && s.owner.process != SelfKey() && !IsAlive(s.owner.process)) return false;
    *owner = s.owner;
    return true;
  }

  bool Shared() const override { return file_.Shared(); }

 private:
  // The in-process mutex and, when shared, a lock on the file's first byte that the kernel
  // drops if its holder dies.
  class Locked {
   public:
    // The mutex is taken before the file lock and, since l_ is destroyed after the destructor's
    // body, released after it. One thread's unlock therefore can't drop the file lock while
    // another thread of this process is relying on it.
    explicit Locked(Directory& d) : d_(d), l_(d.m_) { d_.LockFile(F_WRLCK); }
    ~Locked() { d_.LockFile(F_UNLCK); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    Directory& d_;
    std::lock_guard<std::mutex> l_;
  };

  uint8_t* SlotAt(uint32_t slot) { return image_ + kDirectoryHeaderSize + size_t{slot} * kDirectorySlotSize; }

  void LockFile(short type) { file_.Lock(type); }

  void OpenShared(const std::string& path) {
    const int fd = file_.Open(path);
    if (fd < 0) return;
    struct stat st {};
    {
      // Size check, resize and initialisation share one lock, so a second process starting now
      // can't wipe a table already in use.
      LockFile(F_WRLCK);
      bool fresh = fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(kDirectoryFileSize);
      // Cutting to 0 first discards the old contents; the regrown file reads as zeros.
      if (fresh && (ftruncate(fd, 0) != 0 || ftruncate(fd, kDirectoryFileSize) != 0)) {
        LockFile(F_UNLCK);
        file_.Abandon();
        return;
      }
      void* map = mmap(nullptr, kDirectoryFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (map == MAP_FAILED) {
        LockFile(F_UNLCK);
        file_.Abandon();
        return;
      }
      image_ = static_cast<uint8_t*>(map);
      // A file of another layout, or a damaged one, starts again empty.
      if (fresh || !ImageLooksRight(image_)) InitialiseImage(image_);
      LockFile(F_UNLCK);
    }
  }

  std::mutex m_;
  uint8_t* image_ = nullptr;
  std::vector<uint8_t> local_;
  SessionFileLock file_;
};

}  // namespace

// Both outputs are written even when the answer is false. 0x80000001 gives slot 1 and generation
// 524288, one above the limit, and is refused.
bool SplitWindowHandle(uint32_t handle, uint32_t* slot, uint32_t* generation) {
  *slot = handle & (kWindowSlots - 1);
  *generation = handle >> kWindowSlotBits;
  return *slot != 0 && *generation != 0 && *generation <= kMaxWindowGeneration;
}

DirectorySlot ReadDirectorySlot(const uint8_t* image, size_t size, uint32_t slot) {
  DirectorySlot s;
  if (slot == 0 || slot >= kWindowSlots) return s;
  size_t at = kDirectoryHeaderSize + size_t{slot} * kDirectorySlotSize;
  // Slot 4095 starts at 64 + 4095 * 32 = 131104 and ends at 131136, exactly the full file size.
  if (size < at + kDirectorySlotSize) return s;
  const uint8_t* p = image + at;
  uint32_t live = Load32(p);
  s.generation = Load32(p + 4);
  s.owner.process.pid = Load32(p + 8);
  s.owner.thread = Load32(p + 12);
  s.owner.process.start = Load64(p + 16);
  bool valid = live == 1 && s.generation != 0 && s.generation <= kMaxWindowGeneration &&
               s.owner.process.pid != 0 && s.owner.process.start != 0 && s.owner.thread != 0;
  s.live = valid;
  if (!valid && (s.generation == 0 || s.generation > kMaxWindowGeneration)) s.generation = 0;
  return s;
}

WindowDirectory& WindowDirectory::instance() {
  static auto* d = new Directory;  // lives until exit; threads may outlive static destruction
  return *d;
}

}  // namespace platform::win::ipc
