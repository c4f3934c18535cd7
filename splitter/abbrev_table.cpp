/*
 * Stores the abbreviation patterns and works out which delimiter each one contains and how far
 * into the matched text it begins. add() takes a slot and precomputes the width and boundary
 * flags; sync() then sets the link, without which isEnabled() answers false. A link is an index
 * into the delimiter table, so it holds only while that table keeps its order. Entry indices are
 * positions too, so sort() can make those handed out earlier point at other entries.
 */
#include "splitter/abbrev_table.h"

#include <algorithm>
#include <new>

#include "platform/text/cp932.h"
#include "splitter/char_class.h"

namespace splitter {

int patternWidth(std::string_view pattern) {
  int width = 0;
  for (unsigned char c : pattern)
    width += (c == kWideDigit || c == kWideLetter || c == kWideLetterOrDigit) ? 2 : 1;
  return width;
}

namespace {

// Begins a word-like run: a letter, a digit or a class code for one.
bool isNarrowWordByte(unsigned char c) {
  return isAsciiAlnum(c) || c == kDigit || c == kLetter || c == kLetterOrDigit;
}

// True when the pattern's last character is a double-byte one.
bool endsWithDoubleByte(std::string_view p) {
  bool lastDouble = false;
  for (size_t i = 0; i < p.size();) {
    if (isDoubleByteAt(p, i)) {
      lastDouble = true;
      i += 2;
    } else {
      lastDouble = false;
      ++i;
    }
  }
  return lastDouble;
}

}  // namespace

int AbbrevTable::add(std::string_view pattern, bool wordCompare) {
  const auto nul = pattern.find('\0');
  if (nul != std::string_view::npos) pattern = pattern.substr(0, nul);
  if (pattern.size() > kMaxLength) return kTooLong;
  try {
    // After clear() there are spare slots past count_, and one is reused without growing.
    // Otherwise room is made for 256 entries at first and for 32 more each time it runs out.
    if (count_ == entries_.size()) {
      if (entries_.capacity() == entries_.size())
        entries_.reserve(entries_.empty() ? 256 : entries_.size() + 32);
      entries_.emplace_back();
    }
    AbbrevEntry& e = entries_[count_];
    e = AbbrevEntry{};
    e.pattern.assign(pattern);
    e.width = patternWidth(pattern);
    e.wordCompare = wordCompare;
    if (wordCompare && !pattern.empty()) {
      e.openStart = !isNarrowWordByte(static_cast<unsigned char>(pattern.front()));
      // The last byte alone can mislead: the trail byte of 0x83 0x41 equals 'A', so a pattern
      // ending in that character would seem to end in a letter.
      e.openEnd = (pattern.size() >= 2 && endsWithDoubleByte(pattern)) ||
                  !isNarrowWordByte(static_cast<unsigned char>(pattern.back()));
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  // count_ moves only here, so a failed allocation above leaves at most a spare slot.
  return static_cast<int>(count_++);
}

void AbbrevTable::release() {
  // Swapping with an empty vector gives the memory back, which clearing the vector would not.
  std::vector<AbbrevEntry>().swap(entries_);
  count_ = 0;
}

bool AbbrevTable::setEnabled(int index, bool on) {
  if (index < 0 || index >= count()) return false;
  entries_[static_cast<size_t>(index)].enabled = on;
  return true;
}

bool AbbrevTable::isEnabled(int index) const {
  if (index < 0 || index >= count()) return false;
  const auto& e = entries_[static_cast<size_t>(index)];
  return e.enabled && e.delimiter >= 0;
}

int AbbrevTable::find(std::string_view pattern) const {
  for (size_t i = 0; i < count_; ++i) {
    if (entries_[i].pattern == pattern) return static_cast<int>(i);
  }
  return -1;
}

void AbbrevTable::sync(const DelimiterTable& delimiters) {
  for (size_t i = 0; i < count_; ++i) {
    AbbrevEntry& e = entries_[i];
    if (!e.enabled) continue;
    e.delimiter = -1;
    e.offset = -1;
    const std::string_view p = e.pattern;
    // Table order decides, not position in the pattern: the first enabled delimiter found anywhere
    // in it wins.
    for (int d = 0; d < delimiters.count() && e.delimiter < 0; ++d) {
      if (!delimiters.isEnabled(d)) continue;
      const std::string& text = delimiters.entry(d).text;
      for (size_t k = 0; k < p.size(); k += isDoubleByteAt(p, k) ? 2 : 1) {
        if (p.compare(k, text.size(), text) == 0) {
          e.delimiter = d;
          // The offset counts matched text, not pattern bytes. In the pattern 2, '.', 2 the period
          // is at byte 1, but the wide digit before it takes two bytes of text, so the offset is
          // 2.
          e.offset = patternWidth(p.substr(0, k));
          break;
        }
      }
    }
  }
}

void AbbrevTable::sort() {
  std::sort(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_),
            [](const AbbrevEntry& a, const AbbrevEntry& b) { return a.width > b.width; });
}

}  // namespace splitter
