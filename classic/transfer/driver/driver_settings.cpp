/*
 * Fills the two settings structs from the profile, each value with its own fallback text for a
 * missing entry. On/off settings go through one strict test, and the time limit is forced into its
 * range.
 */
#include "classic/transfer/driver/driver_settings.h"

#include "classic/common/engine_profile.h"

namespace classic {

namespace {

// Only the number 1 switches a setting on: 0, 2 or -1 all read as off.
bool Flag(const EngineProfile& profile, const char* section, const char* name, const char* fallback) {
  return profile.GetNumber(section, name, fallback) == 1;
}

}  // namespace

ReadingSettings LoadReadingSettings(const EngineProfile& profile) {
  ReadingSettings s;
  s.blankEnds = Flag(profile, "YOMIKOMI", "KSP", "0");
  s.tabEnds = Flag(profile, "YOMIKOMI", "TAB", "0");
  s.kutenEnds = Flag(profile, "YOMIKOMI", "KUTEN", "1");
  s.lineBreakEnds = Flag(profile, "YOMIKOMI", "RET", "0");
  s.exclamationEnds = Flag(profile, "YOMIKOMI", "KIGOU1", "1");
  s.questionEnds = Flag(profile, "YOMIKOMI", "KIGOU2", "1");
  s.keepBlanks = Flag(profile, "YOMIKOMI", "YSP", "1");
  s.keepPeriods = Flag(profile, "YOMIKOMI", "PERIOD", "1");
  return s;
}

TranslationSettings LoadTranslationSettings(const EngineProfile& profile) {
  TranslationSettings s;
  s.markUserWords = Flag(profile, "HONYAKU", "UJ_FLAG", "0");
  s.markFixedPhrases = Flag(profile, "HONYAKU", "TK_FLAG", "0");
  // The settings dialog keeps the limit in 0-120; a value written by another program is held
  // to the same range.
  const long t = profile.GetNumber("HONYAKU", "TRANS_TIME", "60");
  // The range is applied while the value is still a long, so narrowing to int cannot change it: -5
  // gives 0, 500 gives 120.
  s.transTime = t < 0 ? 0 : t > 120 ? 120 : static_cast<int>(t);
  return s;
}

}  // namespace classic
