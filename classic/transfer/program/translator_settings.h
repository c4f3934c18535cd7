// The settings the translator's three dialogs edit, as plain values: the translation settings
// (HONYAKU), the reading settings (YOMIKOMI) and the translation key, each with its defaults,
// its check and its place in the engine profile; and the dialogs' stored positions.
#pragma once

#include <string>

namespace classic {

class EngineProfile;

struct TranslationDialogValues {
  int subject = 0;           // SYUGO: 0 it .. 6 she (-1: nothing chosen)
  int article = 0;           // KANSI: 0 a, 1 the, 2 none
  int passive = 1;           // UKEMI: 0 imperative, 1 passive
  int useUserWords = 1;      // UJ_ACTIVE
  int markUserWords = 0;     // UJ_FLAG
  int markFixedPhrases = 0;  // TK_FLAG
  int beep = 1;              // BZ_FLAG
  int popUp = 0;             // PP_FLAG
  std::string time = "60";   // TRANS_TIME as typed

  static TranslationDialogValues Load(const EngineProfile& profile);
  // The defaults button: both lists at their first entry, passive, the user dictionary used and
  // nothing marked, a beep and no pop-up, 60 seconds.
  static TranslationDialogValues Defaults() { return {}; }
  // The message that refuses the values (UTF-8) and its caption, or an empty text.
  std::string Check(std::string* caption) const;
  void Save(const EngineProfile& profile) const;
};

struct ReadingDialogValues {
  bool blank = false, tab = false, kuten = true, lineBreak = false, exclamation = true, question = true,
       keepBlanks = true, keepPeriods = true;
  int target = 0;

  static ReadingDialogValues Load(const EngineProfile& profile);
  static ReadingDialogValues Defaults() { return {}; }
  void Save(const EngineProfile& profile) const;
};

// The translation key: a virtual-key code 112-123 (F1-F12), or 0 for none.
int LoadTranslationKey(const EngineProfile& profile);
void SaveTranslationKey(const EngineProfile& profile, int key);

struct DialogPosition {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// A position (section HWINSIZ, YWINSIZ or KWINSIZ); one that lies beyond the desktop reads as
// 0, 0.
DialogPosition LoadDialogPosition(const EngineProfile& profile, const char* section, int desktopWidth,
                                  int desktopHeight);
void SaveDialogPosition(const EngineProfile& profile, const char* section, const DialogPosition& p);

}  // namespace classic
