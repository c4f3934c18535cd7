/*
 * Decides whether an entry found for a rewritten key may be used, and in two cases puts a derived
 * entry in its place. The trivial and case-matching acceptors only answer yes or no. The affix and
 * p-value acceptors write new readings into an entry of the temporary dictionary and then redirect
 * the caller's handle to it, so the base dictionary's own entry is not the one changed. The reps
 * are private to this unit and reach callers through the factory functions at the end, wrapped in
 * counted handles that clone a shared rep before use.
 */
#include "engine/lookup/rules/entry_acceptors.h"

#include <algorithm>
#include <vector>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"
#include "engine/lookup/derived/pseudo_entries.h"
#include "engine/lookup/reading_copy/reading_copy.h"

namespace ej {
namespace {

using AcceptorRep = EntryAcceptorRep_<Entry_EX>;

class TrivialEntryAcceptorRep final : public AcceptorRep, public PoolAllocated<TrivialEntryAcceptorRep> {
 public:
  using PoolAllocated<TrivialEntryAcceptorRep>::operator new;
  using PoolAllocated<TrivialEntryAcceptorRep>::operator delete;
  bool Accept(Entry_EX&, const Dictionary_EX&) override { return true; }
  AcceptorRep* Clone() const override { return new TrivialEntryAcceptorRep; }
};

class CaseMatchingAcceptor_EXRep final : public AcceptorRep,
                                         public PoolAllocated<CaseMatchingAcceptor_EXRep> {
 public:
  using PoolAllocated<CaseMatchingAcceptor_EXRep>::operator new;
  using PoolAllocated<CaseMatchingAcceptor_EXRep>::operator delete;
  explicit CaseMatchingAcceptor_EXRep(std::string text) : text_(std::move(text)) {}
  bool Accept(Entry_EX& entry, const Dictionary_EX&) override {
    // When the rep can show its headword in place, the comparison needs no string of its own; a
    // null pointer means the text has to be fetched through Headword.
    const char* inPlace = entry.Rep()->HeadwordText();
    if (inPlace != nullptr) return HeadwordMatchesCase(text_, inPlace);
    return HeadwordMatchesCase(text_, entry.Headword());
  }
  AcceptorRep* Clone() const override { return new CaseMatchingAcceptor_EXRep(*this); }

 private:
  std::string text_;
};

// Collects the readings before the caller adds new ones, so that no iterator is walking the
// entry's list while it grows.
std::vector<FinePOS_EX> ReadingsOf(const Entry_EX& entry) {
  std::vector<FinePOS_EX> readings;
  for (auto it = entry.FinePOSes(); !it.AtEnd(); it.Advance()) readings.push_back(it.Current());
  return readings;
}

// Holds the word looked up and one rule; the entry passed to Accept is the one found under the
// base form that the rule produced from that word.
class AffixEntryAcceptorRep final : public AcceptorRep, public PoolAllocated<AffixEntryAcceptorRep> {
 public:
  using PoolAllocated<AffixEntryAcceptorRep>::operator new;
  using PoolAllocated<AffixEntryAcceptorRep>::operator delete;
  AffixEntryAcceptorRep(std::string word, const AffixRule& rule) : word_(std::move(word)), rule_(rule) {}
  bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) override {
    const std::string stem = entry.Headword();
    // The length counts bytes, so two double-byte characters (4 bytes) pass while a two-letter
    // headword does not.
    if (stem.size() < 3) return false;
    Entry_EX derived = FindEntryWithExactHeadword(temporary, word_);
    bool any = false;
    // The readings are taken first: the derived entry may be the entry itself.
    for (const FinePOS_EX& reading : ReadingsOf(entry)) {
      // The call stands left of the || on purpose: with any first, the readings after the first
      // success would no longer be derived.
      any = DeriveAffixReading(rule_, word_, derived, reading, stem) || any;
    }
    // On refusal the caller's entry is still the one it passed in, since it is assigned only after
    // a success.
    if (!any) return false;
    entry = derived;
    return true;
  }
  AcceptorRep* Clone() const override { return new AffixEntryAcceptorRep(*this); }

