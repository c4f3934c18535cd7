/*
 * Tests the contents of a word form before registration and answers the questions those tests
 * raise, such as the conjugation type of a verb. CheckNoun, CheckVerb and CheckOther each collect
 * their messages in one UTF-8 string, every message starting with a line break; an empty string
 * means that nothing was found. Form texts are Shift-JIS, but table headwords are compared in EUC,
 * so a text goes through HeadwordKey before a lookup.
 */
#include "classic/analyzer/editor/registration_checks.h"

#include <algorithm>

#include "classic/analyzer/editor/word_search.h"
#include "classic/common/kanji_code.h"
#include "platform/text/cp932.h"

namespace classic {

std::string ToSjis(std::string_view utf8) { return platform::text::Utf8ToCp932(utf8); }
std::string FromSjis(std::string_view sjis) { return platform::text::Cp932ToUtf8(sjis); }
std::string HeadwordKey(std::string_view sjis) { return SjisToEucKeepSingle(sjis); }

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The two-byte characters of a Shift-JIS text, or false at the first single byte.
bool SplitWide(std::string_view euc, std::vector<std::string_view>* chars) {
  // The input is already EUC here, where a byte below 0x80 is a character of its own. On false,
  // the characters before that point stay in the list.
  for (std::size_t i = 0; i < euc.size(); i += 2) {
    if (static_cast<unsigned char>(euc[i]) < 0x80 || i + 1 >= euc.size()) return false;
    chars->push_back(euc.substr(i, 2));
  }
  return true;
}

void AppendDuplicate(const UserWordDictionary& table, std::string_view sjis, int wordClass,
                     const RegistrationState& state, std::string* messages, bool* found = nullptr) {
  // The flag is cleared first because the early returns below leave it as it is.
  if (found) *found = false;
  // An unchanged entry would find itself in the table. An empty text or one over 40 bytes is not
  // looked up.
  if (state.unchangedModify || sjis.empty() || sjis.size() > 40) return;
  if ((wordClass < 4 || wordClass == kSahenVerb) && state.mode == 2 && state.partnerClass != 0) return;
  if (FindDuplicate(table, HeadwordKey(sjis), wordClass) < 0) return;
  *messages += "\n「" + FromSjis(sjis) + "」はすでに登録されています。";
  if (found) *found = true;
}

}  // namespace

void CheckField(std::string_view sjis, FieldKind kind, std::string_view label, std::string* messages) {
  const std::string l(label);
  // Half-width katakana and an empty text each end the check with a single message. English fields
  // get no further test than these two.
  if (HasHalfWidthKatakana(sjis)) {
    *messages += "\n" + l + "に半角カタカナ文字が含まれています。";
    return;
  }
  const std::string euc = SjisToEucKeepSingle(sjis);
  if (euc.empty()) {
    *messages += "\n" + l + "が入力されていません。";
    return;
  }
  if (kind == FieldKind::kJapanese) {
    if (std::any_of(euc.begin(), euc.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      *messages += "\n" + l + "に半角文字が含まれています。";
    return;
  }
  if (kind != FieldKind::kPattern) return;
  std::vector<std::string_view> chars;
  if (!SplitWide(euc, &chars)) *messages += "\n" + l + "に半角文字が含まれています。";
  const std::string star = HeadwordKey(ToSjis("＊"));
  const std::string query = HeadwordKey(ToSjis("？"));
  int stars = 0;
  int runs = 0;
  bool inRun = false;
  for (std::string_view c : chars) {
    if (c == star) ++stars;
    const bool q = c == query;
    // Neighbouring ？ count as one run: "？？" is one wildcard, but "？" on both sides of another
    // character makes two. One ＊ together with one run is accepted.
    if (q && !inRun) ++runs;
    inRun = q;
  }
  if (stars > 1 || runs > 1) *messages += "\n" + l + "にワイルドカード（＊、？）が複数存在します。";
  if (!chars.empty() &&
      (chars.back() == HeadwordKey(ToSjis("。")) || chars.back() == HeadwordKey(ToSjis("．"))))
    *messages += "\n" + l + "の末尾が句点（。．）で終わっています。";
}

// Classes of one group count as the same word in the duplicate search, so a サ変 noun collides with
// a plain noun and a サ変 verb with a plain verb.
int DuplicateGroup(int wordClass) {
  if (wordClass == kSahenNoun) return kNoun;
  if (wordClass == kSahenVerb) return kVerb;
  return wordClass;
}

int FindDuplicate(const UserWordDictionary& table, std::string_view headwordEuc, int wordClass) {
  const int group = DuplicateGroup(wordClass);
  // The first two slots are not part of the sorted order, so they are tested separately and must
  // not end the search.
  for (int slot = 0; slot < 2; ++slot)
    if (table.Holds(slot) && DuplicateGroup(table[slot].wordClass) == group &&
        table[slot].headword == headwordEuc)
      return slot;
  const unsigned char first = headwordEuc.empty() ? 0 : static_cast<unsigned char>(headwordEuc[0]);
  for (int slot = 2; slot < table.Count(); ++slot) {
    const UserWord& w = table[slot];
    // The early end relies on the slots from 2 on being in ascending order of the first headword
    // byte. Only that byte is compared, so entries sharing it are all visited.
    if (!w.headword.empty() && static_cast<unsigned char>(w.headword[0]) > first) break;
    if (DuplicateGroup(w.wordClass) == group && w.headword == headwordEuc) return slot;
  }
  return -1;
}

bool FirstSoundIsVowel(std::string_view english) {
  const auto at = english.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  // Setting bit 0x20 turns a capital into its small letter, so "Apple" and "apple" give the same
  // answer. A blank text gives false.
  const char c = static_cast<char>(english[at] | 0x20);
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

std::vector<std::string> EnglishWords(std::string_view english) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = english.find_first_not_of(' ', at)) != std::string_view::npos) {
    // For the last word find gives npos, which min turns into the end of the text. Runs of spaces
    // separate only once, so "data  base" is two words.
    const std::size_t end = std::min(english.find(' ', at), english.size());
    words.emplace_back(english.substr(at, end - at));
    at = end;
  }
  return words;
}

