/*
 * Joins frame windows to the translation client so that a background translation ends in a call on
 * the frame. Each asynchronous frame's constructor installs a handler for its class's registered
 * message; AsyncTranslate later gives the server that same number with the window's handle, and
 * the posted message leads to FinishTranslate.
 */
#include "clients/tzclient/tirun_frames.h"

#include "platform/ui/native_window.h"

namespace tzclient {

namespace win = platform::win;
using platform::ui::FrameKind;

// The static local registers the name once per process, at the first call. Windows message
// registration gives equal names equal numbers, which lets a server in another process post the
// number this frame listens for.
win::UINT FrameAsyncMessage() {
  static const win::UINT message = win::RegisterWindowMessage("CTirunFrameWnd_AsyncTranslate");
  return message;
}

win::UINT MiniFrameAsyncMessage() {
  static const win::UINT message = win::RegisterWindowMessage("CTirunMiniFrameWnd_AsyncTranslate");
  return message;
}

win::UINT MdiFrameAsyncMessage() {
  static const win::UINT message = win::RegisterWindowMessage("CTirunMDIFrameWnd_AsyncTranslate");
  return message;
}

namespace {

// The frame's end of the round: its message calls the hook; wParam and lParam are not looked at.
template <class F>
void OnFinish(F* frame, win::UINT message) {
  // The handler keeps a plain pointer to the frame, on whose own window it is installed.
  // FinishTranslate is virtual and looked up when the message arrives, so a derived override is
  // reached although the handler is set during construction.
  frame->Native().On(message, [frame](win::WPARAM, win::LPARAM) -> win::LRESULT {
    frame->FinishTranslate();
    return 0;
  });
}

}  // namespace

CTirunFrameWnd::CTirunFrameWnd(QWidget* parent) : Frame(FrameKind::kNormal, parent) {
  OnFinish(this, m_nMsg());
}

int CTirunFrameWnd::AsyncTranslate(std::string& text) {
  return tzAsyncTranslate(text, GetSafeHwnd(), m_nMsg());
}

CTirunMiniFrameWnd::CTirunMiniFrameWnd(QWidget* parent) : Frame(FrameKind::kTool, parent) {
  OnFinish(this, m_nMsg());
}

int CTirunMiniFrameWnd::AsyncTranslate(std::string& text) {
  return tzAsyncTranslate(text, GetSafeHwnd(), m_nMsg());
}

CTirunMDIFrameWnd::CTirunMDIFrameWnd(QWidget* parent) : Frame(FrameKind::kMdi, parent) {
  OnFinish(this, m_nMsg());
}

int CTirunMDIFrameWnd::AsyncTranslate(std::string& text) {
  return tzAsyncTranslate(text, GetSafeHwnd(), m_nMsg());
}

// No finish handler is installed for the Ex frames, so they have no FinishTranslate hook to call.
CTirunFrameWndEx::CTirunFrameWndEx(QWidget* parent) : Frame(FrameKind::kNormal, parent) {}

CTirunMiniFrameWndEx::CTirunMiniFrameWndEx(QWidget* parent) : Frame(FrameKind::kTool, parent) {}

CTirunMDIFrameWndEx::CTirunMDIFrameWndEx(QWidget* parent) : Frame(FrameKind::kMdi, parent) {}

}  // namespace tzclient
