/*
 * Packs window messages and their replies into fixed-size byte bodies and unpacks them again.
 * Fields are copied one by one to fixed offsets in the host's byte order, so struct padding never
 * reaches the wire.
 */
#include "platform/win/window_frames.h"

#include <cstring>

namespace platform::win::ipc {

std::vector<uint8_t> EncodeWindowMessage(const WindowMessageFrame& m) {
  std::vector<uint8_t> b(kWindowMessageSize);
  std::memcpy(b.data(), &m.hwnd, 4);
  std::memcpy(b.data() + 4, &m.message, 4);
  std::memcpy(b.data() + 8, &m.wParam, 8);
  std::memcpy(b.data() + 16, &m.lParam, 8);
  return b;
}

// Window 0 is refused too, but only after *m has been filled, so its contents count only when the
// answer is true.
bool DecodeWindowMessage(const std::vector<uint8_t>& body, WindowMessageFrame* m) {
  if (body.size() != kWindowMessageSize) return false;
  std::memcpy(&m->hwnd, body.data(), 4);
  std::memcpy(&m->message, body.data() + 4, 4);
  std::memcpy(&m->wParam, body.data() + 8, 8);
  std::memcpy(&m->lParam, body.data() + 16, 8);
  return m->hwnd != 0;
}

std::vector<uint8_t> EncodeSendReply(bool delivered, int64_t result) {
  std::vector<uint8_t> b(kSendReplySize, 0);
  b[0] = delivered ? 1 : 0;
  std::memcpy(b.data() + 8, &result, 8);
  return b;
}

// The outputs stay untouched unless the size, the flag and the seven padding bytes all pass.
bool DecodeSendReply(const std::vector<uint8_t>& body, bool* delivered, int64_t* result) {
  if (body.size() != kSendReplySize || body[0] > 1) return false;
  for (size_t i = 1; i < 8; ++i)
    if (body[i] != 0) return false;
  *delivered = body[0] == 1;
  std::memcpy(result, body.data() + 8, 8);
  return true;
}

}  // namespace platform::win::ipc
