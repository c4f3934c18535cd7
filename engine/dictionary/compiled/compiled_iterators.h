// The iterator reps of the compiled dictionary (private to the module).
#pragma once

#include <cstdint>
#include <string>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/compiled/compiled_entry.h"

namespace ej {

// Walks an array of 32-bit record offsets, handing out the offsets with one entry rep.
template <class T>
class CompiledDictArrayBasedForwardIterator final
    : public ForwardIteratorRep_<T>,
      public PoolAllocated<CompiledDictArrayBasedForwardIterator<T>> {
 public:
  using PoolAllocated<CompiledDictArrayBasedForwardIterator<T>>::operator new;
  using PoolAllocated<CompiledDictArrayBasedForwardIterator<T>>::operator delete;

  CompiledDictArrayBasedForwardIterator(EntryRep_EX* entry, const compiled::CompiledImage* image,
                                        std::uint32_t begin, std::uint32_t count)
      : entry_(entry), image_(image), place_(begin), end_(begin + 4 * count) {
    // The whole array must lie in the mapping.
    image_->Bytes(begin, 4ull * count);
  }
  ForwardIteratorRep_<T>* Clone() const override { return new CompiledDictArrayBasedForwardIterator(*this); }
  T Current() const override { return T(entry_.get(), image_->U32(place_)); }
  void Advance() override {
    if (place_ != end_) place_ += 4;
  }
  bool IsEqual(const ForwardIteratorRep_<T>& other) const override {
    auto* o = dynamic_cast<const CompiledDictArrayBasedForwardIterator*>(&other);
    return o != nullptr && o->place_ == place_;
  }
  bool AtEnd() const override { return place_ == end_; }

 private:
  CountedRep<EntryRep_EX> entry_;
  const compiled::CompiledImage* image_;
  std::uint32_t place_;
  std::uint32_t end_;
};

using FinePOSesInEntryIteratorRep_EX_40Compiled = CompiledDictArrayBasedForwardIterator<FinePOS_EX>;
using ParaphrasesInFinePOSIteratorRep_EX_40Compiled = CompiledDictArrayBasedForwardIterator<Paraphrase_EX>;

// Walks a conjugated-form chain from its base record.
class CFIteratorRep_EX_40Compiled final : public ForwardIteratorRep_<FinePOS_EX>,
                                          public PoolAllocated<CFIteratorRep_EX_40Compiled> {
 public:
  using PoolAllocated<CFIteratorRep_EX_40Compiled>::operator new;
  using PoolAllocated<CFIteratorRep_EX_40Compiled>::operator delete;

  CFIteratorRep_EX_40Compiled(DictionaryRep_EX_40Compiled* dictionary, std::uint32_t record)
      : dictionary_(dictionary), current_(record) {}
  ForwardIteratorRep_* Clone() const override { return new CFIteratorRep_EX_40Compiled(*this); }
  FinePOS_EX Current() const override;
  void Advance() override;
  bool IsEqual(const ForwardIteratorRep_& other) const override {
    auto* o = dynamic_cast<const CFIteratorRep_EX_40Compiled*>(&other);
    return o != nullptr && o->current_ == current_;
  }
  bool AtEnd() const override { return current_ == 0; }

 private:
  DictionaryRep_EX_40Compiled* dictionary_;
  std::uint32_t current_;
  // A damaged file may link a chain into a loop; no real chain is longer than the records
  // the file can hold.
  std::uint64_t steps_ = 0;
};

// The entry table in storage order.
class EntryIteratorRep_Entry_EX_40Compiled final
    : public BidirectionalIteratorRep_<Entry_EX>,
      public PoolAllocated<EntryIteratorRep_Entry_EX_40Compiled> {
 public:
  using PoolAllocated<EntryIteratorRep_Entry_EX_40Compiled>::operator new;
  using PoolAllocated<EntryIteratorRep_Entry_EX_40Compiled>::operator delete;

  EntryIteratorRep_Entry_EX_40Compiled(DictionaryRep_EX_40Compiled* dictionary, std::uint32_t place)
      : dictionary_(dictionary), start_(dictionary->Header().entry_table), place_(place) {}
  BidirectionalIteratorRep_* Clone() const override {
    return new EntryIteratorRep_Entry_EX_40Compiled(*this);
  }
  Entry_EX Current() const override {
    return Entry_EX(dictionary_->MakeEntryRep(dictionary_->Image().U32(place_)));
  }
  void Advance() override {
    if (!AtEnd()) place_ += 4;
  }
  void Retreat() override {
    if (place_ != start_) place_ -= 4;
  }
  bool IsEqual(const BidirectionalIteratorRep_& other) const override {
    auto* o = dynamic_cast<const EntryIteratorRep_Entry_EX_40Compiled*>(&other);
    return o != nullptr && o->place_ == place_;
  }
  bool AtBegin() const override { return place_ == start_; }
  // The table ends with a 0 word; the count bounds a table whose terminator is damaged.
  bool AtEnd() const override {
    const auto& h = dictionary_->Header();
    return place_ >= h.entry_table + 4ull * h.entry_table_count || dictionary_->Image().U32(place_) == 0;
  }

 private:
  DictionaryRep_EX_40Compiled* dictionary_;
  std::uint32_t start_;
  std::uint32_t place_;
};

// Entries whose headwords begin with a key, made one at a time as the caller advances.
class LookupByPrefixOnDemandIteratorRep_EX_40Compiled final : public ForwardIteratorRep_<Entry_EX> {
 public:
  LookupByPrefixOnDemandIteratorRep_EX_40Compiled(DictionaryRep_EX_40Compiled* dictionary, std::string key,
                                                  std::uint32_t place);
  ForwardIteratorRep_* Clone() const override {
    return new LookupByPrefixOnDemandIteratorRep_EX_40Compiled(*this);
  }
  Entry_EX Current() const override;
  void Advance() override;
  bool IsEqual(const ForwardIteratorRep_& other) const override {
    auto* o = dynamic_cast<const LookupByPrefixOnDemandIteratorRep_EX_40Compiled*>(&other);
    return o != nullptr && o->place_ == place_;
  }
  bool AtEnd() const override { return place_ == end_; }

 private:
  void EndUnlessPrefix();

  DictionaryRep_EX_40Compiled* dictionary_;
  std::string key_;
  std::uint32_t place_;
  std::uint32_t end_;
};

}  // namespace ej
