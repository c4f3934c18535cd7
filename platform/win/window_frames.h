// The bodies of the frames that carry window messages between processes. A message carries
// numbers only: no receiver ever follows a value from another process as a pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::win::ipc {

// POST and SEND: u32 window, u32 message, u64 wParam, i64 lParam (24 bytes, little endian).
struct WindowMessageFrame {
  uint32_t hwnd = 0;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};
inline constexpr size_t kWindowMessageSize = 24;

std::vector<uint8_t> EncodeWindowMessage(const WindowMessageFrame& m);
// False unless the body is exactly one message.
bool DecodeWindowMessage(const std::vector<uint8_t>& body, WindowMessageFrame* m);

// SEND's answer: u8 delivered (0 or 1), 7 bytes 0, i64 result (16 bytes).
inline constexpr size_t kSendReplySize = 16;
std::vector<uint8_t> EncodeSendReply(bool delivered, int64_t result);
bool DecodeSendReply(const std::vector<uint8_t>& body, bool* delivered, int64_t* result);

}  // namespace platform::win::ipc
