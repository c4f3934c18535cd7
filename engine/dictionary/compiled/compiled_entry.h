// The entry rep of a compiled dictionary: an entry record's offset in the mapping.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/compiled/compiled_image.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

class DictionaryRep_EX_40Compiled;

class EntryRep_EX_40Compiled final : public ReadOnlyEntryRep_EX,
                                     public PoolAllocated<EntryRep_EX_40Compiled> {
 public:
  using PoolAllocated<EntryRep_EX_40Compiled>::operator new;
  using PoolAllocated<EntryRep_EX_40Compiled>::operator delete;

  EntryRep_EX_40Compiled(DictionaryRep_EX_40Compiled* dictionary, std::uint32_t entry_offset);

  std::uint32_t EntryOffset() const { return entry_; }
  // Set by the learning service: the counts of this rep's readings then read 0. Lives as long
  // as the rep.
  bool CountsSuppressed() const { return suppressed_ != 0; }
  void SuppressCounts() { suppressed_ = 1; }

  std::uint32_t HeadwordLength() const override;
  void CopyHeadword(char* buffer, std::size_t size) const override;
  const char* HeadwordText() const override;
  bool IsSameEntry(const EntryRep_EX& other) const override;
  ForwardIterator<FinePOS_EX> FinePOSes() override;
  FinePOS_EX BaseFinePOS(RecordPosition pos) override;
  ForwardIterator<FinePOS_EX> CFs(RecordPosition pos) override;
  std::int16_t POSCode(RecordPosition pos) const override;
  bool FinePOSFlagA(RecordPosition pos) const override;
  bool FinePOSFlagB(RecordPosition pos) const override;
  int FinePOSClass(RecordPosition pos) const override;
  bool ParaphrasePreferred(RecordPosition pos) const override;
  bool FinePOSPreferred(RecordPosition pos) const override;
  bool FinePOSHidden(RecordPosition pos) const override;
  bool CannotBeginSent(RecordPosition pos) const override;
  bool CannotEndSent(RecordPosition pos) const override;
  std::int16_t ParaphraseRank(RecordPosition pos) const override;
  std::int16_t PValue(RecordPosition pos, bool which) const override;
  FormStringSet& FormStrings(FormStringSet& buffer, RecordPosition pos) const override;
  const FormStringSet* FormStringsInPlace(RecordPosition pos) const override;
  std::uint32_t CodePairCount(RecordPosition pos) const override;
  CodePairList CodePairs(RecordPosition pos) const override;
  ForwardIterator<Paraphrase_EX> Paraphrases(RecordPosition pos) override;
  FinePOS_EX ParaphraseFinePOS(RecordPosition pos) override;
  std::string ParaphraseTranslationText(RecordPosition pos) override;
  std::string ParaphraseText(RecordPosition pos) const override;
  int ParaphraseInflectionCode(RecordPosition pos) const override;
  std::int32_t ParaphraseValue(RecordPosition pos) const override;
  SemanticSlot* SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const override;
  const SemanticSlot* SemanticSlotsInPlace(RecordPosition pos) const override;
  DomainWordPair& ParaphraseValuePair(DomainWordPair& out, RecordPosition pos) const override;
  std::string ParaphraseSecondText(RecordPosition pos) const override;
  int ParaphraseVariant(RecordPosition pos) const override;

 private:
  const compiled::CompiledImage& Image() const;
  DictionaryRep_EX_40Compiled* Dictionary() const;
  // The headword text the entry record points at, its NUL inside the mapping.
  std::string_view HeadwordView() const;
  // The base record of the record at pos (itself for a base).
  std::uint32_t BaseOffset(RecordPosition pos) const;
  // The offset of the paraphrase's n-th present extension.
  std::uint32_t Extension(const compiled::RecordWords& w, int n) const;
  FinePOS_EX RecordOfEntry(std::uint32_t record);

  std::uint32_t entry_;
  std::uint8_t suppressed_ = 0;
};

}  // namespace ej
