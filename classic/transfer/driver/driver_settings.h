// The profile settings the sentence driver works with: how a text is cut into sentences
// (section YOMIKOMI) and how a sentence is translated and marked (section HONYAKU).
#pragma once

namespace classic {

class EngineProfile;

struct ReadingSettings {
  bool blankEnds = false;       // KSP: a blank (half-width or ideographic) ends a sentence
  bool tabEnds = false;         // TAB
  bool kutenEnds = true;        // KUTEN: "。" or the half-width "｡"
  bool lineBreakEnds = false;   // RET
  bool exclamationEnds = true;  // KIGOU1: "!" or "！"
  bool questionEnds = true;     // KIGOU2: "?" or "？"
  bool keepBlanks = true;       // YSP: 0 drops the blanks
  bool keepPeriods = true;      // PERIOD: 0 drops "." and "．"
};

struct TranslationSettings {
  bool markUserWords = false;     // UJ_FLAG: user-dictionary words between two "〓"
  bool markFixedPhrases = false;  // TK_FLAG: "<定>" before a fixed phrase
  int transTime = 60;             // TRANS_TIME: seconds, 0 to 120
};

ReadingSettings LoadReadingSettings(const EngineProfile& profile);
TranslationSettings LoadTranslationSettings(const EngineProfile& profile);

}  // namespace classic
