// Entry handles (Entry_EX, FinePOS_EX, Paraphrase_EX) and the abstract entry rep EntryRep_EX.
//
// An entry is a headword with an ordered list of fine part-of-speech records; a base record
// owns an ordered list of Japanese paraphrase records and may head a chain of conjugated-form
// (CF) records, which read their base's paraphrases and code pairs. Handles count the entry rep;
// an entry rep holds a raw pointer to its dictionary rep, which must outlive every handle and
// iterator taken from it. Nothing here is thread-safe: callers serialise all use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/dictionary/model/entry_values.h"
#include "engine/dictionary/model/iterator.h"
#include "engine/dictionary/model/semantic_slot.h"
#include "engine/dictionary/model/shared_rep.h"

namespace ej {

class Dictionary_EX;
class EntryRep_EX;
class FinePOS_EX;
class Paraphrase_EX;
template <class E>
class DictionaryRep_;

// One dictionary entry.
class Entry_EX {
 public:
  Entry_EX() = default;
  explicit Entry_EX(EntryRep_EX* rep) : rep_(rep) {}
  explicit Entry_EX(CountedRep<EntryRep_EX> rep) : rep_(std::move(rep)) {}

  EntryRep_EX* Rep() const { return rep_.get(); }
  bool IsNull() const { return !rep_; }

  // The headword: the rep's text in place, or a copy of at most 255 bytes.
  std::string Headword() const;
  ForwardIterator<FinePOS_EX> FinePOSes() const;
  // The dictionary that holds the entry (counted).
  void GetDictionary(Dictionary_EX& out) const;

 private:
  CountedRep<EntryRep_EX> rep_;
};

// One fine POS record of an entry: the entry rep and the record's position.
class FinePOS_EX {
 public:
  FinePOS_EX() = default;
  FinePOS_EX(EntryRep_EX* rep, RecordPosition position) : rep_(rep), position_(position) {}

  EntryRep_EX* Rep() const { return rep_.get(); }
  RecordPosition Position() const { return position_; }
  bool IsNull() const { return !rep_; }
  Entry_EX Entry() const { return Entry_EX(rep_); }

  ForwardIterator<Paraphrase_EX> Paraphrases() const;
  ForwardIterator<FinePOS_EX> CFs() const;
  FinePOS_EX BaseFinePOS() const;
  CodePairList CodePairs() const;

  // Same stored entry (IsSameEntry) and same position.
  friend bool operator==(const FinePOS_EX& a, const FinePOS_EX& b);

 private:
  CountedRep<EntryRep_EX> rep_;
  RecordPosition position_ = 0;
};

// One Japanese paraphrase record under a fine POS record.
class Paraphrase_EX {
 public:
  Paraphrase_EX() = default;
  Paraphrase_EX(EntryRep_EX* rep, RecordPosition position) : rep_(rep), position_(position) {}

  EntryRep_EX* Rep() const { return rep_.get(); }
  RecordPosition Position() const { return position_; }
  bool IsNull() const { return !rep_; }

  FinePOS_EX FinePOS() const;
  std::string Text() const;
  // Empty when absent.
  std::string SecondText() const;

  friend bool operator==(const Paraphrase_EX& a, const Paraphrase_EX& b);

 private:
  CountedRep<EntryRep_EX> rep_;
  RecordPosition position_ = 0;
};

// Orders learning-map keys: by the address of the rep, then by the position.
struct FinePOSKeyLess {
  bool operator()(const FinePOS_EX& a, const FinePOS_EX& b) const;
};
// Orders paraphrase keys: by the address of the rep of the paraphrase's fine POS, then by the
// paraphrase's position.
struct ParaphraseKeyLess {
  bool operator()(const Paraphrase_EX& a, const Paraphrase_EX& b) const;
};

// Base of entry reps of every language pair: the raw pointer to the dictionary rep that made
// the entry (not counted).
template <class E>
class EntryRep_LangPair_ : public DESharedRep {
 public:
  explicit EntryRep_LangPair_(DictionaryRep_<E>* owner) : owner_(owner) {}
  DictionaryRep_<E>* OwnerRep() const { return owner_; }

