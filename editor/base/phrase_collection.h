// The J-to-E editor's bilingual phrase collection: records of a group label, a Japanese text and
// its English text, read from a tab-separated text file that ships beside the program, and the
// menu they make (a submenu a label, an item a record) whose items insert the pair.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr int kPhraseFirstCommand = 32815;
inline constexpr int kPhraseCommandLimit = 33072;  // the first number no item gets

struct PhraseRecord {
  std::string label, japanese, english;
  bool operator==(const PhraseRecord&) const = default;
};

// Each line trimmed at both ends; empty lines and lines beginning with "#" skipped; the label
// stands before the first tab, the Japanese text between the first and the last tab, the English
// text after the last tab; a line with fewer than two tabs or an empty part is skipped.
std::vector<PhraseRecord> ParsePhraseCollection(std::string_view text);
// The file's records; a missing or unreadable file gives none.
std::vector<PhraseRecord> LoadPhraseCollection(const std::string& path);

struct PhraseMenuItem {
  int command = 0;
  std::string text;  // "%s(&%d)": the Japanese text and its place in its submenu
  int record = 0;    // the index of the record it inserts
};
struct PhraseSubmenu {
  std::string title;  // "%s(&%d)": the label and its place among the submenus
  std::vector<PhraseMenuItem> items;
};
// The records in file order from command 32815 on, while the number stays below 33072.
std::vector<PhraseSubmenu> BuildPhraseMenu(const std::vector<PhraseRecord>& records);

// What an item inserts: "和文：<Japanese>\r\n英文：<English>\r\n" (code page 932).
std::string PhraseInsertionText(const PhraseRecord& record);

}  // namespace editor
