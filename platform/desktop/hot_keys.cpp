/*
 * Gives a fixed English phrase for a registration result; a value outside the enumeration falls
 * past the switch and comes back as "unknown".
 */
#include "platform/desktop/hot_keys.h"

namespace platform::desktop {

const char* HotKeyStatusText(HotKeyStatus status) {
  switch (status) {
    case HotKeyStatus::kRegistered:
      return "registered";
    case HotKeyStatus::kTaken:
      return "the combination is held by another registration";
    case HotKeyStatus::kBadKey:
      return "no such key combination";
    case HotKeyStatus::kUnavailable:
      return "no desktop to register with";
  }
  return "unknown";
}

}  // namespace platform::desktop