int ConjugationTypeOf(std::string_view h) {
  const auto ends = [&](const char* utf8) { return EndsWith(h, ToSjis(utf8)); };
  // Longer endings must be tested before single characters, because する and くる also end in る, and
  // いく in く. Six bytes mean that a stem character is required: a bare ずる falls through to the
  // plain る, type 8.
  if (h.size() >= 6 && (ends("じる") || ends("ずる"))) return 11;
  if (h.size() >= 4) {
    if (ends("くる") || ends("来る")) return 12;
    // する alone is type 13, and with something before it, as in 勉強する, type 20.
    if (ends("する")) return h == ToSjis("する") ? 13 : 20;
    if (ends("いく") || ends("行く")) return 14;
    static const char* const kLast[] = {"く", "ぐ", "す", "つ", "ぬ", "ぶ", "む", "る", "う"};
    // The position in the list plus one is the type number, matching the order of names in
    // ConjugationName: 書く ends in the first entry and is type 1.
    for (int i = 0; i < 9; ++i)
      if (ends(kLast[i])) return i + 1;
  }
  return 0;
}

// The length is in Shift-JIS bytes, two for each character: 4 for endings such as する, 2 for a
// single final character.
int EndingLength(int type) { return type == 11 || type == 12 || type == 13 || type == 20 ? 4 : 2; }

std::vector<int> ConjugationChoices(int derived) {
  switch (derived) {
    case 0:
      return {};
    case 8:
    case 10:
      // The spelling cannot tell the 五段 verb 切る from the 一段 verb 食べる, so both types are offered
      // for a final る.
      return {8, 10};
    case 11:
    case 12:
    case 13:
      return {derived, 8, 10};
    case 14:
      return {14, 1};
    case 20:
      return {20, 13, 8, 10};
    default:
      return {derived};
  }
}

int PreselectedChoice(const std::vector<int>& choices, int current) {
  if (choices.empty()) return -1;
  const auto it = std::find(choices.begin(), choices.end(), current);
  // A current type that is not among the choices selects the first one, which for a special ending
  // is the derived type itself.
  return it == choices.end() ? 0 : static_cast<int>(it - choices.begin());
}

std::string ConjugationName(int type) {
  static const char* const kNames[] = {"",         "カ行五段", "ガ行五段", "サ行五段", "タ行五段",
                                       "ナ行五段", "バ行五段", "マ行五段", "ラ行五段", "ワ行五段",
                                       "一段",     "ザ変",     "カ変",     "サ変非名", "行く"};
  // Type 20 lies outside the table of names and has to be caught before the range test.
  if (type == 20) return "サ変";
  return type >= 1 && type <= 14 ? kNames[type] : "";
}

