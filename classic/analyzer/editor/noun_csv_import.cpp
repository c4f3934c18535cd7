/*
 * Reads comma-separated lines into noun entries and hands the good ones to the registrar.
 * ImportNounCsv cuts the data into lines, ParseNounLine builds an entry from the defaults and lets
 * filled fields replace them, and ReadCsvField moves a shared position along the line. Errors
 * travel as numbers until the import turns them into text and asks the callback whether to go on.
 * The default values themselves are kept in the profile section USER_DEF.
 */
#include "classic/analyzer/editor/noun_csv_import.h"

#include <array>

#include "classic/analyzer/editor/registration_checks.h"
#include "classic/analyzer/editor/word_registrar.h"
#include "classic/common/engine_profile.h"

namespace classic {

namespace {

// The position of a name is its bit number in the semantics set and its character in J_SEM, so
// reordering the names would change the meaning of stored defaults.
constexpr std::array<const char*, kSemanticGroups> kSemanticNames = {
    "人・組織", "動植物", "部品", "道具", "食べ物",   "乗り物", "書類", "材料", "金銭",    "発生物",
    "現象",     "行為",   "単位", "性質", "知的産物", "時間",   "地名", "場所", "イベント"};

// The index of a field value among names (UTF-8), or -1.
int IndexOf(std::string_view sjis, std::initializer_list<const char*> names) {
  // The names are UTF-8 in the source and the field is Shift-JIS, so each name is converted before
  // the bytes are compared.
  int i = 0;
  for (const char* n : names) {
    if (sjis == ToSjis(n)) return i;
    ++i;
  }
  return -1;
}

// Empty parts are kept: "a//b" gives three parts and an empty text gives one. The parts are views
// into the text and must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

}  // namespace

NounDefaults ReadNounDefaults(const EngineProfile& profile) {
  NounDefaults d;
  const long sub = profile.GetNumber("USER_DEF", "J_SUBCAT", "100");
  // The value 100 stands for a missing key. Without J_SUBCAT the other keys are not read and the
  // built-in defaults are returned with `set` false.
  if (sub == 100) return d;
  d.set = true;
  d.subcategory = sub == 1 ? 1 : 0;
  const auto keep = [&](const char* key, int* value, int high) {
    const long v = profile.GetNumber("USER_DEF", key, "100");
    // A missing key reads as 100, above the highest value passed here, so it leaves the default
    // just as a bad number does.
    if (v >= 0 && v <= high) *value = static_cast<int>(v);
  };
  const long head = profile.GetNumber("USER_DEF", "HEAD_POS", "100");
  if (head != 100) d.lastWordIsMain = head == 1;
  const std::string sem = profile.Get("USER_DEF", "J_SEM", "-");
  // The string needs exactly one character for each group; with another length, such as the "-" of
  // a missing key, no group is set.
  if (sem.size() == kSemanticGroups)
    for (int i = 0; i < kSemanticGroups; ++i)
      d.semantics[static_cast<std::size_t>(i)] = sem[static_cast<std::size_t>(i)] == '1';
  keep("E_ART", &d.article, 3);
  keep("E_NUM", &d.numberType, 2);
  keep("INFLECTION", &d.plural, 1);
  keep("HEAD_PRO", &d.pronunciation, 2);
  return d;
}

bool WriteNounDefaults(const EngineProfile& profile, const NounDefaults& d) {
  std::string sem;
  for (int i = 0; i < kSemanticGroups; ++i) sem += d.semantics[static_cast<std::size_t>(i)] ? '1' : '0';
  bool ok = profile.Set("USER_DEF", "J_SUBCAT", std::to_string(d.subcategory));
  ok = profile.Set("USER_DEF", "HEAD_POS", d.lastWordIsMain ? "1" : "0") && ok;
  ok = profile.Set("USER_DEF", "J_SEM", sem) && ok;
  ok = profile.Set("USER_DEF", "E_ART", std::to_string(d.article)) && ok;
  ok = profile.Set("USER_DEF", "E_NUM", std::to_string(d.numberType)) && ok;
  ok = profile.Set("USER_DEF", "INFLECTION", std::to_string(d.plural)) && ok;
  return profile.Set("USER_DEF", "HEAD_PRO", std::to_string(d.pronunciation)) && ok;
}

// The line `"a,b",c` gives a,b and leaves the position on c. Searching by single bytes works in
// Shift-JIS because neither the quote nor the comma can be the second byte of a character.
int ReadCsvField(std::string_view line, std::size_t* position, std::string* out, std::size_t limit) {
  out->clear();
  bool tooLong = false;
  const auto put = [&](char c) {
    // Characters beyond the limit are still consumed, so the position ends up behind the field.
    if (out->size() < limit)
      out->push_back(c);
    else
      tooLong = true;
  };
  std::size_t i = *position;
  if (i < line.size() && line[i] == '"') {
    ++i;
    while (i < line.size()) {
      if (line[i] == '"') {
        // A doubled quote inside quotes stands for one quote character; a single one closes the
        // quoted part. Text between the closing quote and the comma is added to the field.
        if (i + 1 < line.size() && line[i + 1] == '"') {
          put('"');
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      put(line[i++]);
    }
  }
  while (i < line.size() && line[i] != ',') put(line[i++]);
  const bool comma = i < line.size();
  *position = comma ? i + 1 : i;
  if (tooLong) return -1;
  return comma ? 1 : 0;
}

std::string CsvErrorText(int error) {
  switch (error) {
    case 5:
      return "日本語が長すぎます。";
    case 6:
      return "日本語が入力されていません。";
    case 7:
      return "英訳が長すぎます。";
    case 8:
      return "英訳が入力されていません。";
    case 11:
      return "主名詞の位置の値が異常です。";
    case 12:
      return "意味情報が異常です。";
    case 13:
      return "意味情報がありません。";
    case 14:
      return "英訳の冠詞が異常です。";
    case 15:
      return "可算／不可算が異常です。";
    case 16:
      return "複数形のタイプが異常です。";
    case 17:
      return "複数形が長すぎます。";
    case 18:
      return "先頭の発音が異常です。";
    case 19:
      return "不規則活用であるにもかかわらず、複数形が入力されていません。";
    case 20:
      return "同じ単語がすでに登録されています。";
    case 21:
      return "メモリ不足のため単語の登録に失敗しました。";
    case 24:
      return "規則活用であるにもかかわらず、複数形が入力されています。";
    default:
      return "";
  }
}

// Errors in the two required fields return at once. Those in the optional fields are remembered
// while reading goes on, and the first one is returned. The caller's noun is written only on
// success.
int ParseNounLine(std::string_view line, const NounDefaults& d, const UserWordDictionary* table,
                  WordEntry* noun) {
  std::size_t at = 0;
  std::string japanese;
  std::string english;
  int more = ReadCsvField(line, &at, &japanese, 40);
  if (more < 0) return 5;
  // Control bytes do not count: they are dropped from the headword.
  if (HeadwordKey(japanese).empty()) return 6;
  // When the line ended after the Japanese, English stays empty and the line gets error 8.
  more = more == 0 ? 0 : ReadCsvField(line, &at, &english, 47);
  if (more < 0) return 7;
  if (english.empty()) return 8;

  WordEntry n;
  n.wordClass = kNoun;
  n.headword = japanese;
  n.english = english;
  n.semantics = d.semantics;
  n.article = d.article;
  n.numberType = d.numberType;
  n.plural = d.plural;
  const auto words = static_cast<int>(EnglishWords(english).size());
  // Positions count from 1: for three English words the main noun is 3 or 1, depending on the
  // default. For a single word the list is left as it was.
  if (words > 1) n.headPositions = {static_cast<std::int16_t>(d.lastWordIsMain ? words : 1)};
  n.pronunciation = d.pronunciation == 2 ? (FirstSoundIsVowel(english) ? 1 : 0) : d.pronunciation;

  int error = 0;
  const auto fail = [&](int e) {
    if (error == 0) error = e;
  };
  std::string field;
  for (int number = 3; number <= 9 && more > 0; ++number) {
    more = ReadCsvField(line, &at, &field, 255);
    // An empty field leaves the default that was put into the entry above.
    if (field.empty()) continue;
    switch (number) {
      case 3: {
        std::vector<std::int16_t> positions;
        const auto parts = SplitAt(field, '/');
        if (parts.size() > 25) fail(11);
        for (std::string_view p : parts) {
          int v = 0;
          // At most three digits are taken, which keeps the number small until the range test.
          // With three English words "1/3" gives positions 1 and 3, while "4" and "0" are errors.
          bool digits = !p.empty() && p.size() <= 3;
          for (std::size_t k = 0; digits && k < p.size(); ++k) {
            if (p[k] < '0' || p[k] > '9') digits = false;
            v = v * 10 + (p[k] - '0');
          }
          if (!digits || v < 1 || v > words) {
            fail(11);
            break;
          }
          positions.push_back(static_cast<std::int16_t>(v));
        }
        n.headPositions = positions;
        break;
      }
      case 4: {
        std::bitset<kSemanticGroups> flags;
        for (std::string_view name : SplitAt(field, '/')) {
          int found = -1;
          if (name.size() <= 20)
            for (int i = 0; i < kSemanticGroups; ++i)
              if (name == ToSjis(kSemanticNames[static_cast<std::size_t>(i)])) found = i;
          if (found < 0) {
            fail(12);
            break;
          }
          flags.set(static_cast<std::size_t>(found));
        }
        // The named classes replace the default ones; they are not added to them.
        n.semantics = flags;
        break;
      }
      case 5: {
        int v = IndexOf(field, {"制限なし", "the", "a", "つけない"});
        // The index is the stored article number, so the order of the names matters here and in
        // the similar cases below.
        if (field == "THE") v = 1;
        if (field == "A") v = 2;
        if (v < 0)
          fail(14);
        else
          n.article = v;
        break;
      }
      case 6: {
        const int v = IndexOf(field, {"可算", "不可算", "常に複数形"});
        if (v < 0)
          fail(15);
        else
          n.numberType = v;
        break;
      }
      case 7: {
        const int v = IndexOf(field, {"規則", "不規則"});
        if (v < 0)
          fail(16);
        else
          n.plural = v;
        break;
      }
      case 8:
        if (field.size() > 50) {
          fail(17);
          field.resize(50);
        }
        n.pluralText = field;
        break;
      case 9: {
        const int v = IndexOf(field, {"子音", "母音"});
        if (v < 0)
          fail(18);
        else
          n.pronunciation = v;
        break;
      }
      default:
        break;
    }
  }
  // This test waits until the fields are read, because field 4 may supply the classes that the
  // defaults lack.
  if (n.semantics.none()) fail(13);
  if (error) return error;
  // The search for a plain noun also finds サ変 nouns, so one test covers both classes this function
  // can produce.
  if (table && FindDuplicate(*table, HeadwordKey(n.headword), kNoun) >= 0) return 20;
  // The plural type and its text may come from different fields or from the defaults, so they can
  // be compared only at the end.
  if (n.plural == 1 && n.pluralText.empty()) return 19;
  if (n.plural == 0 && !n.pluralText.empty()) return 24;
  n.subcategory = d.subcategory;
  // The class follows the default subcategory; no field of the line can change it.
  n.wordClass = static_cast<std::uint8_t>(d.subcategory == 1 ? kSahenNoun : kNoun);
  *noun = n;
  return 0;
}

CsvImportResult ImportNounCsv(std::string_view data, const NounDefaults& defaults, UserWordDictionary& table,
                              WordRegistrar& registrar,
                              const std::function<bool(const std::string&)>& onError) {
  CsvImportResult r;
  std::size_t at = 0;
  // A final line break does not produce an extra line, but a blank line in between is counted and
  // rejected with error 6.
  while (at < data.size()) {
    std::size_t end = data.find('\n', at);
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line is text: it ends at a NUL byte, which no field may hold.
    line = line.substr(0, line.find('\0'));
    ++r.lines;
    WordEntry noun;
    int error = ParseNounLine(line, defaults, &table, &noun);
    if (error == 0) {
      if (registrar.AddEntry(noun, noun.wordClass))
        ++r.added;
      else
        error = 21;
    }
    if (error == 0) continue;
    ++r.rejected;
    const std::string shown = FromSjis(line.substr(0, 130));
    const std::string text = CsvErrorText(error) + "(" + std::to_string(r.lines) + "行目)\n" +
                             "この単語を無視して処理を続けますか？" + "\n\n" + shown;
    // Stopping does not take back the nouns that earlier lines added.
    if (!onError(text)) {
      r.stopped = true;
      return r;
    }
  }
  return r;
}

}  // namespace classic
