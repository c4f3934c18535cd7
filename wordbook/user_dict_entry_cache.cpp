/*
 * Keeps a copy of each group of an open user dictionary and applies edits to both. Callers name a
 * record by the pointer they were given; Find turns it into a place in the cache, and
 * FindStoredGroup looks up the stored group by content. The dictionary is changed first, so an
 * edit it refuses leaves the records as they were. New and changed records go to the end, so the
 * cache matches the dictionary's group order only after a reload.
 */
#include "wordbook/user_dict_entry_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "engine/dictionary/user/user_dictionary.h"
#include "platform/files/native_path.h"
#include "wordbook/entry_group.h"

namespace wordbook {

bool UserDictEntryCache::Open(const std::string& path) {
  Close();
  const std::optional<std::string> native = platform::files::NativePath(path);
  if (!native) return false;
  bool writable = true;
  // Creates the file when it does not exist. If it cannot be opened for writing, the second
  // attempt opens it for reading only.
  int fd = ::open(native->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    writable = false;
    fd = ::open(native->c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return false;
  try {
    // The dictionary owns the descriptor from here on, also when it raises.
    ej::Dictionary_EX dictionary = ej::OpenUserDictionary(fd, writable);
    auto* groups = dictionary.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName);
    if (groups == nullptr) return false;
    // The members are set only once the dictionary is open and has the group facility; until then
    // they stay as Close left them.
    dictionary_ = std::move(dictionary);
    groups_ = groups;
    path_ = path;
    Reload();
    return true;
  } catch (...) {
    // Reload may have failed halfway, so the partial records and the handle are dropped together.
    Close();
    return false;
  }
}

void UserDictEntryCache::Close() {
  records_.clear();
  groups_ = nullptr;
  dictionary_ = ej::Dictionary_EX();
  path_.clear();
}

void UserDictEntryCache::Reload() {
  records_.clear();
  if (groups_ == nullptr) return;
  for (ej::UDGroupIterator it = groups_->Begin(); !it.AtEnd(); it.Advance()) {
    // Each record has its own allocation, so the pointers handed out survive growth of the vector
    // and the removal of other records. They end when their own record is changed or deleted, or
    // on Reload or Close.
    records_.push_back(std::make_unique<ej::UDEntryGroupInfo_EX>(it.Current()));
  }
}

const ej::UDEntryGroupInfo_EX* UserDictEntryCache::At(std::size_t index) const {
  return index < records_.size() ? records_[index].get() : nullptr;
}

std::vector<std::unique_ptr<ej::UDEntryGroupInfo_EX>>::iterator UserDictEntryCache::Find(
    const ej::UDEntryGroupInfo_EX* cached) {
  // Compares addresses, not contents: an equal copy made by the caller is not found.
  return std::find_if(records_.begin(), records_.end(),
                      [cached](const auto& r) { return r.get() == cached; });
}

ej::UDGroupIterator UserDictEntryCache::FindStoredGroup(const ej::UDEntryGroupInfo_EX& record) {
  // The facility finds the first group of the same kind, forms and Japanese; groups that differ
  // only in the other fields stand beside it in the group order.
  ej::UDGroupIterator it = groups_->FindSameGroup(record);
  for (; !it.AtEnd(); it.Advance()) {
    const ej::UDEntryGroupInfo_EX group = it.Current();
    if (SameStoredGroup(group, record)) return it;
    // Groups with the same headword stand together, so the first different one ends the walk.
    if (HeadwordOf(group) != HeadwordOf(record)) break;
  }
  // A group the facility cannot find by its first form (one whose first form is empty).
  for (it = groups_->Begin(); !it.AtEnd(); it.Advance()) {
    if (SameStoredGroup(it.Current(), record)) return it;
  }
  // An iterator at its end tells Change and Delete that the record has no stored counterpart.
  return it;
}

const ej::UDEntryGroupInfo_EX* UserDictEntryCache::Add(const ej::UDEntryGroupInfo_EX& group) {
  if (groups_ == nullptr) return nullptr;
  try {
    // The copy is read back from the dictionary, not taken from `group`, because FindStoredGroup
    // later has to match it with what is stored.
    auto copy =
        std::make_unique<ej::UDEntryGroupInfo_EX>(groups_->AddGroup(ForStoring(group), false).Current());
    records_.push_back(std::move(copy));
    return records_.back().get();
  } catch (...) {
    return nullptr;
  }
}

const ej::UDEntryGroupInfo_EX* UserDictEntryCache::Change(const ej::UDEntryGroupInfo_EX* cached,
                                                          const ej::UDEntryGroupInfo_EX& group) {
  if (groups_ == nullptr) return nullptr;
  const auto place = Find(cached);
  if (place == records_.end()) return nullptr;
  try {
    const ej::UDGroupIterator stored = FindStoredGroup(**place);
    if (stored.AtEnd()) return nullptr;
    auto copy =
        std::make_unique<ej::UDEntryGroupInfo_EX>(groups_->ReplaceGroup(stored, ForStoring(group)).Current());
    // Erased before the push_back, which could reallocate the vector and invalidate `place`. From
    // here on the caller's old pointer is dead, and the returned one replaces it.
    records_.erase(place);
    records_.push_back(std::move(copy));
    return records_.back().get();
  } catch (...) {
    return nullptr;
  }
}

bool UserDictEntryCache::Delete(const ej::UDEntryGroupInfo_EX* cached) {
  if (groups_ == nullptr) return false;
  const auto place = Find(cached);
  if (place == records_.end()) return false;
  try {
    const ej::UDGroupIterator stored = FindStoredGroup(**place);
    if (stored.AtEnd()) return false;
    // If this throws, the record stays in the cache.
    groups_->RemoveGroup(stored);
    records_.erase(place);
    return true;
  } catch (...) {
    return false;
  }
}

std::size_t UserDictEntryCache::GroupCount() const { return groups_ != nullptr ? groups_->GroupCount() : 0; }

}  // namespace wordbook
