// Movable memory blocks: the memory behind memory streams, whose size callers read back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::win {

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

inline constexpr uint32_t GMEM_FIXED = 0x0000;
inline constexpr uint32_t GMEM_MOVEABLE = 0x0002;
inline constexpr uint32_t GMEM_ZEROINIT = 0x0040;

// Blocks are always zero-filled, so no stale heap bytes can reach a file or the registry.
HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes);
// Changes the size, keeping the content up to the smaller size; new bytes are zero.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, uint32_t flags);
size_t GlobalSize(HGLOBAL block);
void* GlobalLock(HGLOBAL block);
bool GlobalUnlock(HGLOBAL block);
// Null on success, as on the platform; the block back when it is still locked.
HGLOBAL GlobalFree(HGLOBAL block);

}  // namespace platform::win
