/*
 * Turns stored setting strings into values and back, and works out the window's opening rectangle,
 * the pane sizes to store and the result of the engine check. Unusable text gives a default or an
 * empty optional, so callers get no error to handle. InitialPlacement takes the optional that
 * ParseWindowPos returns and reads its normal rectangle as an offset from the work area. Only
 * CheckEngines writes to its arguments, the two engine states.
 */
#include "lexview/frame_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lexview {

int ParseStoredNumber(const std::string& stored, int fallback) {
  if (stored.empty()) return fallback;
  char* end = nullptr;
  // strtol leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  const long value = std::strtol(stored.c_str(), &end, 10);
  // Text after the digits is accepted: "12abc" gives 12. The explicit range test matters where
  // long is wider than int.
  if (end == stored.c_str() || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L)
    return fallback;
  return static_cast<int>(value);
}

SplitDirection ParseSplitDirection(const std::string& stored) {
  char* end = nullptr;
  const long value = std::strtol(stored.c_str(), &end, 10);
  if (stored.empty() || end == stored.c_str()) return kSplitLeftRight;
  return value == 1 ? kSplitLeftRight : kSplitTopBottom;
}

std::string FormatSplitDirection(SplitDirection direction) {
  return direction == kSplitTopBottom ? "0" : "1";
}

std::optional<StoredPlacement> ParseWindowPos(const std::string& stored) {
  StoredPlacement p;
  char tail = 0;
  // The extra %c turns trailing text into an eleventh conversion, so only ten numbers with nothing
  // after them pass.
  if (std::sscanf(stored.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d%c", &p.flags, &p.showCommand, &p.minX,
                  &p.minY, &p.maxX, &p.maxY, &p.normal.left, &p.normal.top, &p.normal.right, &p.normal.bottom,
                  &tail) != 10)
    return std::nullopt;
  return p;
}

std::string FormatWindowPos(const StoredPlacement& p) {
  char text[160];
  std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCommand, p.minX, p.minY,
                p.maxX, p.maxY, p.normal.left, p.normal.top, p.normal.right, p.normal.bottom);
  return text;
}

Placement InitialPlacement(const std::optional<Rect>& workAreaRead,
                           const std::optional<StoredPlacement>& stored) {
  const Rect work = workAreaRead.value_or(Rect{0, 0, 800, 600});
  Placement p;
  if (!stored) {
    // 600 x 400, 100 pixels below the top of the work area. (Adding the work area's left and
    // top to the size, as the old default did, only grew the window with a task bar there.)
    p = {work.left, work.top + 100, 600, 400};
  } else {
    p.left = work.left + stored->normal.left;
    p.top = work.top + stored->normal.top;
    p.width = stored->normal.Width();
    p.height = stored->normal.Height();
    // A position at or beyond the right or bottom edge is replaced, but the stored size is kept.
    if (p.left >= work.right || p.top >= work.bottom) {
      p.left = work.left;
      p.top = work.top + 100;
    }
  }
  if (p.width > work.right) p.width = work.right;
  if (p.height > work.bottom) p.height = work.bottom;
  // A damaged stored rectangle still gives a window one can grab.
  if (p.width < 360) p.width = 360;
  if (p.height < 200) p.height = 200;
  return p;
}

PaneInfo ParsePaneInfo(const std::string& stored) {
  PaneInfo info;
  int width = 0, height = 0;
  char tail = 0;
  if (std::sscanf(stored.c_str(), "%d,%d%c", &width, &height, &tail) == 2) info = {width, height};
  return info;
}

std::string FormatPaneInfo(PaneInfo sizes, SplitDirection shown, SplitDirection requested) {
  if (shown != requested) {
    if (requested == kSplitTopBottom) {
      // For example, 400,300 shown left and right with top and bottom requested is stored as
      // 400,150.
      sizes.height /= 2;
    } else {
      sizes.width /= 2;
    }
  }
  return std::to_string(sizes.width) + "," + std::to_string(sizes.height);
}

EngineCheck CheckEngines(bool haveEtoJ, bool haveSpeech, int& ejState, int& speechState) {
  EngineCheck check;
  if (!haveEtoJ) {
    check.removeLookupButton = true;
    ejState = kEngineMissing;
  }
  if (!haveSpeech) {
    check.removeSpeakButton = true;
    speechState = kEngineMissing;
  }
  if (haveEtoJ) {
    // Only the step from missing to present asks for a reset; an unknown state becomes present
    // silently.
    if (ejState == kEngineMissing) {
      check.message = EngineCheck::kEtoJFound;
      check.reset = true;
    }
    ejState = kEnginePresent;
  }
  if (haveSpeech) {
    // There is room for one message: when both engines turn up together E-to-J wins, yet both
    // states become present.
    if (speechState == kEngineMissing && !check.reset) {
      check.message = EngineCheck::kSpeechFound;
      check.reset = true;
    }
    speechState = kEnginePresent;
  }
  return check;
}

}  // namespace lexview
