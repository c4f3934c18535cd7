// The four rule files that fill the tables, read from the folder of the splitter library.
#pragma once

#include <filesystem>

#include "splitter/splitter_tables.h"

namespace splitter {

// Mask bits, in reading order.
inline constexpr unsigned kEnglishDelimiters = 1;   // "Delimiter_Eng.txt"
inline constexpr unsigned kJapaneseDelimiters = 2;  // "Delimiter_Jpn.txt"
inline constexpr unsigned kEnglishAbbrevs = 4;      // "Abbrev_Eng.txt"
inline constexpr unsigned kJapaneseAbbrevs = 8;     // "Abbrev_Jpn.txt"
inline constexpr unsigned kAllRuleFiles = 15;

// Line format (code page 932): one entry a line; a carriage return before a line feed and one
// trailing line feed are removed and nothing else is trimmed; lines longer than 1023 bytes are
// read as several lines; "//" at the start makes a comment; a line beginning "CRLF" stands for
// the two bytes carriage return, line feed; bytes 1-6 in an abbreviation are class codes.
// Empty lines and entries too long for their table are skipped.
//
// Appends the entries of the files chosen by `mask` found in `folder` (a missing file counts as
// read) in file order, abbreviations with word compare, then links the abbreviations. Returns
// false when memory ran out: the entries added before stay, later files are not read and
// nothing is linked.
bool loadRuleFiles(const std::filesystem::path& folder, unsigned mask, SplitterTables& tables);

// The same over one file's bytes, for the loader's tests and fuzzing. False when memory ran out.
bool loadRuleText(std::string_view bytes, bool abbreviations, SplitterTables& tables);

}  // namespace splitter
