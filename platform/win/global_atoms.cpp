// The atom table is a file in the session folder, mapped by every process of the user: one slot
// per atom (atom = 0xC000 + slot), found by the name's hash and linear probing; a slot that is
// given up becomes a tombstone, so that probing for the names after it goes on. A slot holds
// its total count, the shares of up to eight holder processes and a count of shares held by
// further processes, which nobody can take from a dead holder.
//
// Updates run under an in-process mutex and a lock on the file's first byte, which the kernel
// drops when its holder dies; a slot's payload is written before it is marked live, so a writer
// that dies midway leaves a free slot, never a half-written atom.
#include "platform/win/global_atoms.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/session_directory.h"
#include "platform/win/session_file_lock.h"
#include "platform/win/unaligned_words.h"

namespace platform::win {

namespace {

using ipc::ProcessKey;

constexpr char kMagic[8] = {'Q', 'A', 'T', 'O', 'M', 'S', '0', '1'};
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kHolders = 8;
// u32 state, u32 total, u32 untracked, u32 length, 8 x {u32 pid, u32 count, u64 start}, name.
constexpr std::size_t kHolderOffset = 16;
constexpr std::size_t kNameOffset = kHolderOffset + kHolders * 16;
constexpr std::size_t kSlotSize = kNameOffset + 256;
constexpr std::size_t kFileSize = kHeaderSize + kGlobalAtomSlots * kSlotSize;

constexpr std::uint32_t kEmpty = 0, kLive = 1, kTombstone = 2;

void InitialiseImage(std::uint8_t* image) {
  std::memset(image, 0, kFileSize);
  std::memcpy(image, kMagic, sizeof kMagic);
  Store32(image + 8, static_cast<std::uint32_t>(kGlobalAtomSlots));
}

bool ImageLooksRight(const std::uint8_t* image) {
  return std::memcmp(image, kMagic, sizeof kMagic) == 0 && Load32(image + 8) == kGlobalAtomSlots;
}

std::size_t HashOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h % kGlobalAtomSlots;
}

class AtomTable {
 public:
  static AtomTable& instance() {
    static auto* t = new AtomTable;  // lives until exit; threads may outlive static destruction
    return *t;
  }

  ATOM Add(std::string_view name) {
    if (name.empty() || name.size() > kGlobalAtomNameLimit) return 0;
    Locked l(*this);
    std::size_t free = kGlobalAtomSlots;
    const std::size_t start = HashOf(name);
    for (std::size_t i = 0; i < kGlobalAtomSlots; ++i) {
      const std::size_t slot = (start + i) % kGlobalAtomSlots;
      const std::uint32_t state = State(slot);
      if (state == kLive && Prune(slot) && Matches(slot, name)) {
        Take(slot);
        return static_cast<ATOM>(kFirstGlobalAtom + slot);
      }
      if (State(slot) != kLive && free == kGlobalAtomSlots) free = slot;
      if (state == kEmpty) break;
    }
    if (free == kGlobalAtomSlots) return 0;
    std::uint8_t* p = SlotAt(free);
    Store32(p, kTombstone);
    std::memset(p + 4, 0, kSlotSize - 4);
    Store32(p + 12, static_cast<std::uint32_t>(name.size()));
    std::memcpy(p + kNameOffset, name.data(), name.size());
    Take(free);
    Store32(p, kLive);
    return static_cast<ATOM>(kFirstGlobalAtom + free);
  }

  ATOM Find(std::string_view name) {
    if (name.empty() || name.size() > kGlobalAtomNameLimit) return 0;
    Locked l(*this);
    const std::size_t slot = Probe(name);
    return slot == kGlobalAtomSlots ? 0 : static_cast<ATOM>(kFirstGlobalAtom + slot);
  }

  std::string Name(ATOM atom) {
    std::size_t slot;
    if (!SlotOf(atom, &slot)) return {};
    Locked l(*this);
    if (State(slot) != kLive || !Prune(slot)) return {};
    const std::uint8_t* p = SlotAt(slot);
    return std::string(reinterpret_cast<const char*>(p + kNameOffset), Load32(p + 12));
  }

