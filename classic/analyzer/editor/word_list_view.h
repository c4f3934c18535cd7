// The lines of the word list window: the slots of the user word table that pass the class
// filter, in Japanese or English order, with the view's top line, selection and page height.
// Edits of the table made while the window is open go through this class so that the listed
// slot numbers stay those of the table.
#pragma once

#include <string_view>
#include <vector>

#include "classic/analyzer/user_word_dictionary.h"

namespace classic {

enum class WordOrder { kJapanese = 0, kEnglish = 1 };

/// Whether a word of `wordClass` is listed under `filter` (0 all, else a class 1 to 10): nouns
/// list the サ変 nouns too, verbs the サ変 verbs, and サ変 lists the サ変 verbs beside its nouns.
bool PassesFilter(int filter, int wordClass);

/// The English order of the list: A to Z folded, bytes compared signed (so Japanese text sorts
/// before every letter), a prefix first, and equal-but-case strings by their exact bytes.
int CompareEnglish(std::string_view a, std::string_view b);

/// True when `a` sorts after `b` in the list (never equal: the smaller class comes first).
bool ListsAfter(const UserWord& a, const UserWord& b, WordOrder order);

class WordListView {
 public:
  explicit WordListView(UserWordDictionary& table) : table_(table) { Rebuild(); }

  UserWordDictionary& Table() { return table_; }
  const UserWordDictionary& Table() const { return table_; }

  int Filter() const { return filter_; }
  WordOrder Order() const { return order_; }
  void SetFilter(int filter);
  void SetOrder(WordOrder order);
  /// Lists the table again under the current filter and order, from the first line.
  void Rebuild();

  int Count() const { return static_cast<int>(lines_.size()); }
  int Slot(int line) const { return lines_[static_cast<std::size_t>(line)]; }
  const UserWord& Word(int line) const { return table_[Slot(line)]; }
  /// The line of a slot, -1 when it is not listed.
  int LineOf(int slot) const;

  /// After the table took a word into `slot`: the listed slot numbers behind it move up and,
  /// when its class passes the filter, it is listed at its place and selected.
  void Inserted(int slot);
  /// Removes a line and its word from the table.
  void RemoveLine(int line);
  /// Removes a word from the table whether or not it is listed.
  void RemoveSlot(int slot);

  // The view.
  int Top() const { return top_; }
  int Selection() const { return selection_; }
  int Visible() const { return visible_; }
  void SetVisible(int lines);
  void SetTop(int top);
  /// Selects a line (clamped to the list) and scrolls it into view.
  void Select(int line);
  /// Puts the selection in view: when it lies outside, the top becomes selection - visible/2.
  void KeepSelectionVisible();
  bool ScrollBarShown() const { return Count() > visible_; }

 private:
  void Sort();
  void ClampTop();

  UserWordDictionary& table_;
  std::vector<int> lines_;
  int filter_ = 0;
  WordOrder order_ = WordOrder::kJapanese;
  int top_ = 0;
  int selection_ = 0;
  int visible_ = 1;
};

}  // namespace classic
