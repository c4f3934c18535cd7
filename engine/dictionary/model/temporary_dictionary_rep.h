// The temporary dictionary's rep (private to the model module).
#pragma once

#include <memory>
#include <set>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/model/temporary_entry_rep.h"
#include "engine/dictionary/model/temporary_learning.h"

namespace ej {

// Orders entries by HeadwordCompare of their headwords; also compares an entry with a key text.
struct TemporaryEntryOrder {
  using is_transparent = void;
  bool operator()(const CountedRep<EntryRep_EX_Temporary>& a,
                  const CountedRep<EntryRep_EX_Temporary>& b) const;
  bool operator()(const CountedRep<EntryRep_EX_Temporary>& a, const char* key) const;
  bool operator()(const char* key, const CountedRep<EntryRep_EX_Temporary>& b) const;
};

using TemporaryEntrySet = std::multiset<CountedRep<EntryRep_EX_Temporary>, TemporaryEntryOrder>;

class DictionaryRep_EX_Temporary final : public DictionaryRep_EX {
 public:
  DictionaryRep_EX_Temporary();
  ~DictionaryRep_EX_Temporary() override;

  DictionaryStamp Stamp() const override { return stamp_; }
  void SetStamp(const DictionaryStamp& stamp) override { stamp_ = stamp; }
  ForwardIterator<Entry_EX> Lookup(const char* key, std::size_t length,
                                   MaybeAnyLongerCallback* callback) override;
  ForwardIterator<Entry_EX> LookupPrefix(const std::string& key) override;
  DictionaryInterface_* GetInterface(const std::string& name) override;
  bool IsWritable() const override { return true; }
  BidirectionalIterator<Entry_EX> Begin() override;
  BidirectionalIterator<Entry_EX> End() override;
  BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
  Entry_EX AddEntry(const std::string& headword) override;
  void RemoveEntry(const Entry_EX& entry) override;

  bool Empty() const noexcept { return entries_.empty(); }
  // The learning service when it has been asked for, else null (never makes one).
  TempDict_EX_DictionaryLearningInterface* LearningIfMade() const { return learning_.get(); }

  // The longest key a lookup of this kind compares; longer keys are cut.
  static constexpr std::size_t kMaxKeyLength = 1023;

 private:
  DictionaryStamp stamp_{};
  TemporaryEntrySet entries_;
  std::unique_ptr<TempDict_EX_DictionaryLearningInterface> learning_;
};

}  // namespace ej
