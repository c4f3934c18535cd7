// What the analyzer tells about its editor windows: each one's state in the profile while it is
// open, and, when one closes, a registered message to the window the profile names for it.
#pragma once

namespace classic {

class EngineProfile;

enum EditorWindow : int { kUserWordEditor = 1, kFixedPhraseEditor = 2, kTechnicalTermEditor = 3 };

// The registered message's name for an editor ("" for another number), in Shift-JIS.
const char* EditorClosedMessageName(int which);

// Posts the editor's closing message to the window of the value HWND of the key C1, when it
// names a live window; false when nothing was posted.
bool BroadcastEditorClosed(const EngineProfile& profile, int which);

}  // namespace classic
