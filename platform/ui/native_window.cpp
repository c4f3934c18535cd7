/*
 * Links window handles to NativeWindow objects through a mutex-guarded map, and widgets to them
 * through a dynamic property. Proc looks a message's handle up in the map, then tries the object's
 * own handlers, the command table or widget, and last the default procedure. Construction and
 * destruction keep both links in step.
 */
#include "platform/ui/native_window.h"

#include <mutex>

#include "platform/ui/command_table.h"

namespace platform::ui {

namespace {

constexpr char kClassName[] = "QuorelQtWindow";
constexpr char kProperty[] = "quorelNativeWindow";

// The native windows of this process by handle: only these are taken for ours.
std::mutex gMutex;
std::map<uint32_t, NativeWindow*>& Windows() {
  // Allocated once and never destroyed, so the map is still there for windows that go during
  // static destruction.
  static auto* m = new std::map<uint32_t, NativeWindow*>;
  return *m;
}

NativeWindow* Find(win::HWND h) {
  std::lock_guard l(gMutex);
  auto it = Windows().find(win::toLong(h));
  return it == Windows().end() ? nullptr : it->second;
}

}  // namespace

NativeWindow::NativeWindow(QWidget* widget, std::string_view title) : widget_(widget) {
  static std::once_flag once;
  std::call_once(once, [] { win::RegisterClass(kClassName, &NativeWindow::Proc); });
  hwnd_ = win::CreateWindowEx(kClassName, title);
  if (hwnd_ == win::HWND_NULL) return;
  {
    // A message dispatched before this entry exists gets DefWindowProc, even though it belongs to
    // this window.
    std::lock_guard l(gMutex);
    Windows()[win::toLong(hwnd_)] = this;
  }
  if (widget) widget->setProperty(kProperty, QVariant::fromValue(static_cast<void*>(this)));
}

NativeWindow::~NativeWindow() {
  // An invalid QVariant removes the property, so Of then walks on to the parent.
  if (widget_) widget_->setProperty(kProperty, QVariant());
  if (hwnd_ != win::HWND_NULL) {
    {
      std::lock_guard l(gMutex);
      // Unlinked before DestroyWindow, so a message sent while the window is torn down does not
      // reach this half-destroyed object.
      Windows().erase(win::toLong(hwnd_));
    }
    win::DestroyWindow(hwnd_);
  }
}

void NativeWindow::On(win::UINT message, Handler handler) { handlers_[message] = std::move(handler); }

win::LRESULT NativeWindow::Proc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  NativeWindow* self = Find(h);
  if (!self) return win::DefWindowProc(h, msg, w, l);
  if (auto it = self->handlers_.find(msg); it != self->handlers_.end() && it->second) {
    Handler handler = it->second;  // a handler may replace itself
    return handler(w, l);
  }
  if (msg == WM_COMMAND && self->commands_) {
    self->commands_->Execute(LoWord(w));
    return 0;
  }
  if (msg == win::WM_CLOSE && self->widget_) {
    self->widget_->close();
    return 0;
  }
  return win::DefWindowProc(h, msg, w, l);
}

QWidget* NativeWindow::WidgetOf(win::HWND hwnd) {
  NativeWindow* self = Find(hwnd);
  return self ? self->widget_.data() : nullptr;
}

NativeWindow* NativeWindow::Of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant v = w->property(kProperty);
    if (v.isValid()) return static_cast<NativeWindow*>(v.value<void*>());
  }
  return nullptr;
}

}  // namespace platform::ui
