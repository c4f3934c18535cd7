/*
 * Makes readings for one word in the given dictionary and appends their paraphrases to the
 * caller's vector. The affix rules run first; the guesses by ending run only if those rules made
 * nothing and proper-noun mode is off; a capitalised word then gets a proper-noun reading in
 * either case. The last two steps choose table rows by name through one shared UsedRows object,
 * which each of them clears before use.
 */
#include "engine/lookup/derived/derived_word.h"

#include <bitset>
#include <cstring>
#include <optional>

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/base/sjis.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/lookup/affix/affix_rules.h"
#include "engine/lookup/derived/pseudo_entries.h"

namespace ej {
namespace {

constexpr std::int16_t kNounCode = 22;
// Must not be smaller than the table: Take() uses row positions as bit numbers, and the bitset's
// operator[] has no range check.
constexpr std::size_t kRowCount = 82;

// The rows made for one word, so that the same reading is not made twice. Kept per call (not
// process-wide) so that concurrent or nested lookups cannot see each other's marks.
class UsedRows {
 public:
  // Called at the start of each guessing step, so that rows taken for the ending guesses cannot
  // block the proper-noun row.
  void Clear() { used_.reset(); }

  // The first row of that name not used yet, unless a used row would make the same reading.
  const DerivedFormRow* Take(std::string_view name) {
    const auto table = DerivedFormTable();
    const DerivedFormRow* chosen = nullptr;
    std::size_t index = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (!used_[i] && name == table[i].name) {
        chosen = &table[i];
        index = i;
        break;
      }
    }
    if (chosen == nullptr) return nullptr;
    // A different name is not enough to be taken. After N_ED, a request for N_LY would return
    // null, because both have the same codes and texts although their p values differ. The refused
    // row stays unmarked.
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (used_[i] && SameReading(table[i], *chosen)) return nullptr;
    }
    used_.set(index);
    return chosen;
  }

 private:
  // The p value, the suffix and the primed flag are left out, so rows that differ only there count
  // as one reading.
  static bool SameReading(const DerivedFormRow& a, const DerivedFormRow& b) {
    if (a.posCode != b.posCode || a.inflectionCode != b.inflectionCode) return false;
    for (int i = 0; i < 3; ++i) {
      // Compares the characters, since equal literals need not share one address.
      if (std::strcmp(a.formStrings[i], b.formStrings[i]) != 0) return false;
    }
    return true;
  }

  std::bitset<kRowCount> used_;
};

// Tests for ASCII capitals only; an empty word and a word that starts with a two-byte character
// give false.
bool BeginsWithCapital(const std::string& text) { return !text.empty() && text[0] >= 'A' && text[0] <= 'Z'; }

// The ending test of the suffix guesses: the word is long enough and ends, at a character
// boundary, in the ending.
bool EndsWithSjis(const std::string& word, const char* ending) {
  const std::size_t n = std::strlen(ending);
  if (word.size() < n || word.compare(word.size() - n, n, ending) != 0) return false;
  // In Shift-JIS the second byte of a character can have the value of an ASCII letter, so equal
  // bytes alone do not prove the ending. The walk from the front settles it: for "flurbed" and
  // "ed" the start is 5 and the walk lands on 5, but if the match began inside a two-byte
  // character it would step over the start. The minimum step of 1 keeps the loop moving.
  const std::size_t start = word.size() - n;
  std::size_t at = 0;
  while (at < start) at += std::max<std::size_t>(1, SjisCharLength(word.c_str() + at));
  return at == start;
}

std::optional<Paraphrase_EX> MakeDerivedFormReading(UsedRows& used, const std::string& headword,
                                                    std::string_view name, const Dictionary_EX& dictionary) {
  // The row is taken before the dictionary is touched, so a refused name leaves no empty entry or
  // reading behind.
  const DerivedFormRow* row = used.Take(name);
  if (row == nullptr) return std::nullopt;
  Entry_EX entry = FindEntryWithExactHeadword(dictionary, headword);
  FinePOS_EX reading = entry.Rep()->AddFinePOS();
  Paraphrase_EX paraphrase = reading.Rep()->AddParaphrase(reading.Position());
  FillReadingFromRow(reading, paraphrase, headword, kUseSurfaceFormText, *row);
  return paraphrase;
}

