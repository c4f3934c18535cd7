// The entry list of the user dictionary editor without its widget: the texts of its three
// columns, the column widths kept in the profile, the sort orders, the selection of a handed-over
// word, the word test, and which commands are enabled. The list widget draws what these say.
// Texts are code page 932.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dictionary/user/user_groups.h"

namespace wordbook {

// The commands of the list, the menus and the tool bar.
namespace list_command {
inline constexpr int kLookUpPendingWord = 101;
inline constexpr int kImport = 32771;
inline constexpr int kExport = 32772;
inline constexpr int kNew = 32773;
inline constexpr int kDelete = 32774;
inline constexpr int kChange = 32775;
inline constexpr int kFont = 32778;
inline constexpr int kImportOld = 32779;
}  // namespace list_command

struct ListColumn {
  const char* header;  // UTF-8
  const char* profileValue;
  int defaultWidth;
};
// 原形 (YWidth, 100), 品詞 (IWidth, 60), 訳語 (PWidth, 100).
const std::vector<ListColumn>& ListColumns();
inline constexpr int kMinimumColumnWidth = 32;
int ClampColumnWidth(int stored);

// The part-of-speech column: 形容詞, 副詞, 名詞, 動詞, 接続詞, 前置詞, 前置詞句; empty for another kind.
std::string KindColumnText(int kind);
// The text of a row's column 0, 1 or 2.
std::string ColumnText(const ej::UDEntryGroupInfo_EX& group, int column);

// The sort orders (ascending), as three-way comparisons: the headwords upper-cased byte for byte
// with equal ones in descending byte order (lower case first); the kinds by rank (noun, verb,
// adjective, adverb, preposition, conjunction, phrase, kind 0, other); the Japanese byte for byte.
int CompareRows(const ej::UDEntryGroupInfo_EX& a, const ej::UDEntryGroupInfo_EX& b, int column);
int KindRank(int kind);

// The rows whose headword equals `word` without regard to ASCII letter case.
std::vector<int> MatchingRows(const std::vector<const ej::UDEntryGroupInfo_EX*>& rows,
                              const std::string& word);

// A handed-over word: blanks (space, ideographic space, CR, LF, TAB) trimmed from both ends and
// every one inside made an ASCII blank.
std::string NormalizePendingWord(const std::string& word);
// Whether a normalised word is looked up: letters and digits, with single blanks, hyphens,
// apostrophes and periods between them (phrases are headwords too).
bool PassesWordTest(const std::string& normalized);

// Whether a command is enabled for the list's state.
bool ListCommandEnabled(int command, int selectedRows, int rows);

// Where New puts the new row: before the first selected row, or at the end.
int NewRowPosition(int firstSelected, int rows);

}  // namespace wordbook
