// The user's window directory: which process and thread own each window handle, shared by all
// of the user's processes so that a handle means the same window everywhere. It lives in a
// small file mapped by every process in the session folder. Without a usable session folder a
// process keeps a directory of its own, and its handles are valid only inside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/handles.h"
#include "platform/win/session_directory.h"

namespace platform::win::ipc {

inline constexpr uint32_t kWindowSlotBits = 12;
inline constexpr uint32_t kWindowSlots = 1u << kWindowSlotBits;
inline constexpr uint32_t kMaxWindowGeneration = (1u << 19) - 1;

struct WindowOwner {
  ProcessKey process;
  ThreadId thread = 0;
};

// The slot and generation a handle names; false for a value no window can have.
bool SplitWindowHandle(uint32_t handle, uint32_t* slot, uint32_t* generation);

class WindowDirectory {
 public:
  static WindowDirectory& instance();

  // A new handle for a window of `thread` in this process, never the value of an earlier window
  // of its slot; 0 when every slot is taken by a live process.
  virtual uint32_t Claim(ThreadId thread) = 0;
  // Frees the handle if this process owns it.
  virtual void Release(uint32_t handle) = 0;
  // The owner of a live window. A window of a process that has ended is not live; without
  // `checkOwner` that is left to the caller (a connection to the owner shows it as well).
  virtual bool Lookup(uint32_t handle, WindowOwner* owner, bool checkOwner = true) = 0;
  // Whether other processes share this directory.
  virtual bool Shared() const = 0;

 protected:
  virtual ~WindowDirectory() = default;
};

// The layout of the directory file, for its readers and tests. The header is 64 bytes; a slot
// is 32 bytes: u32 live, u32 generation, u32 pid, u32 thread, u64 process start, u64 0.
inline constexpr size_t kDirectoryHeaderSize = 64;
inline constexpr size_t kDirectorySlotSize = 32;
inline constexpr size_t kDirectoryFileSize = kDirectoryHeaderSize + kWindowSlots * kDirectorySlotSize;

struct DirectorySlot {
  bool live = false;
  uint32_t generation = 0;
  WindowOwner owner;
};
// Reads slot `slot` of a directory image of `size` bytes; a slot with fields out of range
// reads as free, so a damaged file never names a window.
DirectorySlot ReadDirectorySlot(const uint8_t* image, size_t size, uint32_t slot);

}  // namespace platform::win::ipc
