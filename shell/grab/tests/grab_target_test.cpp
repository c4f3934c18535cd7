// Which window the grabber picks, and the keys it types.
#include "shell/grab/grab_target.h"

#include <gtest/gtest.h>

namespace shell::grab {
namespace {

using platform::desktop::KeyEvent;
using platform::desktop::WindowInfo;
using platform::desktop::WindowKind;
namespace win = platform::win;

WindowInfo Window(platform::desktop::WindowId id) {
  WindowInfo w;
  w.id = id;
  w.visible = true;
  return w;
}

TEST(GrabTargets, TheFrontmostWindowThatTakesInputAndIsNotTheCallers) {
  const auto caller = static_cast<win::HWND>(77);
  WindowInfo hidden = Window(1), disabled = Window(2), topmost = Window(3), mine = Window(4),
             dock = Window(5), other = Window(6), below = Window(7);
  hidden.visible = false;
  disabled.enabled = false;
  topmost.topmost = true;
  mine.handle = caller;
  dock.kind = WindowKind::kDock;
  other.handle = static_cast<win::HWND>(78);  // another window of ours is fair game

  const struct {
    const char* what;
    std::vector<WindowInfo> windows;
    win::HWND caller;
    std::optional<platform::desktop::WindowId> chosen;
  } cases[] = {
      {"skips every kind that may not be chosen",
       {hidden, disabled, topmost, mine, dock, other, below},
       caller,
       6},
      {"without a caller window the caller's is a window like another", {mine, other}, win::HWND_NULL, 4},
      {"the caller's own window in front: the next one below", {mine, below}, caller, 7},
      {"none qualifies", {hidden, disabled, topmost, mine, dock}, caller, std::nullopt},
      {"no windows at all", {}, caller, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseGrabTarget(c.windows, c.caller), c.chosen) << c.what;
}

TEST(GrabTargets, EveryKeyPressedIsLetGo) {
  const std::vector<KeyEvent> keys = CtrlCKeystroke();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_TRUE(keys[0].vk == platform::desktop::VK_CONTROL && keys[0].down);
  EXPECT_TRUE(keys[1].vk == 'C' && keys[1].down);
  EXPECT_TRUE(keys[2].vk == 'C' && !keys[2].down);
  EXPECT_TRUE(keys[3].vk == platform::desktop::VK_CONTROL && !keys[3].down);
}

}  // namespace
}  // namespace shell::grab
