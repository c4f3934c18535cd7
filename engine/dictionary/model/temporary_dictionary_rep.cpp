#include "engine/dictionary/model/temporary_dictionary_rep.h"

#include <cstring>
#include <iterator>
#include <list>

#include "engine/dictionary/model/generic_iterator_reps.h"
#include "engine/dictionary/model/headword_compare.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// A place in the entry set; bidirectional. The set must outlive the rep and keep the entry at
// the place while the rep stands on it.
class EntryIteratorRep_Entry_EX_Temporary final : public BidirectionalIteratorRep_<Entry_EX>,
                                                  public PoolAllocated<EntryIteratorRep_Entry_EX_Temporary> {
 public:
  using PoolAllocated<EntryIteratorRep_Entry_EX_Temporary>::operator new;
  using PoolAllocated<EntryIteratorRep_Entry_EX_Temporary>::operator delete;

  EntryIteratorRep_Entry_EX_Temporary(const TemporaryEntrySet* set, TemporaryEntrySet::const_iterator place)
      : set_(set), place_(place) {}

  BidirectionalIteratorRep_<Entry_EX>* Clone() const override {
    return new EntryIteratorRep_Entry_EX_Temporary(set_, place_);
  }
  Entry_EX Current() const override { return Entry_EX(place_->get()); }
  void Advance() override {
    if (place_ != set_->end()) {
      ++place_;
    }
  }
  void Retreat() override {
    if (place_ != set_->begin()) {
      --place_;
    }
  }
  bool IsEqual(const BidirectionalIteratorRep_<Entry_EX>& other) const override {
    const auto* same = dynamic_cast<const EntryIteratorRep_Entry_EX_Temporary*>(&other);
    return same != nullptr && same->set_ == set_ && same->place_ == place_;
  }
  bool AtBegin() const override { return place_ == set_->begin(); }
  bool AtEnd() const override { return place_ == set_->end(); }

 private:
  const TemporaryEntrySet* set_;
  TemporaryEntrySet::const_iterator place_;
};

}  // namespace

bool TemporaryEntryOrder::operator()(const CountedRep<EntryRep_EX_Temporary>& a,
                                     const CountedRep<EntryRep_EX_Temporary>& b) const {
  return HeadwordCompare(a->HeadwordText(), b->HeadwordText()) < 0;
}
bool TemporaryEntryOrder::operator()(const CountedRep<EntryRep_EX_Temporary>& a, const char* key) const {
  return HeadwordCompare(a->HeadwordText(), key) < 0;
}
bool TemporaryEntryOrder::operator()(const char* key, const CountedRep<EntryRep_EX_Temporary>& b) const {
  // "key < b" is "b > key" under the entry-first comparison, which decides lead bytes by the
  // headword in every comparison the set makes.
  return HeadwordCompare(b->HeadwordText(), key) > 0;
}

DictionaryRep_EX_Temporary::DictionaryRep_EX_Temporary() : DictionaryRep_EX(kTemporaryKindCode) {}

DictionaryRep_EX_Temporary::~DictionaryRep_EX_Temporary() {
  // The learning maps count entries; they go first. Entries that outlive the set (held by
  // handles) no longer see this rep.
  learning_.reset();
  for (const auto& entry : entries_) {
    entry->ForgetDictionary();
  }
}

ForwardIterator<Entry_EX> DictionaryRep_EX_Temporary::Lookup(const char* key, std::size_t length,
                                                             MaybeAnyLongerCallback* callback) {
  if (callback != nullptr) {
    callback->MaybeAnyLonger();
  }
  char text[kMaxKeyLength + 1];
  const std::size_t n = std::min(length, kMaxKeyLength);
  std::memcpy(text, key, n);
  text[n] = '\0';
  auto first = entries_.lower_bound(static_cast<const char*>(text));
  auto matches = [&](TemporaryEntrySet::const_iterator it) {
    return it != entries_.end() && HeadwordCompare((*it)->HeadwordText(), text) == 0;
  };
  if (!matches(first)) {
    return EmptyEntryIterator();
  }
  if (!matches(std::next(first))) {
    return MakeSingleElementIterator<Entry_EX>(Entry_EX(first->get()));
  }
  std::list<Entry_EX> found;
  for (auto it = first; matches(it); ++it) {
    found.emplace_back(it->get());
  }
  return MakeVectorIterator<Entry_EX>(std::move(found));
}

ForwardIterator<Entry_EX> DictionaryRep_EX_Temporary::LookupPrefix(const std::string& key) {
  std::list<Entry_EX> found;
  // Headwords that begin with the key stand together from the first one not less than it.
  for (auto it = entries_.lower_bound(key.c_str());
       it != entries_.end() && HeadwordCompareN((*it)->HeadwordText(), key.c_str(), key.size()) == 0; ++it) {
    found.emplace_back(it->get());
  }
  return MakeVectorIterator<Entry_EX>(std::move(found));
}

DictionaryInterface_* DictionaryRep_EX_Temporary::GetInterface(const std::string& name) {
  if (name != kLearningInterfaceName) {
    return nullptr;
  }
  if (!learning_) {
    learning_ = std::make_unique<TempDict_EX_DictionaryLearningInterface>();
  }
  return learning_.get();
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Temporary::Begin() {
  return BidirectionalIterator<Entry_EX>(
      new EntryIteratorRep_Entry_EX_Temporary(&entries_, entries_.cbegin()));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Temporary::End() {
  return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Temporary(&entries_, entries_.cend()));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Temporary::Find(const Entry_EX& entry) {
  auto place = entries_.cend();
  if (!entry.IsNull()) {
    // Only an entry of this set can be found, and it stands among those of its headword.
    const std::string headword = entry.Headword();
    auto [first, last] = entries_.equal_range(headword.c_str());
    for (auto it = first; it != last; ++it) {
      if (it->get() == entry.Rep()) {
        place = it;
        break;
      }
    }
  }
  return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Temporary(&entries_, place));
}

Entry_EX DictionaryRep_EX_Temporary::AddEntry(const std::string& headword) {
  CountedRep<EntryRep_EX_Temporary> entry(new EntryRep_EX_Temporary(this, headword));
  entries_.insert(entry);  // after the entries of an equal headword
  return Entry_EX(entry.get());
}

void DictionaryRep_EX_Temporary::RemoveEntry(const Entry_EX& entry) {
  if (entry.IsNull()) {
    return;
  }
  const std::string headword = entry.Headword();
  auto [first, last] = entries_.equal_range(headword.c_str());
  for (auto it = first; it != last; ++it) {
    if (entry.Rep()->IsSameEntry(**it)) {
      entries_.erase(it);
      return;
    }
  }
}

Dictionary_EX CreateTemporaryDictionary() { return Dictionary_EX(new DictionaryRep_EX_Temporary); }

}  // namespace ej