 protected:
  // A dictionary rep that goes away before its entries detaches them, so that a handle kept
  // too long finds no dictionary instead of a dangling one.
  void DetachOwner() { owner_ = nullptr; }

 private:
  DictionaryRep_<E>* owner_;
};

// The abstract entry rep: the 62 operations on one entry, in slot order. The argument pos is
// the position of the fine POS or paraphrase record the operation applies to. Changes asked of
// a read-only kind raise NotSupportedOnReadOnlyDictionary<Dictionary_EX>; paraphrase and
// code-pair changes asked of a CF record raise CannotSetThatOnCF.
class EntryRep_EX : public EntryRep_LangPair_<Entry_EX> {
 public:
  using EntryRep_LangPair_<Entry_EX>::EntryRep_LangPair_;
  ~EntryRep_EX() override = default;

  // 1: the dictionary that holds the entry (counted); a null handle once the dictionary rep
  // is gone.
  virtual Dictionary_EX OwningDictionary() const;
  // 2: byte length of the headword.
  virtual std::uint32_t HeadwordLength() const = 0;
  // 3: copies at most size bytes of the headword, padding with NUL; no NUL is added when the
  // headword has size bytes or more.
  virtual void CopyHeadword(char* buffer, std::size_t size) const = 0;
  // 4: the headword in place, or null when the kind does not keep it in memory.
  virtual const char* HeadwordText() const = 0;
  // 5: both reps stand for the same stored entry.
  virtual bool IsSameEntry(const EntryRep_EX& other) const = 0;
  // 6: the fine POS records in list order.
  virtual ForwardIterator<FinePOS_EX> FinePOSes() = 0;
  // 7: a new base record with every field 0 and empty lists.
  virtual FinePOS_EX AddFinePOS() = 0;
  // 8: removes the record with its paraphrases and learned values.
  virtual void RemoveFinePOS(FinePOS_EX record) = 0;
  // 9: the base of a CF record; the record itself for a base.
  virtual FinePOS_EX BaseFinePOS(RecordPosition pos) = 0;
  // 10: makes pos a CF record of base.
  virtual void SetBaseFinePOS(RecordPosition pos, FinePOS_EX base) = 0;
  // 11: the chain pos belongs to: its base first, then the base's CF records.
  virtual ForwardIterator<FinePOS_EX> CFs(RecordPosition pos) = 0;
  virtual std::int16_t POSCode(RecordPosition pos) const = 0;               // 12
  virtual void SetPOSCode(RecordPosition pos, std::int16_t code) = 0;       // 13
  virtual bool FinePOSFlagA(RecordPosition pos) const = 0;                  // 14
  virtual void SetFinePOSFlagA(RecordPosition pos, bool value) = 0;         // 15
  virtual bool FinePOSFlagB(RecordPosition pos) const = 0;                  // 16
  virtual void SetFinePOSFlagB(RecordPosition pos, bool value) = 0;         // 17
  virtual int FinePOSClass(RecordPosition pos) const = 0;                   // 18
  virtual void SetFinePOSClass(RecordPosition pos, int value) = 0;          // 19
  virtual bool ParaphrasePreferred(RecordPosition pos) const = 0;           // 20
  virtual bool FinePOSPreferred(RecordPosition pos) const = 0;              // 21
  virtual void SetParaphrasePreferred(RecordPosition pos, bool value) = 0;  // 22
  virtual void SetFinePOSPreferred(RecordPosition pos, bool value) = 0;     // 23
  virtual bool FinePOSHidden(RecordPosition pos) const = 0;                 // 24
  virtual void SetFinePOSHidden(RecordPosition pos, bool value) = 0;        // 25
  virtual bool CannotBeginSent(RecordPosition pos) const = 0;               // 26
  virtual void SetCannotBeginSent(RecordPosition pos, bool value) = 0;      // 27
  virtual bool CannotEndSent(RecordPosition pos) const = 0;                 // 28
  virtual void SetCannotEndSent(RecordPosition pos, bool value) = 0;        // 29
  virtual std::int16_t ParaphraseRank(RecordPosition pos) const = 0;        // 30
  // 31: PValue 0 when which is false, PValue 1 when true.
  virtual std::int16_t PValue(RecordPosition pos, bool which) const = 0;
  virtual void SetParaphraseRank(RecordPosition pos, std::int16_t value) = 0;      // 32
  virtual void SetPValue(RecordPosition pos, std::int16_t value, bool which) = 0;  // 33
  // 34: copies the three texts, each cut to 24 bytes and NUL-terminated at byte 24.
  virtual FormStringSet& FormStrings(FormStringSet& buffer, RecordPosition pos) const = 0;
  // 35: the same copy the other way.
  virtual void SetFormStrings(RecordPosition pos, const FormStringSet& strings) = 0;
  // 36: the texts in place.
  virtual const FormStringSet* FormStringsInPlace(RecordPosition pos) const = 0;
  // 37, 38: the code pairs (of the base for a CF record).
  virtual std::uint32_t CodePairCount(RecordPosition pos) const = 0;
  virtual CodePairList CodePairs(RecordPosition pos) const = 0;
  // 39: replaces the list; a CF record raises CannotSetThatOnCF.
  virtual void SetCodePairs(RecordPosition pos, const CodePairList& pairs) = 0;
  // 40: the paraphrases of pos (of its base for a CF record).
  virtual ForwardIterator<Paraphrase_EX> Paraphrases(RecordPosition pos) = 0;
  // 41: a new paraphrase with every field 0 and no texts, first in the list.
  virtual Paraphrase_EX AddParaphrase(RecordPosition pos) = 0;
  // 42: removes that paraphrase of pos with its learned values.
  virtual void RemoveParaphrase(RecordPosition pos, Paraphrase_EX paraphrase) = 0;
  // 43: the fine POS record that owns the paraphrase at pos.
  virtual FinePOS_EX ParaphraseFinePOS(RecordPosition pos) = 0;
  // 44: the display text of the paraphrase (its text inflected by its inflection code and the
  // owning record's POS code).
  virtual std::string ParaphraseTranslationText(RecordPosition pos) = 0;
  virtual void SetParaphraseTranslationText(RecordPosition pos, const std::string& text) = 0;  // 45
  virtual std::string ParaphraseText(RecordPosition pos) const = 0;                            // 46
  virtual void SetParaphraseText(RecordPosition pos, const std::string& text) = 0;             // 47
  virtual int ParaphraseInflectionCode(RecordPosition pos) const = 0;                          // 48
  virtual void SetParaphraseInflectionCode(RecordPosition pos, int value) = 0;                 // 49
  virtual std::int32_t ParaphraseValue(RecordPosition pos) const = 0;                          // 50
  virtual void SetParaphraseValue(RecordPosition pos, std::int32_t value) = 0;                 // 51
  // 52: copies the three slots (SemanticSlot::Assign) into buffer[0..2]; a record without
  // slots gives three cleared slots.
  virtual SemanticSlot* SemanticSlots(SemanticSlot* buffer, RecordPosition pos) const = 0;
  // 53: the same copy the other way, from slots[0..2].
  virtual void SetSemanticSlots(RecordPosition pos, const SemanticSlot* slots) = 0;
  // 54: the three slots in place, or ClearedSemanticSlots().
  virtual const SemanticSlot* SemanticSlotsInPlace(RecordPosition pos) const = 0;
  // 55: the pair, or two zeros.
  virtual DomainWordPair& ParaphraseValuePair(DomainWordPair& out, RecordPosition pos) const = 0;
  // 56: keeps a copy; a pair of two zeros removes it.
  virtual void SetParaphraseValuePair(RecordPosition pos, const DomainWordPair& pair) = 0;
  // 57: the pair in place; null when absent or not kept in memory.
  virtual const DomainWordPair* ParaphraseValuePairInPlace(RecordPosition pos) const = 0;
  // 58: empty when absent.
  virtual std::string ParaphraseSecondText(RecordPosition pos) const = 0;
  virtual void SetParaphraseSecondText(RecordPosition pos, const std::string& text) = 0;  // 59
  virtual int ParaphraseVariant(RecordPosition pos) const = 0;                            // 60
  virtual void SetParaphraseVariant(RecordPosition pos, int value) = 0;                   // 61

