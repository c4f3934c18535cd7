// A dialog's own handling of the keyboard messages its frame hands on: Tab and Shift+Tab move
// between the page's controls. The rest of the keyboard and the mouse reach the controls
// directly.
#pragma once

#include "platform/win/messages.h"

class QWidget;

namespace settings::pages {

// True when the page took the message.
bool HandleDialogMessage(QWidget* page, const platform::win::MSG& msg);

}  // namespace settings::pages
