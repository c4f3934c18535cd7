/*
 * Queues one translation per object and tells the client's window when it has been dealt with.
 * InitializeAsyncTranslation must come first, as it makes the hidden window that jobs are posted
 * to. AsyncTranslate checks and stores the request and posts JobMessage; the message loop later
 * brings it to WindowProc, which calls RunJob.
 */
#include "tzcore/server/async_translation.h"

#include "engine/server/contract/ansi_text.h"
#include "platform/com/call_context.h"
#include "tzcore/contract/tz_classes.h"
#include "tzcore/preferences_push.h"
#include "tzcore/server/server_state.h"

namespace tzcore {

namespace win = platform::win;

namespace {

constexpr const char* kWindowClass = "TZAsyncTranslationWindow";
constexpr const char* kWindowTitle = "TZAsyncTranslation";

HRESULT Fail() { return ErrorResult(kAsyncProgId, "AsyncTranslation::AsyncTranslate()"); }

}  // namespace

win::UINT TZAsyncTranslation::JobMessage() {
  static const win::UINT message = win::RegisterWindowMessage("AsyncTranslateJtoE");
  return message;
}

bool MayNotifyClient(win::HWND window, win::UINT message) {
  // 0xC000..0xFFFF is the range RegisterWindowMessage hands out, so system messages such as
  // WM_CLOSE (0x0010) are refused.
  if (message < 0xC000 || message > 0xFFFF) return false;
  win::DWORD owner = 0;
  if (win::GetWindowThreadProcessId(window, &owner) == 0) return false;
  // currentCaller() describes the call being served, so this check belongs in AsyncTranslate and
  // not in the later job.
  return owner == currentCaller().pid;
}

TZAsyncTranslation::~TZAsyncTranslation() {
  if (window_ != win::HWND_NULL) win::DestroyWindow(window_);
}

HRESULT TZAsyncTranslation::InitializeAsyncTranslation() {
  if (window_ != win::HWND_NULL) return S_OK;
  // The static's initialiser registers the window class once for the process, however many objects
  // are initialised.
  static const bool registered = [] {
    win::RegisterClass(kWindowClass, &TZAsyncTranslation::WindowProc);
    return true;
  }();
  (void)registered;
  JobMessage();
  window_ = win::CreateWindowEx(kWindowClass, kWindowTitle);
  if (window_ == win::HWND_NULL) return E_FAIL;
  // Set after creation, so WindowProc must cope with messages that find no object yet.
  win::SetWindowUserData(window_, reinterpret_cast<win::LPARAM>(this));
  return S_OK;
}

HRESULT TZAsyncTranslation::AsyncTranslate(BSTR Src, LONG lHandle, LONG lParam) {
  return guarded([&]() -> HRESULT {
    // Checked before the members are written, because a pending job still needs its text and
    // client.
    if (pending_ || serverState().binding.Busy()) return S_FALSE;
    text_ = ej::AnsiOf(Src);
    // The step through uint32_t keeps the handle's 32 bits without sign extension: -2 becomes
    // 0xFFFFFFFE.
    client_ = static_cast<win::HWND>(static_cast<uint32_t>(lHandle));
    clientMessage_ = static_cast<win::UINT>(lParam);
    if (text_.empty()) return S_FALSE;
    if (lHandle == 0 || lParam == 0) return Fail();
    if (!MayNotifyClient(client_, clientMessage_)) return Fail();
    // Without its window (not initialised) the object has nowhere to queue the job.
    if (window_ == win::HWND_NULL || !win::PostMessage(window_, JobMessage(), 0, 0)) return S_FALSE;
    // Set after the post succeeded, so a failed post leaves the object free for another request.
    pending_ = true;
    return S_OK;
  });
}

void TZAsyncTranslation::RunJob() {
  ServerState& s = serverState();
  if (!s.binding.Busy()) {
    ApplyChangedPreferences(s.binding);
    // No text is returned here; the result stays in the binding as the active text.
    s.binding.Translate(text_, false, nullptr);
  }
  // A job met by a running translation is dropped; the client hears of it all the same.
  win::PostMessage(client_, clientMessage_, 0, 0);
  pending_ = false;
}

win::LRESULT TZAsyncTranslation::WindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                            win::LPARAM lParam) {
  if (msg == win::WM_CREATE || msg == win::WM_NCDESTROY) return 0;
  if (msg == JobMessage()) {
    auto* self = reinterpret_cast<TZAsyncTranslation*>(win::GetWindowUserData(hwnd));
    // A job message without a pending request is swallowed, so a stray one starts no translation.
    if (self && self->pending_) {
      // The job may pump messages while it runs; the object stays until it is done.
      ComPtr<TZAsyncTranslation> hold(self);
      self->RunJob();
    }
    return 0;
  }
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace tzcore
