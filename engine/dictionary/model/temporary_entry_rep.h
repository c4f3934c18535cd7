// Records and entry rep of the temporary dictionary (private to the model module).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/model/entry.h"

namespace ej {

// Forward declarations are enough here because this header uses these types only through pointers;
// the two record structs also point at each other, so one of them has to be declared before it is
// defined.
class EntryRep_EX_Temporary;
class DictionaryRep_EX_Temporary;
struct TemporaryParaphraseRecord;
class TempDict_EX_DictionaryLearningInterface;

// One fine POS record. A base record's `base` is itself; `nextCF` chains a base to its CF
// records.
struct TemporaryFinePOSRecord : PoolAllocated<TemporaryFinePOSRecord> {
  // kFlagA and kFlagB are bits of flagsAB, while the four constants after them are bits of marks.
  // The two groups reuse the values 0x01 and 0x02, so a constant tested against the wrong byte
  // compiles and reads an unrelated flag.
  static constexpr std::uint8_t kFlagA = 0x01;
  static constexpr std::uint8_t kFlagB = 0x02;
  static constexpr std::uint8_t kPreferred = 0x01;
  static constexpr std::uint8_t kHidden = 0x02;
  static constexpr std::uint8_t kCannotBeginSent = 0x04;
  static constexpr std::uint8_t kCannotEndSent = 0x08;

  // A new record starts as its own base with no CF chained to it. Because base holds the record's
  // own address, a bytewise or member copy would still point at the original.
  explicit TemporaryFinePOSRecord(EntryRep_EX_Temporary* entry) : owner(entry), base(this) {}

  EntryRep_EX_Temporary* owner;
  // Equal to this for a base record, so comparing the two tells a base from a CF record.
  TemporaryFinePOSRecord* base;
  TemporaryFinePOSRecord* nextCF = nullptr;
  TemporaryFinePOSRecord* next = nullptr;
  // Two values, one of which PValue and SetPValue select through their `which` argument.
  std::int16_t pValue[2] = {0, 0};
  FormStringSet forms{};
  std::int16_t posCode = 0;
  std::uint8_t flagsAB = 0;
  // The range is -8 to 7, narrower than the int8_t that holds it and the int that SetFinePOSClass
  // takes. As an example, 9 is 1001 in four bits, which reads back as -7 when sign-extended.
  std::int8_t finePOSClass = 0;  // 4-bit signed
  std::uint8_t marks = 0;
  CodePairList codePairs;
  // Head of a list linked through TemporaryParaphraseRecord::next, null when there are none. It is
  // a raw pointer, so destroying this record does not destroy the list.
  TemporaryParaphraseRecord* paraphrases = nullptr;
};

// The strings and valuePair own memory outside the record, so its destructor has to run before its
// block is reused; handing back the block alone would leak them.
struct TemporaryParaphraseRecord : PoolAllocated<TemporaryParaphraseRecord> {
  explicit TemporaryParaphraseRecord(TemporaryFinePOSRecord* record) : owner(record) {}

  // Leads from a paraphrase to its fine POS record, and through that record's own owner to the
  // entry.
  TemporaryFinePOSRecord* owner;
  std::string text;
  // Since empty means absent, a second text that was set to "" cannot be told from one never set.
  std::string secondText;  // empty when absent
  TemporaryParaphraseRecord* next = nullptr;
  std::int32_t value = 0;
  // SetSemanticSlots receives a bare pointer without a count, so the fixed length of three is a
  // rule that callers have to know.
  SemanticSlot slots[3];
  // A null pointer keeps "no pair" distinct from a pair whose members are all zero or empty. The
  // unique_ptr also makes the record non-copyable.
  std::unique_ptr<DomainWordPair> valuePair;  // null when absent
  std::int16_t rank = 0;
  // The range is -512 to 511, although the setter takes an int.
  std::int16_t inflectionCode = 0;  // 10-bit signed
  // The range is -4 to 3; 5, for example, is 101 in three bits and would read back as -3.
  std::int8_t variant = 0;          // 3-bit signed
  bool preferred = false;
};

// Handles carry a RecordPosition that this class turns back into a record, while the Handle
// overloads go the other way. The using declarations settle which operator new and delete apply
// when both bases could supply them. As the destructor is virtual, deleting through an EntryRep_EX
// pointer also reaches the operator delete chosen here.
class EntryRep_EX_Temporary final : public EntryRep_EX, public PoolAllocated<EntryRep_EX_Temporary> {
 public:
  using PoolAllocated<EntryRep_EX_Temporary>::operator new;
  using PoolAllocated<EntryRep_EX_Temporary>::operator delete;

  EntryRep_EX_Temporary(DictionaryRep_EX_Temporary* owner, const std::string& headword);
  ~EntryRep_EX_Temporary() override;
  // Copying is off because the records point back to this entry through owner and hang from a raw
  // list head; a copy would share records that still name the original.
  EntryRep_EX_Temporary(const EntryRep_EX_Temporary&) = delete;
  EntryRep_EX_Temporary& operator=(const EntryRep_EX_Temporary&) = delete;

  const std::string& HeadwordString() const { return headword_; }
  // Called by the dictionary rep as it goes away.
  void ForgetDictionary() { DetachOwner(); }

