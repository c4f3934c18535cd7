// Entries of a user dictionary and the iterator over them in unit order.
//
// A reading's position: the low 16 bits are the record's index in the entry, the high 16 bits
// the row of the reading table; a paraphrase has the position of its reading.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/user/user_dict_file.h"

namespace ej {

class DictionaryRep_EJ_35UserDict;

class EntryRep_EJ_35UserDict final : public ReadOnlyEntryRep_EX,
                                     public PoolAllocated<EntryRep_EJ_35UserDict> {
 public:
  using PoolAllocated<EntryRep_EJ_35UserDict>::operator new;
  using PoolAllocated<EntryRep_EJ_35UserDict>::operator delete;

  /// Takes a read-lock use on the file for the entry's life.
  EntryRep_EJ_35UserDict(DictionaryRep_EJ_35UserDict* owner, ud_t* ud, std::vector<std::uint32_t> units);
  ~EntryRep_EJ_35UserDict() override;

  static RecordPosition Position(std::uint32_t row, std::uint32_t index) { return (row << 16) | index; }
  const std::vector<std::uint32_t>& Units() const { return units_; }
  const ud_t* File() const { return ud_; }

  std::uint32_t HeadwordLength() const override;
  void CopyHeadword(char* buffer, std::size_t size) const override;
  const char* HeadwordText() const override { return nullptr; }
  bool IsSameEntry(const EntryRep_EX& other) const override;
  ForwardIterator<FinePOS_EX> FinePOSes() override;
  FinePOS_EX BaseFinePOS(RecordPosition pos) override;
  ForwardIterator<FinePOS_EX> CFs(RecordPosition pos) override;
  std::int16_t POSCode(RecordPosition pos) const override;
  bool FinePOSFlagA(RecordPosition) const override { return false; }
  bool FinePOSFlagB(RecordPosition) const override { return false; }
  int FinePOSClass(RecordPosition pos) const override;
  bool ParaphrasePreferred(RecordPosition) const override { return false; }
  bool FinePOSPreferred(RecordPosition) const override { return false; }
  bool FinePOSHidden(RecordPosition) const override { return false; }
  bool CannotBeginSent(RecordPosition) const override { return false; }
  bool CannotEndSent(RecordPosition) const override { return false; }
  std::int16_t ParaphraseRank(RecordPosition) const override { return 0; }
  std::int16_t PValue(RecordPosition, bool) const override { return 0; }
  FormStringSet& FormStrings(FormStringSet& buffer, RecordPosition pos) const override;
  const FormStringSet* FormStringsInPlace(RecordPosition) const override { return nullptr; }
  std::uint32_t CodePairCount(RecordPosition) const override { return 0; }
  CodePairList CodePairs(RecordPosition) const override { return {}; }
  ForwardIterator<Paraphrase_EX> Paraphrases(RecordPosition pos) override;
  FinePOS_EX ParaphraseFinePOS(RecordPosition pos) override { return FinePOS_EX(this, pos); }
  std::string ParaphraseTranslationText(RecordPosition pos) override;
  std::string ParaphraseText(RecordPosition pos) const override;
  int ParaphraseInflectionCode(RecordPosition pos) const override;
  std::int32_t ParaphraseValue(RecordPosition pos) const override;
  SemanticSlot* SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const override;
  const SemanticSlot* SemanticSlotsInPlace(RecordPosition) const override { return nullptr; }
  DomainWordPair& ParaphraseValuePair(DomainWordPair& out, RecordPosition) const override;
  const DomainWordPair* ParaphraseValuePairInPlace(RecordPosition) const override;
  std::string ParaphraseSecondText(RecordPosition pos) const override;
  int ParaphraseVariant(RecordPosition) const override { return 0; }

  /// The readings of the record at `index`, in table-row order.
  std::vector<FinePOS_EX> ReadingsOfRecord(std::uint32_t index);

 private:
  udrec_t RecordAt(RecordPosition pos) const;
  // The reading of this entry or another for the record at `unit`.
  std::vector<FinePOS_EX> ReadingsOfUnit(std::uint32_t unit);

  DictionaryRep_EJ_35UserDict* dictionary_;
  ud_t* ud_;
  std::vector<std::uint32_t> units_;
};

/// The entries in unit order: stops at every first unit, so an entry with several records is
/// met once for each.
class EntryIteratorRep_Entry_EJ_35UserDict final
    : public BidirectionalIteratorRep_<Entry_EX>,
      public PoolAllocated<EntryIteratorRep_Entry_EJ_35UserDict> {
 public:
  using PoolAllocated<EntryIteratorRep_Entry_EJ_35UserDict>::operator new;
  using PoolAllocated<EntryIteratorRep_Entry_EJ_35UserDict>::operator delete;

  /// At the first record (Begin); takes a read-lock use for its life.
  explicit EntryIteratorRep_Entry_EJ_35UserDict(DictionaryRep_EJ_35UserDict* dictionary);
  EntryIteratorRep_Entry_EJ_35UserDict(const EntryIteratorRep_Entry_EJ_35UserDict& other);
  EntryIteratorRep_Entry_EJ_35UserDict& operator=(const EntryIteratorRep_Entry_EJ_35UserDict&) = delete;
  ~EntryIteratorRep_Entry_EJ_35UserDict() override;

  BidirectionalIteratorRep_<Entry_EX>* Clone() const override;
  Entry_EX Current() const override;
  void Advance() override;
  void Retreat() override;
  bool IsEqual(const BidirectionalIteratorRep_<Entry_EX>& other) const override;
  bool AtBegin() const override;
  bool AtEnd() const override;

 private:
  // The first first unit at or after `from`, else N.
  std::uint32_t NextFirstUnit(std::uint32_t from) const;

  DictionaryRep_EJ_35UserDict* dictionary_;
  ud_t* ud_;
  std::uint32_t unit_;
};

}  // namespace ej