 private:
  std::string word_;
  AffixRule rule_;  // a copy of the definition
};

// The sum is formed in int and clamped to the 16-bit range, so a very low value stays at the
// bottom instead of wrapping to a high one: -100 becomes -4196, while -30000 would give -34096 and
// becomes -32768.
std::int16_t Lowered(std::int16_t value) {
  const int sum = static_cast<int>(value) + kSpellingVariantPValueOffset;
  return static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
}

class PValueLoweringEntryAcceptorRep final : public AcceptorRep,
                                             public PoolAllocated<PValueLoweringEntryAcceptorRep> {
 public:
  using PoolAllocated<PValueLoweringEntryAcceptorRep>::operator new;
  using PoolAllocated<PValueLoweringEntryAcceptorRep>::operator delete;
  bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) override {
    Entry_EX derived = FindEntryWithExactHeadword(temporary, entry.Headword());
    for (const FinePOS_EX& reading : ReadingsOf(entry)) {
      FinePOS_EX copy = CopyFinePOSReading(reading, derived);
      EntryRep_EX& rep = *copy.Rep();
      const RecordPosition n = copy.Position();
      // Only the copy is lowered. It already holds the source's p values, so reading and writing
      // the same record is enough.
      rep.SetPValue(n, Lowered(rep.PValue(n, true)), true);
      rep.SetPValue(n, Lowered(rep.PValue(n, false)), false);
      rep.SetFinePOSClass(n, 0);
      std::vector<Paraphrase_EX> paraphrases;
      // The paraphrases are taken from the base reading, so a conjugated form's copy, which is a
      // base record itself, has its own. The walk ends before the first copy is added.
      for (auto it = reading.BaseFinePOS().Paraphrases(); !it.AtEnd(); it.Advance()) {
        paraphrases.push_back(it.Current());
      }
      for (const Paraphrase_EX& paraphrase : paraphrases) CopyParaphraseReading(paraphrase, copy);
    }
    entry = derived;
    return true;
  }
  AcceptorRep* Clone() const override { return new PValueLoweringEntryAcceptorRep; }
};

}  // namespace

// The test is one-sided: a capital in the text may meet a small letter in the headword, but a
// small letter never meets a capital. Texts of different length fail at once, which also keeps
// every index into the headword in range.
bool HeadwordMatchesCase(std::string_view text, std::string_view headword) {
  if (text.size() != headword.size()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The second byte of a Shift-JIS character can have the value of an ASCII letter, so the pair
    // is compared whole and skipped; otherwise that byte could be case-folded. A lead byte at the
    // very end has no partner and is compared as a single byte.
    if (IsSjisLeadByte(c) && i + 1 < text.size()) {
      if (text[i] != headword[i] || text[i + 1] != headword[i + 1]) return false;
      i += 2;
      continue;
    }
    if (text[i] != headword[i] && !(c >= 'A' && c <= 'Z' && AsciiLower(text[i]) == headword[i])) return false;
    ++i;
  }
  return true;
}

EntryAcceptor<Entry_EX> TrivialEntryAcceptor() {
  return EntryAcceptor<Entry_EX>(new TrivialEntryAcceptorRep);
}

EntryAcceptor<Entry_EX> CaseMatchingEntryAcceptor(const std::string& text) {
  return EntryAcceptor<Entry_EX>(new CaseMatchingAcceptor_EXRep(text));
}

EntryAcceptor<Entry_EX> AffixEntryAcceptor(const std::string& word, const AffixRule& rule) {
  return EntryAcceptor<Entry_EX>(new AffixEntryAcceptorRep(word, rule));
}

EntryAcceptor<Entry_EX> PValueLoweringEntryAcceptor() {
  return EntryAcceptor<Entry_EX>(new PValueLoweringEntryAcceptorRep);
}

}  // namespace ej
