/*
 * Keeps the delimiters in the order they were added, so that a position serves as the index in
 * later calls until the table is emptied.
 */
#include "splitter/delimiter_table.h"

#include <new>

namespace splitter {

int DelimiterTable::add(std::string_view text) {
  const auto nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  if (text.size() > kMaxLength) return kTooLong;
  if (text.empty()) return kEmptyText;
  try {
    // Full storage grows by 16 entries, before anything is appended.
    if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.capacity() + 16);
    entries_.push_back({std::string(text), true});
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return count() - 1;
}

// Swapping with an empty vector gives the storage back, which clear() does not.
void DelimiterTable::release() { std::vector<DelimiterEntry>().swap(entries_); }

bool DelimiterTable::setEnabled(int index, bool on) {
  if (index < 0 || index >= count()) return false;
  entries_[static_cast<size_t>(index)].enabled = on;
  return true;
}

bool DelimiterTable::isEnabled(int index) const {
  return index >= 0 && index < count() && entries_[static_cast<size_t>(index)].enabled;
}

}  // namespace splitter