bool DeriveByAffixRules(std::vector<Paraphrase_EX>& out, const std::string& word,
                        const Dictionary_EX& dictionary) {
  bool found = false;
  int position = 0;
  for (;;) {
    const AffixMatch match = ApplyAffixRules(position, word.c_str());
    if (match.rule == nullptr) break;
    const AffixRule& rule = *match.rule;
    // A rule without the flag makes no reading and does not count as found, so the guesses by
    // ending may still follow.
    if (!rule.Flag()) continue;
    Entry_EX entry = FindEntryWithExactHeadword(dictionary, word);
    FinePOS_EX reading = entry.Rep()->AddFinePOS();
    EntryRep_EX& rep = *reading.Rep();
    const RecordPosition f = reading.Position();
    rep.SetPOSCode(f, static_cast<std::int16_t>(rule.ResultSymbolIndex()));
    rep.SetFinePOSFlagA(f, rule.ResultIsPrimed());
    rep.SetPValue(f, rule.ResultPValue(0), false);
    rep.SetPValue(f, rule.ResultPValue(0), true);
    FormStringSet strings;
    for (int i = 0; i < 3; ++i) {
      const std::string filled = rule.FillFeatureTemplate("", i);
      std::memcpy(strings.field[static_cast<std::size_t>(i)].data(), filled.data(),
                  std::min(filled.size(), kFormStringMaxLength));
    }
    rep.SetFormStrings(f, strings);
    Paraphrase_EX paraphrase = rep.AddParaphrase(f);
    const RecordPosition p = paraphrase.Position();
    rep.SetParaphraseText(p, rule.ExpandTranslation("", word, ""));
    rep.SetParaphraseSecondText(p, rule.ExpandOutput(""));
    rep.SetParaphraseInflectionCode(p, static_cast<int>(rule.ResultCode(0)));
    SemanticSlot source[3];
    source[0].flags = SemanticSlot::kNounFlag;
    SemanticSlot slots[3];
    rule.ApplySemanticClasses(source, slots);
    rep.SetSemanticSlots(p, slots);
    // The named-thing frame is only a fallback for capitalised nouns: it is set when the rule left
    // all three slots empty, so classes supplied by the rule are kept.
    if (rep.POSCode(f) == kNounCode && BeginsWithCapital(word)) {
      const SemanticSlot* made = rep.SemanticSlotsInPlace(p);
      if (made[0].IsEmpty() && made[1].IsEmpty() && made[2].IsEmpty()) {
        rep.SetSemanticSlots(p, NamedThingNounFrame().data());
      }
    }
    out.push_back(paraphrase);
    found = true;
  }
  return found;
}

// Unused places in names are null and end the list early; the "ed" and "ing" families fill all
// seven places.
struct SuffixFamily {
  const char* ending;  // null: every other word
  const char* names[7];
};

// The family with the null ending accepts every word and must stay last, because the search stops
// at the first match. The order of the names is the order of the readings in the output.
constexpr SuffixFamily kSuffixFamilies[] = {
    {"s", {"N_S", "VI01_S", "VT01_S", "ADJ_S", "ADV_S"}},
    {"ed", {"N_ED", "VI01_ED_1", "VT01_ED_1", "VI01_ED_2", "VT01_ED_2", "ADJ_ED", "ADV_ED"}},
    {"ing", {"N_ING", "VI01_ING_1", "VT01_ING_1", "VI01_ING_2", "VT01_ING_2", "ADJ_ING", "ADV_ING"}},
    {"ly", {"N_LY", "VI01_LY", "VT01_LY", "ADJ_LY", "ADV_LY"}},
    {nullptr, {"N_GENERIC", "VI01_GENERIC", "VT01_GENERIC", "ADJ_GENERIC", "ADV_GENERIC"}},
};

void DeriveBySuffix(UsedRows& used, std::vector<Paraphrase_EX>& out, const std::string& word,
                    const Dictionary_EX& dictionary) {
  used.Clear();
  std::string lower = word;
  // The lower-case form serves both the ending test and the headword, so "Smiths" yields guesses
  // under "smiths".
  StringToLowerSjis(lower);
  for (const SuffixFamily& family : kSuffixFamilies) {
    if (family.ending != nullptr && !EndsWithSjis(lower, family.ending)) continue;
    for (const char* name : family.names) {
      if (name == nullptr) break;
      if (auto made = MakeDerivedFormReading(used, lower, name, dictionary)) out.push_back(*made);
    }
    return;
  }
}

void DeriveProperNoun(UsedRows& used, std::vector<Paraphrase_EX>& out, const std::string& word,
                      const Dictionary_EX& dictionary) {
  used.Clear();
  // Uses the word as written, which also becomes the headword: "Smiths" takes PN_PL and "London"
  // takes PN_SING.
  const char* name = EndsWithSjis(word, "s") ? "PN_PL" : "PN_SING";
  if (auto made = MakeDerivedFormReading(used, word, name, dictionary)) out.push_back(*made);
}

}  // namespace

void LookUpDerivedWord(std::vector<Paraphrase_EX>& out, const std::string& word, bool properNounMode,
                       const Dictionary_EX& dictionary) {
  UsedRows used;
  const bool found = DeriveByAffixRules(out, word, dictionary);
  // "MacDonald" shows the effect: one affix rule makes a reading, the guesses are skipped, and the
  // proper-noun step adds a second reading.
  if (!found && !properNounMode) {
    DeriveBySuffix(used, out, word, dictionary);
  }
  if (BeginsWithCapital(word)) {
    DeriveProperNoun(used, out, word, dictionary);
  }
}

}  // namespace ej
