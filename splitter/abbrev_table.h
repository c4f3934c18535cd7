// The table of patterns around a delimiter that keep it from ending a sentence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "splitter/delimiter_table.h"

namespace splitter {

// Pattern bytes 1 to 6 are class codes, each matching one character of the text.
enum ClassCode : unsigned char {
  kDigit = 1,              // 0-9
  kWideDigit = 2,          // full-width digit (0x82 0x4F-0x58)
  kLetter = 3,             // A-Z, a-z
  kWideLetter = 4,         // full-width Latin letter (0x82 0x60-0x79, 0x82 0x81-0x9A)
  kLetterOrDigit = 5,      // what 1 or 3 matches
  kWideLetterOrDigit = 6,  // what 2 or 4 matches
};

struct AbbrevEntry {
  std::string pattern;       // up to 30 bytes
  int width = 0;             // text bytes the pattern matches
  bool wordCompare = false;  // word boundaries are checked at both ends of a match
  bool openStart = false;    // no boundary needed before the first character
  bool openEnd = false;      // no boundary needed after the last character
  int delimiter = -1;        // linked delimiter, -1 for none
  int offset = -1;           // where the linked delimiter begins inside the pattern, in width units
  bool enabled = true;
};

class AbbrevTable {
 public:
  static constexpr size_t kMaxLength = 30;

  // Appends an unlinked, enabled entry for `pattern` (up to its first NUL): the new index, or
  // kTooLong or kOutOfMemory (the table is then unchanged). The splitter ignores the entry
  // until sync() links it.
  int add(std::string_view pattern, bool wordCompare);
  // Count becomes 0; the entries' storage stays for reuse.
  void clear() { count_ = 0; }
  void release();
  bool setEnabled(int index, bool on);
  // True when index is in range and the entry is enabled and linked to a delimiter.
  bool isEnabled(int index) const;
  int count() const { return static_cast<int>(count_); }
  // Index of the first entry whose pattern equals `pattern` exactly, -1 when none.
  int find(std::string_view pattern) const;
  // Links each enabled entry to the earliest enabled delimiter that it contains, searching the
  // pattern character by character so that a delimiter is never found inside a double-byte
  // character. A disabled entry keeps its last link.
  void sync(const DelimiterTable& delimiters);
  // Orders the entries widest first; the order among equal widths is unspecified.
  void sort();
  const AbbrevEntry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }

 private:
  std::vector<AbbrevEntry> entries_;  // entries_[count_..] are kept for reuse
  size_t count_ = 0;
};

// Width of a pattern prefix: codes 2, 4 and 6 count 2, every other byte 1.
int patternWidth(std::string_view pattern);

}  // namespace splitter
