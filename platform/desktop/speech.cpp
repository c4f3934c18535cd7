/*
 * Limits each speech setting separately: a rate of 500 becomes 450, while a pitch of -5 becomes 0.
 */
#include "platform/desktop/speech.h"

#include <algorithm>

namespace platform::desktop {

SpeechSettings ClampSpeechSettings(const SpeechSettings& settings) {
  SpeechSettings clamped;
  clamped.rate = std::clamp(settings.rate, 80, 450);
  clamped.pitch = std::clamp(settings.pitch, 0, 100);
  clamped.volume = std::clamp(settings.volume, 0, 200);
  return clamped;
}

}  // namespace platform::desktop
