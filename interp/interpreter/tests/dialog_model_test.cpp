// The dialog's sizes, button states, accelerators and settings, without a window.
#include "interp/interpreter/dialog_model.h"

#include <gtest/gtest.h>

#include "interp/interpreter/interp_settings.h"
#include "platform/ui/profile.h"

namespace interp {
namespace {

// In each row the close button's top lies 52 pixels above the client bottom and the log ends 70
// above it: 560 gives 508 and 490. Values outside 1 to 3, here 0 and 7, get the row of size 1, so
// a damaged setting still yields a usable window.
TEST(DialogModel, SizesPlaceTheLogAndTheCloseButton) {
  struct Case {
    int value, clientHeight, logBottom, closeTop, background;
  } cases[] = {
      {1, 420, 350, 368, 336}, {2, 560, 490, 508, 337},
      {3, 700, 630, 648, 338}, {0, 420, 350, 368, 336},  // a value never written is shown small
      {7, 420, 350, 368, 336},
  };
  for (const Case& c : cases) {
    const WindowSize& s = SizeOf(c.value);
    EXPECT_EQ(s.clientHeight, c.clientHeight) << c.value;
    EXPECT_EQ(s.logBottom, c.logBottom) << c.value;
    EXPECT_EQ(s.closeTop, c.closeTop) << c.value;
    EXPECT_EQ(s.background, c.background) << c.value;
    // Only the bottom edge moves with the size; left 14, top 96 and right 444 are the same for
    // all.
    EXPECT_EQ(LogRect(c.value), (Rect{14, 96, 444, c.logBottom})) << c.value;
  }
}

TEST(DialogModel, ButtonsFollowEnginesComponentsAndSpeech) {
  DialogState all;
  all.ejReady = all.jeReady = true;
  all.dictionaryBrowser = all.scrivelBrowser = all.quickReference = true;
  all.speechHidden = false;
  all.speechReady = true;
  all.speak = true;
  auto looks = ButtonLooks(all);
  EXPECT_EQ(looks[kIdTranslate], (ButtonLook{true, true, 282}));
  EXPECT_EQ(looks[kIdSettings], (ButtonLook{true, true, 139}));
  EXPECT_EQ(looks[kIdLookup], (ButtonLook{true, true, kIconLookupBoth}));
  EXPECT_EQ(looks[kIdChooseBrowser], (ButtonLook{true, true, kIconChooseBrowser}));
  EXPECT_EQ(looks[kIdQuickRefProgram], (ButtonLook{true, true, 137}));
  EXPECT_EQ(looks[kIdSpeak], (ButtonLook{true, true, kIconSpeaking}));
  EXPECT_EQ(looks[kIdSpeechSettings], (ButtonLook{true, true, 325}));
  EXPECT_EQ(looks[kIdClose].icon, kBitmapClose);
  // count is used because operator[] would insert an empty look for the missing id. The input is
  // no button and must have no entry.
  EXPECT_EQ(looks.count(kIdInput), 0u);

  // One engine missing: no translation and no settings sheet.
  DialogState noJe = all;
  // Translate and the settings sheet need both engines, so losing either one disables them.
  noJe.jeReady = false;
  looks = ButtonLooks(noJe);
  EXPECT_FALSE(looks[kIdTranslate].enabled);
  EXPECT_FALSE(looks[kIdSettings].enabled);

  // Only the translation dictionary browser, no quick reference, speech not started.
  DialogState few;
  few.ejReady = few.jeReady = true;
  few.dictionaryBrowser = true;
  few.speechHidden = false;
  few.speak = true;
  looks = ButtonLooks(few);
  EXPECT_EQ(looks[kIdLookup], (ButtonLook{true, true, kIconLookupOne}));
  EXPECT_FALSE(looks[kIdChooseBrowser].visible);
  EXPECT_FALSE(looks[kIdQuickRefProgram].enabled);
  // The icon needs speak and speechReady together: speak is set here, yet the button stays
  // visible, disabled and silent.
  EXPECT_EQ(looks[kIdSpeak], (ButtonLook{true, false, kIconSilent}));
  EXPECT_EQ(looks[kIdSpeechSettings].enabled, false);

  // Nothing installed: the lookup is disabled, speech hidden.
  looks = ButtonLooks(DialogState{});
  // A default state counts speech as hidden, which is why the cases above clear speechHidden
  // themselves.
  EXPECT_FALSE(looks[kIdLookup].enabled);
  EXPECT_FALSE(looks[kIdSpeak].visible);
  EXPECT_FALSE(looks[kIdSpeechSettings].visible);
}

TEST(DialogModel, TheScrivelTableAddsItsThreeKeys) {
  EXPECT_EQ(AcceleratorTable(true), 288);
  EXPECT_EQ(AcceleratorTable(false), 287);
  // Returns the command of a plain key entry, skipping function keys; 0 means the table lacks the
  // key.
  auto has = [](int table, char key) {
    for (const Accelerator& a : Accelerators(table))
      if (!a.function && a.key == key) return a.command;
    return 0;
  };
  for (char key : {'G', 'L', 'M'}) {
    EXPECT_EQ(has(287, key), 0) << key;
    EXPECT_NE(has(288, key), 0) << key;
  }
  EXPECT_EQ(has(287, 'T'), kCmdTranslate);
  EXPECT_EQ(has(288, 'L'), kCmdLookup);
  EXPECT_EQ(Accelerators(287).size() + 3, Accelerators(288).size());
}

TEST(DialogModel, ControlsCarryTheirToolTips) {
  EXPECT_EQ(DialogControls().size(), 15u);
  // The result is dereferenced unchecked, since FindControl gives null for an unknown id, as the
  // last check shows.
  EXPECT_STREQ(FindControl(kIdClose)->toolTip, "Parlanを終了します [Ctrl+Q] / [Alt+F4]");
  EXPECT_EQ(FindControl(kIdInput)->toolTipString, 143);
  EXPECT_EQ(FindControl(4711), nullptr);
}

TEST(InterpSettingsStore, DefaultsAndARoundTripUnderMainOptions) {
  platform::ui::Profile profile(kProfileName);
  // Values left in the section would hide the defaults that the next check expects.
  profile.DeleteSection(kMainOptions);
  EXPECT_EQ(LoadSettings(profile), InterpSettings{});
  InterpSettings s;
  s.autoChange = 0;
  s.speak = 1;
  s.size = 3;
  s.rect = {10, 20, 480, 720};
  ASSERT_TRUE(SaveSettings(profile, s));
  EXPECT_EQ(LoadSettings(profile), s);
  // Reading the raw entry pins its stored name, which a round trip alone would not notice. The
  // rectangle's fourth number is the bottom edge, 720, not the height of 700.
  EXPECT_EQ(profile.GetInt(kMainOptions, "Dialog Bottom", 0), 720);
  profile.DeleteSection(kMainOptions);
}

}  // namespace
}  // namespace interp
