// TZAsyncTranslation: a translation queued as a message to a hidden window of the server and
// run when the server's loop delivers it; the client's window then gets the client's message.
// Only registered message numbers are posted, and only to windows of the process that asked.
#pragma once

#include <string>

#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/win/messages.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzcore {

class TZAsyncTranslation final : public ComObject<TZAsyncTranslation, DualImpl<ITZAsyncTranslation>,
                                                  SupportErrorInfoFor<ITZAsyncTranslation>, ApartmentBound> {
 public:
  ~TZAsyncTranslation() override;
  HRESULT InitializeAsyncTranslation() override;
  HRESULT AsyncTranslate(BSTR Src, LONG lHandle, LONG lParam) override;

  // The message the server's loop brings to the hidden window.
  static platform::win::UINT JobMessage();

 private:
  static platform::win::LRESULT WindowProc(platform::win::HWND, platform::win::UINT, platform::win::WPARAM,
                                           platform::win::LPARAM);
  void RunJob();

  platform::win::HWND window_ = platform::win::HWND_NULL;
  std::string text_;
  platform::win::HWND client_ = platform::win::HWND_NULL;
  platform::win::UINT clientMessage_ = 0;
  bool pending_ = false;
};

// Whether a client may have `message` posted to `window`: a registered message number, and a
// live window of the calling process.
bool MayNotifyClient(platform::win::HWND window, platform::win::UINT message);

}  // namespace tzcore
