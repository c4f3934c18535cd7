/*
 * Keeps the sheet's rectangle and page as five integers in one profile section, and gives each
 * page number its help file.
 */
#include "interp/quickref/sheet_settings.h"

namespace quickref {

SheetPlacement LoadSheetPlacement(ProfileStore& profile) {
  SheetPlacement p;
  // Without stored values all four edges are 0, which SheetPlacement::Empty takes for no
  // rectangle, since right <= left.
  p.top = profile.GetInt(kMainSection, "Dialog Top", 0);
  p.left = profile.GetInt(kMainSection, "Dialog Left", 0);
  p.bottom = profile.GetInt(kMainSection, "Dialog Bottom", 0);
  p.right = profile.GetInt(kMainSection, "Dialog Right", 0);
  p.page = profile.GetInt(kMainSection, "Dialog Page", 0);
  // The profile may hold any integer: with four pages, 3 is kept, while 4 and -1 become 0.
  if (p.page < 0 || p.page >= kPageCount) p.page = 0;
  return p;
}

void SaveSheetPlacement(ProfileStore& profile, const SheetPlacement& p) {
  profile.WriteInt(kMainSection, "Dialog Top", p.top);
  profile.WriteInt(kMainSection, "Dialog Left", p.left);
  profile.WriteInt(kMainSection, "Dialog Bottom", p.bottom);
  profile.WriteInt(kMainSection, "Dialog Right", p.right);
  profile.WriteInt(kMainSection, "Dialog Page", p.page);
}

const char* HelpFileOfPage(int page) {
  static const char* const kFiles[kPageCount] = {"VTET_WORLDCLOCK.HLP", "VTET_WEIGHTS.HLP",
                                                 "VTET_CALENDAR.HLP", "VTET_CURRENCY.HLP"};
  return page >= 0 && page < kPageCount ? kFiles[page] : "";
}

}  // namespace quickref
