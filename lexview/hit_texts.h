// The texts of the hit list: J-to-E translations as the list shows them, the dictionary
// labels of J-to-E entries, translation items, the sort order of rows and the shortening of a
// text to its column. Texts are code page 932.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace lexview {

// A row's four texts, in the order of the J-to-E columns: {headword, part of speech,
// translations, label}; an E-to-J row is {headword, label, "", ""}.
using RowData = std::array<std::string, 4>;

// The server's translations, separated by byte 0x01, as one text: each 0x01 becomes "、" (a
// blank just before it is dropped); at most 2,047 bytes.
std::string ConvertTranslations(const std::string& server);
// The label of a J-to-E entry by its dictionary's name.
std::string JtoEDictionaryLabel(const std::string& dictionary);
// The items of a translations text: each text before a "、"; what follows the last is none.
std::vector<std::string> SplitTranslationItems(const std::string& translations);
// The text without one trailing "、".
std::string WithoutTrailingComma(const std::string& translations);

// Rows compare by the upper-cased texts of the column, then by the texts as they stand in
// reverse byte order ("apple" before "Apple"). Negative, 0 or positive.
int CompareRows(const RowData* a, const RowData* b, int column);
// ASCII letters upper-cased; double-byte characters left alone.
std::string UpperCaseSingleBytes(const std::string& text);

// `text`, or when wider than `width` the longest front of it (whole characters) with "..."
// that fits; `measure` gives a text's width.
std::string ShortenToFit(const std::string& text, int width,
                         const std::function<int(const std::string&)>& measure);

}  // namespace lexview
