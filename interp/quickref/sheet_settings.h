// What the sheet keeps between runs ("Main Options"): where it stood and which page was open,
// and the help file of each page.
#pragma once

#include <string>

#include "interp/quickref/profile_store.h"

namespace quickref {

inline constexpr const char* kMainSection = "Main Options";
inline constexpr int kPageCount = 4;  // world clock, measures, calendar, currency

/// The sheet's normal-position rectangle and active page.
struct SheetPlacement {
  int top = 0, left = 0, bottom = 0, right = 0;
  int page = 0;
  /// No rectangle stored: the sheet is centred.
  bool Empty() const { return right <= left || bottom <= top; }
};

/// A stored page outside the four reads as the first.
SheetPlacement LoadSheetPlacement(ProfileStore& profile);
void SaveSheetPlacement(ProfileStore& profile, const SheetPlacement& placement);

/// "VTET_WORLDCLOCK.HLP" … "VTET_CURRENCY.HLP" for pages 0–3, empty for others.
const char* HelpFileOfPage(int page);

}  // namespace quickref
