#include "engine/dictionary/model/dictionary.h"

#include <cstring>

#include "engine/dictionary/model/generic_iterator_reps.h"

namespace ej {

ForwardIterator<Entry_EX> EmptyEntryIterator() {
  // Made on first use and deliberately never destroyed, so that handles released during static
  // destruction still find it valid.
  static const auto* empty = new ForwardIterator<Entry_EX>(MakeEmptyIterator<Entry_EX>());
  return *empty;
}

ForwardIterator<Entry_EX> Dictionary_EX::Lookup(const std::string& key,
                                                MaybeAnyLongerCallback* callback) const {
  if (key.size() > kMaxLookupKeyLength) {
    return EmptyEntryIterator();
  }
  return rep_->Lookup(key.data(), key.size(), callback);
}

ForwardIterator<Entry_EX> Dictionary_EX::LookupText(const char* key, MaybeAnyLongerCallback* callback) const {
  const std::size_t length = std::strlen(key);
  if (length > kMaxLookupKeyLength) {
    return EmptyEntryIterator();
  }
  return rep_->Lookup(key, length, callback);
}

ForwardIterator<Entry_EX> Dictionary_EX::LookupPrefix(const std::string& key) const {
  // The same guard as Lookup: no rep is ever asked about a longer key.
  if (key.size() > kMaxLookupKeyLength) {
    return EmptyEntryIterator();
  }
  return rep_->LookupPrefix(key);
}

}  // namespace ej
