/*
 * Answers what a list of dictionary entries needs to know when it is drawn, sorted and searched,
 * in functions that keep no state between calls. Column texts and row comparisons use the same
 * column numbers, 0 to 2, and take the headword from HeadwordOf. Texts come and go in code page
 * 932, but the two word functions convert to UTF-16 to look at characters instead of bytes. A word
 * from outside goes through NormalizePendingWord before PassesWordTest, which accepts the ASCII
 * blank as its only blank.
 */
#include "wordbook/editor/entry_list_model.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "wordbook/entry_group.h"

namespace wordbook {

namespace {

std::string AsciiUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The string comparison takes bytes as unsigned, so code page 932 lead bytes sort after ASCII. The
// result is reduced to -1, 0 or 1, which lets CompareRows negate it.
int Bytewise(const std::string& a, const std::string& b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool IsBlankUnit(char16_t u) { return u == u' ' || u == u'\u3000' || u == u'\r' || u == u'\n' || u == u'\t'; }

// Letters and digits of the scripts a headword or its reading is written in.
bool IsLetterOrDigit(char16_t u) {
  if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) return true;
  if (u >= 0xC0 && u <= 0x24F) return u != 0xD7 && u != 0xF7;    // Latin letters with marks
  if (u >= 0x370 && u <= 0x4FF) return true;                     // Greek, Cyrillic
  if (u >= 0x3041 && u <= 0x3096) return true;                   // hiragana
  if ((u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC) return true;  // katakana
  // Besides the two ideograph ranges this takes U+3005, the repeat mark 々, so that a word such as
  // 人々 passes.
  if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || u == 0x3005) return true;
  if ((u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A))
    return true;
  return u >= 0xFF66 && u <= 0xFF9F;  // half-width katakana
}

bool IsJoiner(char16_t u) { return u == u' ' || u == u'-' || u == u'\'' || u == u'.'; }

}  // namespace

const std::vector<ListColumn>& ListColumns() {
  static const std::vector<ListColumn> columns = {
      {"原形", "YWidth", 100}, {"品詞", "IWidth", 60}, {"訳語", "PWidth", 100}};
  return columns;
}

int ClampColumnWidth(int stored) { return std::max(stored, kMinimumColumnWidth); }

std::string KindColumnText(int kind) {
  static const char* const names[] = {"形容詞", "副詞", "名詞", "動詞", "接続詞", "前置詞", "前置詞句"};
  return kind >= 1 && kind <= 7 ? Sjis(names[kind - 1]) : std::string();
}

std::string ColumnText(const ej::UDEntryGroupInfo_EX& group, int column) {
  switch (column) {
    case 0:
      return HeadwordOf(group);
    case 1:
      return KindColumnText(group.kind);
    case 2:
      return group.japanese;
    default:
      return {};
  }
}

int KindRank(int kind) {
  // The kind is the index and the rank the value: kind 3 (noun) has rank 0 and sorts first, while
  // a kind outside 0 to 7 gets 8 and sorts last.
  static const int ranks[] = {7, 2, 3, 0, 1, 5, 4, 6};  // by kind 0 to 7
  return kind >= 0 && kind <= 7 ? ranks[kind] : 8;
}

int CompareRows(const ej::UDEntryGroupInfo_EX& a, const ej::UDEntryGroupInfo_EX& b, int column) {
  if (column == 0) {
    const std::string& ha = HeadwordOf(a);
    const std::string& hb = HeadwordOf(b);
    const int c = Bytewise(AsciiUpper(ha), AsciiUpper(hb));
    // The headwords differ at most in ASCII case here. The sign is turned, so "apple" precedes
    // "Apple" although 'a' is the greater byte.
    return c != 0 ? c : -Bytewise(ha, hb);
  }
  if (column == 1) {
    const int ra = KindRank(a.kind), rb = KindRank(b.kind);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
  }
  return Bytewise(a.japanese, b.japanese);
}

std::vector<int> MatchingRows(const std::vector<const ej::UDEntryGroupInfo_EX*>& rows,
                              const std::string& word) {
  std::vector<int> out;
  const std::string wanted = AsciiLower(word);
  // Null rows are skipped but still counted, so the results are positions in `rows`, in ascending
  // order.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] && AsciiLower(HeadwordOf(*rows[i])) == wanted) out.push_back(static_cast<int>(i));
  return out;
}

// Blanks inside are replaced one for one, not merged: "big\r\ndog" becomes "big", two blanks and
// "dog", which PassesWordTest then refuses as two joiners in a row. A word of blanks alone becomes
// empty.
std::string NormalizePendingWord(const std::string& word) {
  std::u16string units = platform::text::Cp932ToUtf16(word);
  size_t begin = 0, end = units.size();
  while (begin < end && IsBlankUnit(units[begin])) ++begin;
  while (end > begin && IsBlankUnit(units[end - 1])) --end;
  std::u16string inner = units.substr(begin, end - begin);
  for (char16_t& u : inner)
    if (IsBlankUnit(u)) u = u' ';
  return platform::text::Utf16ToCp932(inner);
}

bool PassesWordTest(const std::string& normalized) {
  const std::u16string units = platform::text::Cp932ToUtf16(normalized);
  if (units.empty()) return false;
  bool lastWasJoiner = true;  // no joiner at the start
  for (char16_t u : units) {
    if (IsLetterOrDigit(u)) {
      lastWasJoiner = false;
    } else if (IsJoiner(u) && !lastWasJoiner) {
      lastWasJoiner = true;
    } else {
      // Two joiners in a row, or one at the start, do not pass.
      return false;
    }
  }
  // A period may end the word ("U.S."); another joiner may not.
  return !lastWasJoiner || units.back() == u'.';
}

bool ListCommandEnabled(int command, int selectedRows, int rows) {
  switch (command) {
    case list_command::kChange:
      return selectedRows == 1;
    case list_command::kDelete:
      return selectedRows >= 1;
    case list_command::kExport:
      return rows > 0;
    case list_command::kNew:
    case list_command::kImport:
    case list_command::kImportOld:
    case list_command::kFont:
    case list_command::kLookUpPendingWord:
      return true;
    default:
      return false;
  }
}

// A negative index, as for no selection, gives the end: (-1, 5) gives 5, while (2, 5) gives 2.
int NewRowPosition(int firstSelected, int rows) {
  return firstSelected >= 0 && firstSelected <= rows ? firstSelected : rows;
}

}  // namespace wordbook
