// The pop-up translator's program, built twice: vzpopup (E-to-J, ZorvVzpopup.Application) and
// tzpopup (J-to-E, ZorvTzpopup.Application). A text handed over by Command or PanelCommand is
// translated sentence by sentence in the window, and the result goes to the clipboard.
#pragma once

#include "popup/popup/popup_build.h"

namespace popup {

int RunPopup(int argc, char** argv, const PopupBuild& build);

}  // namespace popup
