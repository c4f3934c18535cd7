// Bytes from a peer process or from the shared directory file: window message frames, their
// answers and directory slots must be refused or read, never crash the reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/window_directory.h"
#include "platform/win/window_frames.h"

using namespace platform::win::ipc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> body(data + 1, data + size);
  // The first byte picks the reader; the rest is its input.
  switch (data[0] % 3) {
    case 0: {
      WindowMessageFrame m;
      if (DecodeWindowMessage(body, &m) && EncodeWindowMessage(m) != body) __builtin_trap();
      break;
    }
    case 1: {
      bool delivered = false;
      int64_t result = 0;
      if (DecodeSendReply(body, &delivered, &result) && EncodeSendReply(delivered, result) != body)
        __builtin_trap();
      break;
    }
    default: {
      // The input as the start of a directory image, asked for a slot it names.
      uint32_t slot = body.size() >= 2 ? body[0] | body[1] << 8 : 0;
      DirectorySlot s = ReadDirectorySlot(body.data(), body.size(), slot);
      if (s.live && (s.generation == 0 || s.generation > kMaxWindowGeneration)) __builtin_trap();
      break;
    }
  }
  return 0;
}