  bool Delete(ATOM atom) {
    std::size_t slot;
    if (!SlotOf(atom, &slot)) return false;
    Locked l(*this);
    if (State(slot) != kLive || !Prune(slot)) return false;
    std::uint8_t* p = SlotAt(slot);
    const ProcessKey self = ipc::SelfKey();
    std::uint8_t* from = nullptr;
    std::uint64_t oldest = 0;
    for (std::size_t h = 0; h < kHolders; ++h) {
      std::uint8_t* holder = p + kHolderOffset + h * 16;
      if (Load32(holder + 4) == 0) continue;
      const ProcessKey key{Load32(holder), Load64(holder + 8)};
      if (key == self) {
        from = holder;
        break;
      }
      if (!from || key.start < oldest) {
        from = holder;
        oldest = key.start;
      }
    }
    if (from) {
      Store32(from + 4, Load32(from + 4) - 1);
    } else if (Load32(p + 8) > 0) {
      Store32(p + 8, Load32(p + 8) - 1);
    }
    const std::uint32_t total = Load32(p + 4);
    Store32(p + 4, total > 0 ? total - 1 : 0);
    if (total <= 1) Store32(p, kTombstone);
    return true;
  }

  bool Give(ATOM atom, const ProcessKey& to) {
    std::size_t slot;
    if (!SlotOf(atom, &slot) || to.pid == 0) return false;
    Locked l(*this);
    if (State(slot) != kLive || !Prune(slot)) return false;
    std::uint8_t* p = SlotAt(slot);
    std::uint8_t* mine = Holder(slot, ipc::SelfKey());
    if (!mine) return false;
    Store32(mine + 4, Load32(mine + 4) - 1);
    Store32(p + 4, Load32(p + 4) - 1);
    Take(slot, to);
    return true;
  }

  std::size_t Count() {
    Locked l(*this);
    std::size_t live = 0;
    for (std::size_t slot = 0; slot < kGlobalAtomSlots; ++slot) live += State(slot) == kLive && Prune(slot);
    return live;
  }

 private:
  AtomTable() {
    std::string dir, error;
    if (ipc::SessionDirectory(&dir, &error)) OpenShared(dir + "/atoms.shm");
    if (!image_) {
      local_.resize(kFileSize);
      image_ = local_.data();
      InitialiseImage(image_);
    }
  }

  static bool SlotOf(ATOM atom, std::size_t* slot) {
    if (atom < kFirstGlobalAtom) return false;
    *slot = atom - kFirstGlobalAtom;
    return *slot < kGlobalAtomSlots;
  }

  std::uint8_t* SlotAt(std::size_t slot) const { return image_ + kHeaderSize + slot * kSlotSize; }

  // A slot whose fields are out of range counts as given up: it names no atom and may be reused.
  std::uint32_t State(std::size_t slot) const {
    const std::uint8_t* p = SlotAt(slot);
    const std::uint32_t state = Load32(p);
    if (state == kEmpty || state == kTombstone) return state;
    const std::uint32_t length = Load32(p + 12);
    return state == kLive && length >= 1 && length <= kGlobalAtomNameLimit ? kLive : kTombstone;
  }

  bool Matches(std::size_t slot, std::string_view name) const {
    const std::uint8_t* p = SlotAt(slot);
    return Load32(p + 12) == name.size() && std::memcmp(p + kNameOffset, name.data(), name.size()) == 0;
  }

  // The slot of a live atom of this name, or kGlobalAtomSlots.
  std::size_t Probe(std::string_view name) {
    const std::size_t start = HashOf(name);
    for (std::size_t i = 0; i < kGlobalAtomSlots; ++i) {
      const std::size_t slot = (start + i) % kGlobalAtomSlots;
      const std::uint32_t state = State(slot);
      if (state == kEmpty) break;
      if (state == kLive && Prune(slot) && Matches(slot, name)) return slot;
    }
    return kGlobalAtomSlots;
  }

