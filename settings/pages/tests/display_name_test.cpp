// How the dictionary pages name a dictionary, and the dialogs made from their templates.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "platform/ui/dialog.h"
#include "settings/pages/dialog_template.h"
#include "settings/pages/path_display_name.h"

namespace settings::pages {
namespace {

// Covers the empty path, both separators, a name with several dots and a drive without a folder.
// Where separators are mixed, the later one decides: "/srv/a\b/c\辞書.sdc" is cut at its second
// backslash.
TEST(DisplayNameOfPath, KeepsTheFileNameAndItsExtensionOnly) {
  const struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"C:\\dic\\law.sdc", "law.sdc"},
      {"/home/u/dic/Law.VLZo", "Law.VLZo"},
      {"law.v1.sdc", "law.v1.sdc"},
      {"C:law.sdc", "law.sdc"},
      {"/srv/a\\b/c\\辞書.sdc", "辞書.sdc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayNameOfPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.shown)) << c.path;
}

// The push button is of a kind that may grow to its size hint; the sunken label is not, so its
// rectangle must match exactly.
TEST(BuildDialog, PlacesEachControlInDialogUnitsAndGrowsOnlyWhatWouldBeCutOff) {
  const ControlTemplate controls[] = {
      {7, ControlKind::kPushButton, "専門辞書１(&1)...", 20, 12, 56, 14},
      {8, ControlKind::kSunkenLabel, "x", 100, 40, 80, 12},
  };
  const DialogTemplate dialog{216, 124, "ＭＳ Ｐゴシック", 9, controls};
  QWidget* page = BuildDialog(nullptr, dialog);
  const DialogUnits u = DialogUnitsOf(page->font());
  EXPECT_EQ(page->size(), DialogPixelSize(dialog));
  auto* button = platform::ui::FindControlAs<QPushButton>(page, 7);
  auto* label = platform::ui::FindControlAs<QLabel>(page, 8);
  ASSERT_TRUE(button && label);
  EXPECT_EQ(button->text(), QString::fromUtf8("専門辞書１(&1)..."));
  EXPECT_EQ(button->x(), std::lround(20 * u.x));
  // The width is the larger of the template's and the hint's, so both are lower bounds. The top is
  // left unchecked because growing in height moves it.
  EXPECT_GE(button->width(), std::lround(56 * u.x));
  EXPECT_GE(button->width(), button->sizeHint().width());
  EXPECT_EQ(label->geometry(), QRect(std::lround(100 * u.x), std::lround(40 * u.y), std::lround(80 * u.x),
                                     std::lround(12 * u.y)));
  // Built without a parent, the page belongs to the test.
  delete page;
}

}  // namespace
}  // namespace settings::pages
