/*
 * Starts a J-to-E translation in the server and turns its completion message into a
 * FinishTranslate call.
 */
#include "popup/popup/vt_frame.h"

#include "platform/ui/native_window.h"

namespace popup {

namespace win = platform::win;

win::UINT VTFrameAsyncMessage() {
  // Registered at the first call; later calls reuse the number.
  static const win::UINT message = win::RegisterWindowMessage("CVTFrameWnd_AsyncTranslate");
  return message;
}

CVTFrameWnd::CVTFrameWnd(QWidget* parent) : CVelzaFrame(parent) {
  // Set in the constructor, so the handler exists before AsyncTranslate can hand out this window.
  platform::ui::NativeWindow::Of(this)->On(VTFrameAsyncMessage(),
                                           [this](win::WPARAM, win::LPARAM) -> win::LRESULT {
                                             FinishTranslate();
                                             return 0;
                                           });
}

int CVTFrameWnd::AsyncTranslate(std::string& text) {
  return tirun_.tzAsyncTranslate(text, GetSafeHwnd(), VTFrameAsyncMessage());
}

CVTFrameWndEx::CVTFrameWndEx(QWidget* parent) : CVelzaFrame(parent) {}

}  // namespace popup
