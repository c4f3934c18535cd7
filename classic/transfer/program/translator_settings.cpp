/*
 * Carries dialog settings between plain structs and an engine profile, which stores each number as
 * decimal text under a section and a key. Loading the dialog values folds odd stored numbers into
 * the choices a dialog can show, while saving writes the fields as they stand. The translation
 * time stays text in between, so Check has to accept it before Save turns it into a number.
 */
#include "classic/transfer/program/translator_settings.h"

#include <cctype>
#include <string>

#include "classic/common/engine_profile.h"

namespace classic {

namespace {

int Number(const EngineProfile& p, const char* section, const char* name, const char* fallback) {
  return static_cast<int>(p.GetNumber(section, name, fallback));
}

void Put(const EngineProfile& p, const char* section, const char* name, long value) {
  p.Set(section, name, std::to_string(value));
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

TranslationDialogValues TranslationDialogValues::Load(const EngineProfile& p) {
  TranslationDialogValues v;
  v.subject = Clamp(Number(p, "HONYAKU", "SYUGO", "0"), 0, 6);
  v.article = Clamp(Number(p, "HONYAKU", "KANSI", "0"), 0, 2);
  // Two kinds of switch follow. Those tested against 0 take every other number as on, those tested
  // against 1 take every other number as off: a stored 5 gives 1 for UKEMI but 0 for BZ_FLAG,
  // although both default to 1.
  v.passive = Number(p, "HONYAKU", "UKEMI", "1") == 0 ? 0 : 1;
  v.useUserWords = Number(p, "HONYAKU", "UJ_ACTIVE", "1") == 0 ? 0 : 1;
  v.markUserWords = Number(p, "HONYAKU", "UJ_FLAG", "0") == 1 ? 1 : 0;
  v.markFixedPhrases = Number(p, "HONYAKU", "TK_FLAG", "0") == 1 ? 1 : 0;
  v.beep = Number(p, "HONYAKU", "BZ_FLAG", "1") == 1 ? 1 : 0;
  v.popUp = Number(p, "HONYAKU", "PP_FLAG", "0") == 1 ? 1 : 0;
  // The clamped number goes back to text, so a loaded time passes Check: a stored 500 becomes
  // "120".
  v.time = std::to_string(Clamp(Number(p, "HONYAKU", "TRANS_TIME", "60"), 0, 120));
  return v;
}

std::string TranslationDialogValues::Check(std::string* caption) const {
  // The limit of three characters and the digit test come before std::stoi, which would throw on
  // empty or non-numeric text. "007" passes as 7, "121" is refused by the range.
  bool digits = !time.empty() && time.size() <= 3;
  for (char c : time) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (!digits || std::stoi(time) > 120) {
    if (caption) *caption = "翻訳設定";
    return "翻訳時間制限の値は 0-120 です。";
  }
  // Load clamps both to 0 or more, so a negative value can only have been set after loading.
  if (subject < 0 || article < 0) {
    if (caption) *caption = "和英翻訳";
    return "主語または冠詞の選択がされていません。";
  }
  return {};
}

void TranslationDialogValues::Save(const EngineProfile& p) const {
  Put(p, "HONYAKU", "SYUGO", subject);
  Put(p, "HONYAKU", "KANSI", article);
  Put(p, "HONYAKU", "UKEMI", passive);
  Put(p, "HONYAKU", "UJ_ACTIVE", useUserWords);
  Put(p, "HONYAKU", "UJ_FLAG", markUserWords);
  Put(p, "HONYAKU", "TK_FLAG", markFixedPhrases);
  Put(p, "HONYAKU", "BZ_FLAG", beep);
  Put(p, "HONYAKU", "PP_FLAG", popUp);
  // std::stoi throws on text without a leading number, and by then the other values are already
  // written; call this only after Check returned an empty text.
  Put(p, "HONYAKU", "TRANS_TIME", std::stoi(time));
}

ReadingDialogValues ReadingDialogValues::Load(const EngineProfile& p) {
  ReadingDialogValues v;
  // Only a stored 1 switches an option on, even where the default is on: a KUTEN of 2 reads as
  // off.
  v.blank = Number(p, "YOMIKOMI", "KSP", "0") == 1;
  v.tab = Number(p, "YOMIKOMI", "TAB", "0") == 1;
  v.kuten = Number(p, "YOMIKOMI", "KUTEN", "1") == 1;
  v.lineBreak = Number(p, "YOMIKOMI", "RET", "0") == 1;
  v.exclamation = Number(p, "YOMIKOMI", "KIGOU1", "1") == 1;
  v.question = Number(p, "YOMIKOMI", "KIGOU2", "1") == 1;
  v.keepBlanks = Number(p, "YOMIKOMI", "YSP", "1") == 1;
  v.keepPeriods = Number(p, "YOMIKOMI", "PERIOD", "1") == 1;
  v.target = Number(p, "YOMIKOMI", "TARGET", "0") == 1 ? 1 : 0;
  return v;
}

void ReadingDialogValues::Save(const EngineProfile& p) const {
  Put(p, "YOMIKOMI", "KSP", blank);
  Put(p, "YOMIKOMI", "TAB", tab);
  Put(p, "YOMIKOMI", "KUTEN", kuten);
  Put(p, "YOMIKOMI", "RET", lineBreak);
  Put(p, "YOMIKOMI", "KIGOU1", exclamation);
  Put(p, "YOMIKOMI", "KIGOU2", question);
  Put(p, "YOMIKOMI", "YSP", keepBlanks);
  Put(p, "YOMIKOMI", "PERIOD", keepPeriods);
  Put(p, "YOMIKOMI", "TARGET", target);
}

int LoadTranslationKey(const EngineProfile& p) {
  const int key = Number(p, "HONYAKU", "KEY", "0");
  // Anything outside the range means no key: 111 and 124 both read as 0.
  return key >= 112 && key <= 123 ? key : 0;
}

void SaveTranslationKey(const EngineProfile& p, int key) { Put(p, "HONYAKU", "KEY", key); }

DialogPosition LoadDialogPosition(const EngineProfile& p, const char* section, int desktopWidth,
                                  int desktopHeight) {
  DialogPosition d{Number(p, section, "X", "0"), Number(p, section, "Y", "0"), Number(p, section, "R", "0"),
                   Number(p, section, "B", "0")};
  // Only the top left corner is tested. The size survives the move: 2000, 100, 2400, 400 on a
  // desktop 1920 wide becomes 0, 0, 400, 300.
  if (d.left > desktopWidth || d.top > desktopHeight || d.left < 0 || d.top < 0) {
    d.right -= d.left;
    d.bottom -= d.top;
    d.left = d.top = 0;
  }
  return d;
}

void SaveDialogPosition(const EngineProfile& p, const char* section, const DialogPosition& d) {
  Put(p, section, "X", d.left);
  Put(p, section, "Y", d.top);
  Put(p, section, "R", d.right);
  Put(p, section, "B", d.bottom);
}

}  // namespace classic
