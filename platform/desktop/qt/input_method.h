// Opening and closing the input method on a field: the closest X11 has to the IME switch is
// whether a widget takes input-method text at all, and the hints it gives the input method.
#pragma once

class QWidget;

namespace platform::desktop {

// Open: the field takes composed (Japanese) input and asks for no Latin-only keyboard. Closed:
// the field takes plain keys only, so typing gives single-byte text.
void SetInputMethodOpen(QWidget* field, bool open);
bool IsInputMethodOpen(const QWidget* field);

}  // namespace platform::desktop