std::string CheckNoun(const UserWordDictionary& table, const WordEntry& n, const RegistrationState& state) {
  std::string m;
  if (state.defaults) return m;
  AppendDuplicate(table, n.headword, kNoun, state, &m);
  if (n.subcategory == 1 && n.headword.size() > 36)
    m += "\n日本語が長すぎます（サ変名詞は日本語は１８文字までです）。";
  CheckField(n.headword, FieldKind::kJapanese, "日本語", &m);
  CheckField(n.english, FieldKind::kEnglish, "英語", &m);
  if (n.semantics.none()) m += "\n意味情報が選択されていません。";
  // The plural text matters only for a countable noun with an irregular plural; in other cases it
  // is not checked.
  if (n.numberType == 0 && n.plural == 1) CheckField(n.pluralText, FieldKind::kEnglish, "複数形", &m);
  return m;
}

std::string CheckVerb(const UserWordDictionary& table, const WordEntry& v, const RegistrationState& state) {
  std::string m;
  bool found = false;
  AppendDuplicate(table, v.headword, kVerb, state, &m, &found);
  // A verb in くる is also looked up as 来る and the other way round: 持ってくる is refused when 持って来る is
  // in the table. The second lookup is skipped if the first already found a duplicate.
  if (!found && v.inflectionType == 12) {
    const std::string kuru = ToSjis("くる");
    const std::string ki = ToSjis("来る");
    std::string other;
    if (EndsWith(v.headword, kuru)) other = v.headword.substr(0, v.headword.size() - kuru.size()) + ki;
    if (EndsWith(v.headword, ki)) other = v.headword.substr(0, v.headword.size() - ki.size()) + kuru;
    std::string extra;
    if (!other.empty()) AppendDuplicate(table, other, kVerb, state, &extra, &found);
    if (found) m += extra + "\n「くる」と「来る」は同一単語扱いです。";
  }
  CheckField(v.headword, FieldKind::kJapanese, "日本語", &m);
  CheckField(v.english, FieldKind::kEnglish, "英語", &m);
  if (v.pastForms == 2) {
    CheckField(v.past, FieldKind::kEnglish, "過去形", &m);
    CheckField(v.pastParticiple, FieldKind::kEnglish, "過去分詞形", &m);
  }
  if (v.inflectionType == 0) m += "\n活用形が決まりません。（日本語は終止形で入力してください。）";
  return m;
}

std::string CheckOther(const UserWordDictionary& table, const WordEntry& e, const RegistrationState& state) {
  std::string m;
  // For a continuative form the headword and English tests are left out, but the ending and the
  // comparison forms are still checked.
  const bool continuative = state.continuativeOf != 0;
  const int c = e.wordClass;
  if (!continuative) {
    AppendDuplicate(table, e.headword, c, state, &m);
    CheckField(e.headword, FieldKind::kJapanese, "日本語", &m);
  }
  if (c == kAdjective || c == kAdjectivalNoun) {
    const std::string tail = ToSjis(c == kAdjective ? "い" : "だ");
    // Ending tests are skipped for an empty text or one with half-width katakana, for which
    // CheckField has its own messages.
    if (!e.headword.empty() && !HasHalfWidthKatakana(e.headword)) {
      if (!EndsWith(e.headword, tail))
        m += c == kAdjective ? "\n日本語の末尾が「い」で終わっていません。"
                             : "\n日本語の末尾が「だ」で終わっていません。";
      else if (e.headword == tail)
        m += "\n日本語の語幹がありません。";
    }
  }
  if (!continuative) CheckField(e.english, FieldKind::kEnglish, "英語", &m);
  const bool comparable = c == kAdjective || c == kAdjectivalNoun || c == kAdverb || c == kDeterminer;
  if (comparable && e.comparison == 3) {
    CheckField(e.comparative, FieldKind::kEnglish, "比較級", &m);
    CheckField(e.superlative, FieldKind::kEnglish, "最上級", &m);
  }
  // The adverb form is optional, so it is checked only when filled in; otherwise CheckField would
  // report it as missing.
  if ((c == kAdjective || c == kAdjectivalNoun) && !e.adverbForm.empty())
    CheckField(e.adverbForm, FieldKind::kEnglish, "連用形の英訳", &m);
  if (c == kCounter && e.numberType == 0 && e.plural == 1)
    CheckField(e.pluralText, FieldKind::kEnglish, "複数形", &m);
  return m;
}

std::string ContinuativeHeadword(std::string_view sjis, int wordClass) {
  if (sjis.size() < 2) return std::string(sjis);
  // The last two bytes are the final character い or だ: 高い becomes 高く, and 静かだ becomes 静かに. The
  // ending is replaced without being tested, so the headword must already have the right one.
  return std::string(sjis.substr(0, sjis.size() - 2)) + ToSjis(wordClass == kAdjective ? "く" : "に");
}

}  // namespace classic