  // Drops the shares of holders that have ended; false when nothing is left of the atom, which
  // then becomes a tombstone.
  bool Prune(std::size_t slot) {
    std::uint8_t* p = SlotAt(slot);
    const ProcessKey self = ipc::SelfKey();
    std::uint32_t total = Load32(p + 4);
    std::uint32_t held = Load32(p + 8);
    for (std::size_t h = 0; h < kHolders; ++h) {
      std::uint8_t* holder = p + kHolderOffset + h * 16;
      const std::uint32_t count = Load32(holder + 4);
      if (count == 0) continue;
      const ProcessKey key{Load32(holder), Load64(holder + 8)};
      if (key != self && !ipc::IsAlive(key)) {
        Store32(holder + 4, 0);
        total = count < total ? total - count : 0;
      } else {
        held += count;
      }
    }
    // A damaged total never keeps more than its holders hold.
    if (total > held) total = held;
    Store32(p + 4, total);
    if (total == 0) {
      Store32(p, kTombstone);
      return false;
    }
    return true;
  }

  // The holder entry of this process with a share, or null.
  std::uint8_t* Holder(std::size_t slot, const ProcessKey& key) const {
    std::uint8_t* p = SlotAt(slot);
    for (std::size_t h = 0; h < kHolders; ++h) {
      std::uint8_t* holder = p + kHolderOffset + h * 16;
      if (Load32(holder + 4) > 0 && ProcessKey{Load32(holder), Load64(holder + 8)} == key) return holder;
    }
    return nullptr;
  }

  // One more share for a process, this one unless told otherwise.
  void Take(std::size_t slot) { Take(slot, ipc::SelfKey()); }
  void Take(std::size_t slot, const ProcessKey& self) {
    std::uint8_t* p = SlotAt(slot);
    std::uint8_t* free = nullptr;
    for (std::size_t h = 0; h < kHolders; ++h) {
      std::uint8_t* holder = p + kHolderOffset + h * 16;
      const std::uint32_t count = Load32(holder + 4);
      if (count > 0 && ProcessKey{Load32(holder), Load64(holder + 8)} == self) {
        Store32(holder + 4, count + 1);
        Store32(p + 4, Load32(p + 4) + 1);
        return;
      }
      if (count == 0 && !free) free = holder;
    }
    if (free) {
      Store32(free, self.pid);
      Store64(free + 8, self.start);
      Store32(free + 4, 1);
    } else {
      Store32(p + 8, Load32(p + 8) + 1);
    }
    Store32(p + 4, Load32(p + 4) + 1);
  }

  class Locked {
   public:
    explicit Locked(AtomTable& t) : t_(t), l_(t.m_) { t_.LockFile(F_WRLCK); }
    ~Locked() { t_.LockFile(F_UNLCK); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

   private:
    AtomTable& t_;
    std::lock_guard<std::mutex> l_;
  };

  void LockFile(short type) { file_.Lock(type); }

  void OpenShared(const std::string& path) {
    const int fd = file_.Open(path);
    if (fd < 0) return;
    struct stat st {};
    LockFile(F_WRLCK);
    const bool fresh = fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(kFileSize);
    void* map = MAP_FAILED;
    if (!fresh || (ftruncate(fd, 0) == 0 && ftruncate(fd, kFileSize) == 0))
      map = mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
      LockFile(F_UNLCK);
      file_.Abandon();
      return;
    }
    image_ = static_cast<std::uint8_t*>(map);
    // A file of another layout, or a damaged header, starts again empty.
    if (fresh || !ImageLooksRight(image_)) InitialiseImage(image_);
    LockFile(F_UNLCK);
  }

  std::mutex m_;
  std::uint8_t* image_ = nullptr;
  std::vector<std::uint8_t> local_;
  ipc::SessionFileLock file_;
};

}  // namespace

ATOM GlobalAddAtom(std::string_view name) { return AtomTable::instance().Add(name); }

ATOM GlobalFindAtom(std::string_view name) { return AtomTable::instance().Find(name); }

UINT GlobalGetAtomName(ATOM atom, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const std::string name = AtomTable::instance().Name(atom);
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

std::string GlobalAtomName(ATOM atom) { return AtomTable::instance().Name(atom); }

ATOM GlobalDeleteAtom(ATOM atom) { return AtomTable::instance().Delete(atom) ? 0 : atom; }

bool GlobalGiveAtom(ATOM atom, const ipc::ProcessKey& to) { return AtomTable::instance().Give(atom, to); }

std::size_t GlobalAtomCount() { return AtomTable::instance().Count(); }

}  // namespace platform::win
