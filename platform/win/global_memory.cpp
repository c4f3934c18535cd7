/*
 * Keeps zero-filled memory blocks with a lock count behind one mutex each: a block is allocated,
 * locked for its address, unlocked and freed.
 */
#include "platform/win/global_memory.h"

#include <mutex>
#include <vector>

namespace platform::win {

struct GlobalBlock {
  std::mutex m;
  std::vector<unsigned char> bytes;
  int locks = 0;
};

HGLOBAL GlobalAlloc(uint32_t, size_t bytes) {
  try {
    auto* b = new GlobalBlock;
    b->bytes.assign(bytes, 0);
    return b;
  } catch (...) {
    return nullptr;
  }
}

HGLOBAL GlobalReAlloc(HGLOBAL b, size_t bytes, uint32_t) {
  if (!b) return nullptr;
  std::lock_guard l(b->m);
  // Growing may move the bytes, so a block that is still locked keeps its size and the address
  // GlobalLock gave out stays good.
  if (b->locks) return nullptr;
  try {
    b->bytes.resize(bytes, 0);
  } catch (...) {
    return nullptr;
  }
  return b;
}

size_t GlobalSize(HGLOBAL b) {
  if (!b) return 0;
  std::lock_guard l(b->m);
  return b->bytes.size();
}

void* GlobalLock(HGLOBAL b) {
  if (!b) return nullptr;
  std::lock_guard l(b->m);
  ++b->locks;
  return b->bytes.data();
}

bool GlobalUnlock(HGLOBAL b) {
  if (!b) return false;
  std::lock_guard l(b->m);
  // After two locks the first unlock answers true, the second false.
  if (b->locks > 0) --b->locks;
  return b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL b) {
  if (!b) return nullptr;
  delete b;
  return nullptr;
}

}  // namespace platform::win
