// The editor's link to its user dictionary and its in-memory copy of every entry group.
//
// One object per editor: the open dictionary (a counted handle), its path and its group facility,
// and the cache, an ordered list of owned copies of the groups, first in the dictionary's group
// order and then with each later addition at its end. The list view keeps pointers to the cached
// records as its row data: a record keeps its address until it is changed, deleted or reloaded.
//
// Adding, changing and deleting go through the dictionary first and bring the cache up to date
// only when the dictionary took the change. They report failure by their result alone (a
// duplicate or invalid group, a lock another process holds, a read-only dictionary): the callers
// show their own messages. A change or deletion acts on the one group of the dictionary that
// equals the cached record in every stored field, never on a look-alike beside it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/user/user_groups.h"

namespace wordbook {

class UserDictEntryCache {
 public:
  UserDictEntryCache() = default;
  ~UserDictEntryCache() { Close(); }
  UserDictEntryCache(const UserDictEntryCache&) = delete;
  UserDictEntryCache& operator=(const UserDictEntryCache&) = delete;

  /// Closes any open dictionary, then opens the file at `path` (code page 932) for reading and
  /// writing, creating it (owner read and write) when it does not exist, or else for reading
  /// only, opens it as a user dictionary and fills the cache. False when the file cannot be
  /// opened or is no user dictionary.
  bool Open(const std::string& path);
  /// Empties the cache and releases the dictionary.
  void Close();
  /// Empties the cache and fills it again from the dictionary, in its group order.
  void Reload();

  bool IsOpen() const { return groups_ != nullptr; }
  const std::string& Path() const { return path_; }
  const ej::Dictionary_EX& Dictionary() const { return dictionary_; }

  std::size_t Count() const { return records_.size(); }
  /// The cached record at `index`, or null when the index is out of range.
  const ej::UDEntryGroupInfo_EX* At(std::size_t index) const;

  /// Adds the group (the text-file flag 0: the Japanese past must be given or be the only one)
  /// and appends the dictionary's copy of it; null when the dictionary refused it.
  const ej::UDEntryGroupInfo_EX* Add(const ej::UDEntryGroupInfo_EX& group);
  /// Replaces the group of a cached record: the old record leaves the cache (the records behind
  /// it move up) and the new one is appended. Null, and the cache unchanged, on failure.
  const ej::UDEntryGroupInfo_EX* Change(const ej::UDEntryGroupInfo_EX* cached,
                                        const ej::UDEntryGroupInfo_EX& group);
  /// Removes the group of a cached record from the dictionary and the cache.
  bool Delete(const ej::UDEntryGroupInfo_EX* cached);

  /// The dictionary's own count of groups (0 with no dictionary); the import runs compare it
  /// before and after an import.
  std::size_t GroupCount() const;

 private:
  std::vector<std::unique_ptr<ej::UDEntryGroupInfo_EX>>::iterator Find(const ej::UDEntryGroupInfo_EX* cached);
  // The dictionary's group that equals the record in every stored field, or the end.
  ej::UDGroupIterator FindStoredGroup(const ej::UDEntryGroupInfo_EX& record);

  ej::Dictionary_EX dictionary_;
  std::string path_;
  ej::UDEntryGroupInterface_EX_* groups_ = nullptr;
  std::vector<std::unique_ptr<ej::UDEntryGroupInfo_EX>> records_;
};

}  // namespace wordbook
