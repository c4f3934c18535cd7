// The factory of the speech service (services.h).
#include <cstdlib>

#include "platform/desktop/services.h"
#include "platform/desktop/speech/espeak_speech.h"
#include "platform/desktop/virtual/virtual_services.h"

namespace platform::desktop {

// A virtual desktop in the environment wins over the WAV setting. With the variable unset the path
// is empty, which selects the sound device.
std::unique_ptr<Speech> OpenSpeech() {
  if (auto desktop = VirtualDesktop::FromEnvironment()) return std::make_unique<VirtualSpeech>(desktop);
  const char* wav = std::getenv("QUOREL_SPEECH_WAV");
  return std::make_unique<EspeakSpeech>(wav ? wav : "");
}

}  // namespace platform::desktop