  std::uint32_t HeadwordLength() const override;
  void CopyHeadword(char* buffer, std::size_t size) const override;
  const char* HeadwordText() const override;
  bool IsSameEntry(const EntryRep_EX& other) const override;
  ForwardIterator<FinePOS_EX> FinePOSes() override;
  FinePOS_EX AddFinePOS() override;
  void RemoveFinePOS(FinePOS_EX record) override;
  FinePOS_EX BaseFinePOS(RecordPosition pos) override;
  void SetBaseFinePOS(RecordPosition pos, FinePOS_EX base) override;
  ForwardIterator<FinePOS_EX> CFs(RecordPosition pos) override;
  std::int16_t POSCode(RecordPosition pos) const override;
  void SetPOSCode(RecordPosition pos, std::int16_t code) override;
  bool FinePOSFlagA(RecordPosition pos) const override;
  void SetFinePOSFlagA(RecordPosition pos, bool value) override;
  bool FinePOSFlagB(RecordPosition pos) const override;
  void SetFinePOSFlagB(RecordPosition pos, bool value) override;
  int FinePOSClass(RecordPosition pos) const override;
  void SetFinePOSClass(RecordPosition pos, int value) override;
  bool ParaphrasePreferred(RecordPosition pos) const override;
  bool FinePOSPreferred(RecordPosition pos) const override;
  void SetParaphrasePreferred(RecordPosition pos, bool value) override;
  void SetFinePOSPreferred(RecordPosition pos, bool value) override;
  bool FinePOSHidden(RecordPosition pos) const override;
  void SetFinePOSHidden(RecordPosition pos, bool value) override;
  bool CannotBeginSent(RecordPosition pos) const override;
  void SetCannotBeginSent(RecordPosition pos, bool value) override;
  bool CannotEndSent(RecordPosition pos) const override;
  void SetCannotEndSent(RecordPosition pos, bool value) override;
  std::int16_t ParaphraseRank(RecordPosition pos) const override;
  std::int16_t PValue(RecordPosition pos, bool which) const override;
  void SetParaphraseRank(RecordPosition pos, std::int16_t value) override;
  void SetPValue(RecordPosition pos, std::int16_t value, bool which) override;
  FormStringSet& FormStrings(FormStringSet& buffer, RecordPosition pos) const override;
  void SetFormStrings(RecordPosition pos, const FormStringSet& strings) override;
  const FormStringSet* FormStringsInPlace(RecordPosition pos) const override;
  std::uint32_t CodePairCount(RecordPosition pos) const override;
  CodePairList CodePairs(RecordPosition pos) const override;
  void SetCodePairs(RecordPosition pos, const CodePairList& pairs) override;
  ForwardIterator<Paraphrase_EX> Paraphrases(RecordPosition pos) override;
  Paraphrase_EX AddParaphrase(RecordPosition pos) override;
  void RemoveParaphrase(RecordPosition pos, Paraphrase_EX paraphrase) override;
  FinePOS_EX ParaphraseFinePOS(RecordPosition pos) override;
  std::string ParaphraseTranslationText(RecordPosition pos) override;
  void SetParaphraseTranslationText(RecordPosition pos, const std::string& text) override;
  std::string ParaphraseText(RecordPosition pos) const override;
  void SetParaphraseText(RecordPosition pos, const std::string& text) override;
  int ParaphraseInflectionCode(RecordPosition pos) const override;
  void SetParaphraseInflectionCode(RecordPosition pos, int value) override;
  std::int32_t ParaphraseValue(RecordPosition pos) const override;
  void SetParaphraseValue(RecordPosition pos, std::int32_t value) override;
  SemanticSlot* SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const override;
  void SetSemanticSlots(RecordPosition pos, const SemanticSlot* slots) override;
  const SemanticSlot* SemanticSlotsInPlace(RecordPosition pos) const override;
  DomainWordPair& ParaphraseValuePair(DomainWordPair& out, RecordPosition pos) const override;
  void SetParaphraseValuePair(RecordPosition pos, const DomainWordPair& pair) override;
  const DomainWordPair* ParaphraseValuePairInPlace(RecordPosition pos) const override;
  std::string ParaphraseSecondText(RecordPosition pos) const override;
  void SetParaphraseSecondText(RecordPosition pos, const std::string& text) override;
  int ParaphraseVariant(RecordPosition pos) const override;
  void SetParaphraseVariant(RecordPosition pos, int value) override;

 private:
  // A position carries no record type, as the same RecordPosition serves both kinds. Callers must
  // pass a fine POS position here and a paraphrase position to ParaphraseRecord.
  TemporaryFinePOSRecord* Record(RecordPosition pos) const;
  TemporaryParaphraseRecord* ParaphraseRecord(RecordPosition pos) const;
  // The base record of pos, refusing CF records with CannotSetThatOnCF.
  TemporaryFinePOSRecord* BaseRecordForChange(RecordPosition pos) const;
  FinePOS_EX Handle(TemporaryFinePOSRecord* record);
  Paraphrase_EX Handle(TemporaryParaphraseRecord* paraphrase);
  // The learning service of the dictionary, when it has made one.
  TempDict_EX_DictionaryLearningInterface* Learning() const;

  std::string headword_;
  // Head of the list linked through next, null for an entry without records. Nothing is released
  // when this pointer goes away, so the records need explicit destruction.
  TemporaryFinePOSRecord* finePOSes_ = nullptr;
};

// Positions of temporary records are their addresses.
inline RecordPosition PositionOf(const void* record) {
  // RecordPosition must be at least as wide as a pointer, because the static_cast would silently
  // drop high bits. A position identifies a record only while that record lives: once its memory
  // is reused, the same number can name a different one.
  return static_cast<RecordPosition>(reinterpret_cast<std::uintptr_t>(record));
}

}  // namespace ej