 protected:
  // Raises NotSupportedOnReadOnlyDictionary<Dictionary_EX> carrying the owning dictionary.
  [[noreturn]] void RefuseChange() const;
};

// An entry rep of a read-only kind: every change raises NotSupportedOnReadOnlyDictionary, and no
// value pair is kept in memory. Read-only kinds derive from it and implement the reads.
class ReadOnlyEntryRep_EX : public EntryRep_EX {
 public:
  using EntryRep_EX::EntryRep_EX;

  FinePOS_EX AddFinePOS() override;
  void RemoveFinePOS(FinePOS_EX record) override;
  void SetBaseFinePOS(RecordPosition pos, FinePOS_EX base) override;
  void SetPOSCode(RecordPosition pos, std::int16_t code) override;
  void SetFinePOSFlagA(RecordPosition pos, bool value) override;
  void SetFinePOSFlagB(RecordPosition pos, bool value) override;
  void SetFinePOSClass(RecordPosition pos, int value) override;
  void SetParaphrasePreferred(RecordPosition pos, bool value) override;
  void SetFinePOSPreferred(RecordPosition pos, bool value) override;
  void SetFinePOSHidden(RecordPosition pos, bool value) override;
  void SetCannotBeginSent(RecordPosition pos, bool value) override;
  void SetCannotEndSent(RecordPosition pos, bool value) override;
  void SetParaphraseRank(RecordPosition pos, std::int16_t value) override;
  void SetPValue(RecordPosition pos, std::int16_t value, bool which) override;
  void SetFormStrings(RecordPosition pos, const FormStringSet& strings) override;
  void SetCodePairs(RecordPosition pos, const CodePairList& pairs) override;
  Paraphrase_EX AddParaphrase(RecordPosition pos) override;
  void RemoveParaphrase(RecordPosition pos, Paraphrase_EX paraphrase) override;
  void SetParaphraseTranslationText(RecordPosition pos, const std::string& text) override;
  void SetParaphraseText(RecordPosition pos, const std::string& text) override;
  void SetParaphraseInflectionCode(RecordPosition pos, int value) override;
  void SetParaphraseValue(RecordPosition pos, std::int32_t value) override;
  void SetSemanticSlots(RecordPosition pos, const SemanticSlot* slots) override;
  void SetParaphraseValuePair(RecordPosition pos, const DomainWordPair& pair) override;
  const DomainWordPair* ParaphraseValuePairInPlace(RecordPosition pos) const override;
  void SetParaphraseSecondText(RecordPosition pos, const std::string& text) override;
  void SetParaphraseVariant(RecordPosition pos, int value) override;
};

// Ranking of two readings (a fine POS record with one of its paraphrases) as alternative words
// are ordered: true when reading b wins over reading a. A preferred reading wins over a plain
// one; then the smaller PValue 0, then the smaller rank; on a full tie the second (b) wins.
bool SecondReadingWins(const FinePOS_EX& aRecord, const Paraphrase_EX& aParaphrase, const FinePOS_EX& bRecord,
                       const Paraphrase_EX& bParaphrase);

}  // namespace ej
