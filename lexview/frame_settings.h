// The main window's settings in section "Settings" and the arithmetic behind them: the split
// direction for the next start, the stored window placement and where the window opens, the
// splitter's pane sizes, and the engine states that decide the tool bar's resets.
#pragma once

#include <optional>
#include <string>

namespace platform::ui {
class Profile;
}

namespace lexview {

enum SplitDirection { kSplitLeftRight = 0, kSplitTopBottom = 1 };

// Stored "1" (and a missing, empty or unreadable value) is left and right; "0" and any other
// number top and bottom.
SplitDirection ParseSplitDirection(const std::string& stored);
std::string FormatSplitDirection(SplitDirection direction);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// "WindowPos": flags, show command, minimised x,y, maximised x,y, normal rectangle.
struct StoredPlacement {
  unsigned flags = 0;
  unsigned showCommand = 1;
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  Rect normal;
  bool operator==(const StoredPlacement&) const = default;
};
std::optional<StoredPlacement> ParseWindowPos(const std::string& stored);
std::string FormatWindowPos(const StoredPlacement& placement);

// Where the window opens: {left, top, width, height} in screen coordinates, from the work area
// (null when it cannot be read) and the stored placement (relative to the work area).
struct Placement {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};
Placement InitialPlacement(const std::optional<Rect>& workArea, const std::optional<StoredPlacement>& stored);

// "PaneInfo": the splitter's first column width and first row height (default 400, 300).
struct PaneInfo {
  int width = 400;
  int height = 300;
  bool operator==(const PaneInfo&) const = default;
};
PaneInfo ParsePaneInfo(const std::string& stored);
// What is stored at shutdown: a direction changed for the next start halves the size that
// becomes the detail pane's new extent.
std::string FormatPaneInfo(PaneInfo sizes, SplitDirection shown, SplitDirection requested);

// Engine states as "EJEngineStatus" and "TTSEngineStatus" keep them.
enum EngineState { kEngineUnknown = 0, kEngineMissing = 1, kEnginePresent = 2 };

// The tool bar's engine check at window creation: which buttons go, which message is shown
// and whether the bar is reset, and the states stored for the next start.
struct EngineCheck {
  bool removeLookupButton = false;
  bool removeSpeakButton = false;
  enum Message { kNone, kEtoJFound, kSpeechFound } message = kNone;
  bool reset = false;
};
EngineCheck CheckEngines(bool haveEtoJ, bool haveSpeech, int& ejState, int& speechState);

// The stored "%d" numbers; `fallback` for a missing or unreadable one.
int ParseStoredNumber(const std::string& stored, int fallback);

}  // namespace lexview
