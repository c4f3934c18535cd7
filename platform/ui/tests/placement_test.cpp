// Window placement: the ten-number text, the clamp to the work area, and frames that keep
// their placement in the profile.
#include "platform/ui/placement.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/frame.h"
#include "platform/ui/profile.h"
#include "platform/ui/testing/wait.h"

namespace ui = platform::ui;

using platform::ui::testing::kEventDeadlineMs;

namespace {

// Checks the three steps that bring a window back where it was: writing its placement as text,
// reading that text, and fitting the rectangle to the screen. The first two tests use plain values
// without a window; the last saves one frame's placement in a profile and restores it into
// another.
TEST(Placement, TheTextFormRoundTripsAndRejectsWhatIsNotTenNumbers) {
  ui::WindowPlacement p{2, 3, -1, -1, -8, -8, {10, 20, 510, 370}};
  EXPECT_EQ(ui::FormatPlacement(p), "2,3,-1,-1,-8,-8,10,20,510,370");
  auto back = ui::ParsePlacement("2,3,-1,-1,-8,-8,10,20,510,370");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
  // The last string has nine numbers, one too few, so a nearly complete text is refused as well.
  for (const char* bad : {"", "1,2,3", "a,b,c,d,e,f,g,h,i,j", "0,1,-1,-1,-1,-1,0,100,500"}) {
    EXPECT_FALSE(ui::ParsePlacement(bad)) << bad;
  }
}

TEST(Placement, RectanglesAreCutToTheWorkAreaAndMovedOntoIt) {
  const ui::WindowRect work{0, 0, 800, 600};
  struct Case {
    const char* what;
    ui::WindowRect in, out;
  } cases[] = {
      {"inside", {10, 20, 510, 370}, {10, 20, 510, 370}},
      {"off the right", {700, 20, 1000, 220}, {500, 20, 800, 220}},
      {"off the left and top", {-200, -50, 100, 150}, {0, 0, 300, 200}},
      {"wholly off screen", {3000, 2000, 3400, 2300}, {400, 300, 800, 600}},
      {"larger than the work area", {-10, -10, 1000, 900}, {0, 0, 800, 600}},
  };
  // A rectangle is cut to the area's size first and then moved by the least distance. 700 to 1000
  // is 300 wide and ends 200 past the edge at 800, so it becomes 500 to 800.
  for (const auto& c : cases) EXPECT_EQ(ui::ClampToWorkArea(c.in, work), c.out) << c.what;
  EXPECT_EQ(ui::ClampToWorkArea({100, 100, 200, 200}, {0, 30, 800, 600}).top, 100);
  EXPECT_EQ(ui::ClampToWorkArea({100, 0, 200, 100}, {0, 30, 800, 600}).top, 30) << "below a top panel";
}

TEST(Placement, AFrameKeepsItsPlacementInTheProfileAndComesBackOnScreen) {
  ui::Profile profile("placetest");
  {
    // The inner scope destroys this frame before the next one is made, so the second can learn the
    // placement only from the profile.
    ui::Frame f;
    f.setGeometry(60, 70, 300, 200);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, kEventDeadlineMs));
    ASSERT_TRUE(f.SavePlacement(profile, "MainFrame", "WindowPlacement"));
  }
  auto stored = ui::ParsePlacement(profile.GetString("MainFrame", "WindowPlacement", ""));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->flags, 0u);
  ui::Frame again;
  EXPECT_TRUE(again.RestorePlacement(profile, "MainFrame", "WindowPlacement"));
  EXPECT_EQ(ui::GetWindowPlacement(&again).normal, stored->normal);

  ui::WindowRect work = ui::WorkArea(&again);
  // This stored window is 300 by 200 and lies far outside the screen; restoring must move it back
  // without changing its width.
  profile.WriteString("MainFrame", "WindowPlacement", "0,1,-1,-1,-1,-1,5000,5000,5300,5200");
  EXPECT_TRUE(again.RestorePlacement(profile, "MainFrame", "WindowPlacement"));
  ui::WindowRect r = ui::GetWindowPlacement(&again).normal;
  EXPECT_EQ(r.Width(), 300);
  EXPECT_LE(r.right, work.right);
  EXPECT_LE(r.bottom, work.bottom);
  EXPECT_GE(r.left, work.left);
  ui::Frame none;
  EXPECT_FALSE(none.RestorePlacement(profile, "Nothing", "WindowPlacement"));
}

}  // namespace
