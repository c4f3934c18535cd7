/*
 * Keeps recent words in order and stores them in the profile as a count plus numbered entries.
 */
#include "lexview/word_history.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "lexview/settings_names.h"
#include "platform/ui/profile.h"

namespace lexview {

namespace {

std::string EntryName(size_t index) {
  char name[40];
  std::snprintf(name, sizeof name, "ComboHistoryString%02zu", index);
  return name;
}

}  // namespace

void WordHistory::Add(const std::string& word) {
  if (word.empty()) return;
  auto same = std::find(words_.begin(), words_.end(), word);
  // Taking the equal entry out first means that repeating a word in a full list pushes no other
  // word out.
  if (same != words_.end()) words_.erase(same);
  // With 15 words this erases index 14, leaving room for the new one.
  if (words_.size() >= kHistoryLimit) words_.erase(words_.begin() + (kHistoryLimit - 1), words_.end());
  words_.insert(words_.begin(), word);
}

void WordHistory::Load(const platform::ui::Profile& profile) {
  words_.clear();
  const std::string countText = profile.GetString(kSettingsSection, "ComboHistoryCount", "");
  const long count = std::strtol(countText.c_str(), nullptr, 10);
  // Skipped empty values do not count towards the 15, so 1000 bounds the reads when the stored
  // count is huge.
  for (long i = 0; i < count && i < 1000 && words_.size() < kHistoryLimit; ++i) {
    std::string word = profile.GetString(kSettingsSection, EntryName(static_cast<size_t>(i)), "");
    if (!word.empty()) words_.push_back(std::move(word));
  }
}

bool WordHistory::Save(platform::ui::Profile& profile) const {
  bool ok = profile.WriteString(kSettingsSection, "ComboHistoryCount", std::to_string(words_.size()));
  // The write stands before "&& ok", so one failure does not stop the later entries.
  for (size_t i = 0; i < words_.size(); ++i)
    ok = profile.WriteString(kSettingsSection, EntryName(i), words_[i]) && ok;
  return ok;
}

}  // namespace lexview
