// The table of byte strings that end a sentence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace splitter {

// Results of the add operations besides a new index.
inline constexpr int kTooLong = -1;
inline constexpr int kOutOfMemory = -2;
// An empty delimiter would match at every position without moving on, so it is refused.
inline constexpr int kEmptyText = -3;

struct DelimiterEntry {
  std::string text;  // 1 to 10 bytes, compared literally
  bool enabled = true;
};

// Indexes are positions in the table, 0 for the first added; no operation reorders it.
class DelimiterTable {
 public:
  static constexpr size_t kMaxLength = 10;

  // Appends an enabled entry of `text` up to its first NUL byte: the new index, or kTooLong,
  // kEmptyText or kOutOfMemory (the table is then unchanged).
  int add(std::string_view text);
  // Count becomes 0; the storage stays allocated.
  void clear() { entries_.clear(); }
  // Frees the storage as well.
  void release();
  // False when index is not in 0..count-1.
  bool setEnabled(int index, bool on);
  bool isEnabled(int index) const;
  int count() const { return static_cast<int>(entries_.size()); }
  const DelimiterEntry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }

 private:
  std::vector<DelimiterEntry> entries_;
};

}  // namespace splitter
