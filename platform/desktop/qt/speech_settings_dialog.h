// The speech engine's own settings dialog: how fast, how high and how loud it speaks.
#pragma once

#include "platform/desktop/speech.h"

class QDialog;
class QWidget;

namespace platform::desktop {

// Made for `speech`'s current settings; OK stores the new ones with SetSettings.
QDialog* MakeSpeechSettingsDialog(Speech& speech, QWidget* parent = nullptr);
// Shows the dialog modally; true when the settings were changed.
bool ShowSpeechSettings(Speech& speech, QWidget* parent = nullptr);

}  // namespace platform::desktop
