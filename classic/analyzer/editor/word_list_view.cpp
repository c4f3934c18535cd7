/*
 * Keeps the list as a vector of table slots, filtered and sorted, along with the selected line and
 * the scroll position. Changing the filter or order rebuilds it, while single insertions and
 * removals patch it in place. Because lines hold slot numbers, each change to the table must be
 * mirrored here, or lines would point at other words. Slots 0 and 1 are fixed places that may be
 * empty; those from 2 on shift as words come and go.
 */
#include "classic/analyzer/editor/word_list_view.h"

#include <algorithm>

namespace classic {

// Filter 0 passes everything. Some filters take in a second class: 1 also passes class 2, and both
// 2 and 3 pass class 20.
bool PassesFilter(int filter, int wordClass) {
  return filter == 0 || wordClass == filter || (filter == 1 && wordClass == 2) ||
         (filter == 3 && wordClass == 20) || (filter == 2 && wordClass == 20);
}

namespace {

int Fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  // The signed result puts bytes from 0x80 up below zero, so they sort before ASCII.
  return static_cast<signed char>(c);
}

}  // namespace

int CompareEnglish(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int x = Fold(static_cast<unsigned char>(a[i]));
    const int y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Here the texts differ at most in ASCII case, and the exact comparison settles it: "March"
  // comes before "march".
  return a.compare(b);
}

bool ListsAfter(const UserWord& a, const UserWord& b, WordOrder order) {
  if (order == WordOrder::kEnglish) {
    if (const int c = CompareEnglish(a.english, b.english); c != 0) return c > 0;
  }
  // Equal English falls through to the headword, then to the class number.
  if (const int c = std::string_view(a.headword).compare(b.headword); c != 0) return c > 0;
  return a.wordClass > b.wordClass;
}

void WordListView::SetFilter(int filter) {
  filter_ = filter;
  Rebuild();
}

void WordListView::SetOrder(WordOrder order) {
  order_ = order;
  Rebuild();
}

void WordListView::Rebuild() {
  lines_.clear();
  lines_.reserve(static_cast<std::size_t>(table_.Count()));
  // The two fixed slots are listed by filter number alone, without looking at their class, and
  // only when occupied.
  if (filter_ == 0 || filter_ == 3) {
    for (int slot = 0; slot < 2; ++slot)
      if (table_.Holds(slot)) lines_.push_back(slot);
  }
  for (int slot = 2; slot < table_.Count(); ++slot)
    if (PassesFilter(filter_, table_[slot].wordClass)) lines_.push_back(slot);
  Sort();
  top_ = 0;
  selection_ = 0;
}

// Shell sort; the comparison never finds two lines equal, so the order is fully determined.
void WordListView::Sort() {
  const int n = Count();
  // The gap halves down to 1; the last pass is a plain insertion sort, which guarantees the final
  // order.
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i - gap; j >= 0 && ListsAfter(table_[lines_[static_cast<std::size_t>(j)]],
                                                 table_[lines_[static_cast<std::size_t>(j + gap)]], order_);
           j -= gap)
        std::swap(lines_[static_cast<std::size_t>(j)], lines_[static_cast<std::size_t>(j + gap)]);
    }
  }
}

int WordListView::LineOf(int slot) const {
  const auto it = std::find(lines_.begin(), lines_.end(), slot);
  return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

// Call this after the word is in the table, since its entry is read here.
void WordListView::Inserted(int slot) {
  if (slot >= 2) {
    // Renumbering comes before the search for a place, because the comparisons look up the listed
    // slots in the table as it now stands.
    for (int& s : lines_)
      if (s >= slot) ++s;
  }
  if (!PassesFilter(filter_, table_[slot].wordClass)) return;
  if (slot < 2 && filter_ != 0 && filter_ != 3) return;
  const UserWord& word = table_[slot];
  auto at = lines_.begin();
  while (at != lines_.end() && !ListsAfter(table_[*at], word, order_)) ++at;
  const auto line = static_cast<int>(at - lines_.begin());
  lines_.insert(at, slot);
  Select(line);
}

void WordListView::RemoveLine(int line) {
  if (line < 0 || line >= Count()) return;
  // The slot is read before the line is erased, as both the table removal and the renumbering need
  // it.
  const int slot = Slot(line);
  lines_.erase(lines_.begin() + line);
  table_.Remove(slot);
  if (slot >= 2) {
    for (int& s : lines_)
      if (s > slot) --s;
  }
  ClampTop();
}

void WordListView::RemoveSlot(int slot) {
  // A word hidden by the filter has no line, but the listed slots above it still move down by one.
  if (const int line = LineOf(slot); line >= 0) return RemoveLine(line);
  table_.Remove(slot);
  if (slot >= 2) {
    for (int& s : lines_)
      if (s > slot) --s;
  }
}

void WordListView::SetVisible(int lines) {
  visible_ = std::max(1, lines);
  ClampTop();
}

void WordListView::SetTop(int top) {
  top_ = top;
  ClampTop();
}

// Ten lines with four visible allow a top of 0 to 6; a list shorter than the window stays at 0.
void WordListView::ClampTop() { top_ = std::clamp(top_, 0, std::max(0, Count() - visible_)); }

void WordListView::Select(int line) {
  selection_ = std::clamp(line, 0, std::max(0, Count() - 1));
  KeepSelectionVisible();
}

void WordListView::KeepSelectionVisible() {
  if (selection_ < top_ || selection_ >= top_ + visible_) {
    top_ = selection_ - visible_ / 2;
    ClampTop();
  }
}

}  // namespace classic
