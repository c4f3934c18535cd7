// The word box's history: the words of the successful lookups, newest first, at most 15, kept
// in the profile between runs ("ComboHistoryCount" and "ComboHistoryString%02d").
#pragma once

#include <string>
#include <vector>

namespace platform::ui {
class Profile;
}

namespace lexview {

inline constexpr size_t kHistoryLimit = 15;

class WordHistory {
 public:
  const std::vector<std::string>& Words() const { return words_; }

  // An empty word is ignored; an equal entry moves to the top instead of standing twice; the
  // oldest entry goes once the list is full.
  void Add(const std::string& word);

  // Section "Settings". Empty values are skipped; a count that is no number reads as none.
  void Load(const platform::ui::Profile& profile);
  bool Save(platform::ui::Profile& profile) const;

 private:
  std::vector<std::string> words_;
};

}  // namespace lexview
