/*
 * Turns a plural or a Mac/Mc name into candidate base forms, then rebuilds a base form's reading
 * as a reading of the original word. Constant rules say how a reading changes; table entries pair
 * an affix with one of these rules, and neighbouring entries for the same rule form a group. A
 * caller keeps a position and calls ApplyAffixRules until no rule comes back; the position moves
 * past the group that matched, so a group gives at most one base form. DeriveAffixReading then
 * tests a base reading against the rule, copies it and overwrites the copy's grammar, semantics
 * and translation.
 */
#include "engine/lookup/affix/affix_rules.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/lookup/reading_copy/reading_copy.h"
#include "engine/lookup/spelling/spelling_variants.h"

namespace ej {
namespace {

// The first two form strings have patterns of 15 places and the third one of 24. A pattern of
// stars accepts any text up to its length, the empty one included; a template of dollars returns
// such a text unchanged.
constexpr const char* k15Stars = "***************";
constexpr const char* k24Stars = "************************";
constexpr const char* k15Dollars = "$$$$$$$$$$$$$$$";
constexpr const char* k24Dollars = "$$$$$$$$$$$$$$$$$$$$$$$$";
constexpr const char* k24Blanks = "________________________";

// The five rules built here differ in the digit tested at index 11 of the first form string, in
// places 0-2 and 7-11 of its rewrite, and in the semantic class. Places 3-6 and 12-14 are kept
// from the base reading.
constexpr AffixRule Plural(const char* firstPattern, const char* firstTemplate, const char* semanticClass) {
  return {false,
          "N",
          "N",
          {firstPattern, k15Stars, k24Stars},
          {firstTemplate, k15Dollars, k24Dollars},
          {semanticClass},
          "",
          "@",
          0,
          false,
          0};
}

constexpr AffixRule kR1 = Plural("S**********1***", "CCC$$$$02031$$$", "human");
constexpr AffixRule kR2 = Plural("S**********2***", "CCC$$$$02032$$$", "place");
constexpr AffixRule kR3 = Plural("S**********3***", "CCC$$$$02033$$$", "institution");
constexpr AffixRule kR4 = Plural("S**********6***", "CCC$$$$01036$$$", "*");
constexpr AffixRule kR5 = Plural("S**********8***", "CCC$$$$01038$$$", "*");
constexpr AffixRule kR6 = {false,
                           "N",
                           "N",
                           {"***********1***", k15Stars, k24Stars},
                           {k15Dollars, k15Dollars, k24Dollars},
                           {"personname"},
                           "",
                           "<{WORD}>",
                           0,
                           false,
                           0};
// The empty input name makes InputSymbolIndex return -1, and an empty pattern matches only an
// empty form string. The templates hold literals only, so the filled strings take nothing from the
// base; the p value is fixed as well.
constexpr AffixRule kR7 = {true,
                           "",
                           "N",
                           {"", "", ""},
                           {"SSSC1112100120_", "014000000000000", "_____________0__1_______"},
                           {"personname"},
                           "",
                           "<{WORD}>",
                           0,
                           true,
                           10856};
// Without stars the first pattern is a literal test; a text may only leave out the trailing
// blanks. The templates are literal too, while "*" and "@" carry the base's semantic slots and
// translation over.
constexpr AffixRule kR8 = {false,
                           "N",
                           "N",
                           {"SSSC1101110M0__", "000000000000000", k24Blanks},
                           {"PPPC1100120M0__", "000000000000000", k24Blanks},
                           {"*"},
                           "",
                           "@",
                           0,
                           false,
                           0};

// The affix must not be empty, as its last byte is read. The byte is returned in lower case
// because Apply compares it with the lowered last letter of the word: "Vys" gives 's'.
constexpr std::uint8_t LastLiteralByte(const char* affix) {
  const std::size_t n = std::char_traits<char>::length(affix);
  const char last = affix[n - 1];
  const bool classLetter = last == 'C' || last == 'D' || last == 'V' || last == 'W';
  return classLetter ? 0 : static_cast<std::uint8_t>(last >= 'A' && last <= 'Z' ? last + 32 : last);
}
constexpr AffixRuleEntry Prefix(const AffixRule& rule, bool start, const char* affix) {
  return {&rule,
          start,
          true,
          "",
          affix,
          static_cast<std::uint8_t>(std::char_traits<char>::length(affix)),
          LastLiteralByte(affix)};
}
constexpr AffixRuleEntry Suffix(const AffixRule& rule, bool start, const char* affix,
                                const char* replacement) {
  return {&rule,
          start,
          false,
          replacement,
          affix,
          static_cast<std::uint8_t>(std::char_traits<char>::length(affix)),
          LastLiteralByte(affix)};
}

// Both rules list the same two affixes, so a name such as "MacDonald" yields its base form twice,
// once under each rule.
constexpr AffixRuleEntry kPrefixTable[] = {
    Prefix(kR6, true, "mac"),
    Prefix(kR6, false, "mc"),
    Prefix(kR7, true, "mac"),
    Prefix(kR7, false, "mc"),
};

// Order matters within a group, since the first match ends it: the bare "s" has to stay last, or
// "churches" would give "churche" instead of "church".
#define QUOREL_PLURAL_GROUP(rule)                                                                        \
  Suffix(rule, true, "Vys", "Vy"), Suffix(rule, false, "ths", "th"), Suffix(rule, false, "hes", "h"),    \
      Suffix(rule, false, "jes", "j"), Suffix(rule, false, "ses", "s"), Suffix(rule, false, "xes", "x"), \
      Suffix(rule, false, "zes", "z"), Suffix(rule, false, "s", "")

#define QUOREL_FIRST_WORD_GROUP(start)                                                                   \
  Suffix(kR8, start, "Vys", "Vy"), Suffix(kR8, false, "ies", "y"), Suffix(kR8, false, "hes", "h"),       \
      Suffix(kR8, false, "xes", "x"), Suffix(kR8, false, "zes", "ze"), Suffix(kR8, false, "sses", "ss"), \
      Suffix(kR8, false, "ses", "sis"), Suffix(kR8, false, "ses", "se"), Suffix(kR8, false, "s", "")

// Groups start at indexes 0, 8, 16, 24, 34 and 42. Only the kR4 and kR8 groups rewrite "ies" to
// "y"; in the others "cities" falls through to the bare "s" and gives "citie".
constexpr AffixRuleEntry kPluralTable[] = {
    QUOREL_PLURAL_GROUP(kR1),        QUOREL_PLURAL_GROUP(kR2),       QUOREL_PLURAL_GROUP(kR3),
    Suffix(kR4, true, "Vys", "Vy"),  Suffix(kR4, false, "ies", "y"), Suffix(kR4, false, "ies", "y"),
    Suffix(kR4, false, "ths", "th"), Suffix(kR4, false, "hes", "h"), Suffix(kR4, false, "jes", "j"),
    Suffix(kR4, false, "ses", "s"),  Suffix(kR4, false, "xes", "x"), Suffix(kR4, false, "zes", "z"),
    Suffix(kR4, false, "s", ""),     Suffix(kR5, true, "ys", "y"),   Suffix(kR5, false, "ths", "th"),
    Suffix(kR5, false, "hes", "h"),  Suffix(kR5, false, "jes", "j"), Suffix(kR5, false, "ses", "s"),
    Suffix(kR5, false, "xes", "x"),  Suffix(kR5, false, "zes", "z"), Suffix(kR5, false, "s", ""),
    QUOREL_FIRST_WORD_GROUP(true),
};
// The count is part of the interface: positions handed out by ApplyAffixRules run through this
// table, so adding or removing an entry shifts them.
static_assert(std::size(kPluralTable) == 51);

constexpr AffixRuleEntry kFirstWordTable[] = {QUOREL_FIRST_WORD_GROUP(true)};
static_assert(std::size(kFirstWordTable) == 9);

#undef QUOREL_PLURAL_GROUP
#undef QUOREL_FIRST_WORD_GROUP

// The longest base form a prefix entry makes, and the buffer of a suffix entry.
constexpr std::size_t kPrefixBaseMax = 80;
constexpr std::size_t kSuffixOutputSize = 160;
constexpr std::size_t kTemplatePlaces = 24;

// Drops one trailing apostrophe before the lookup, so a primed name and its plain form give the
// same index; ResultIsPrimed reports the mark separately.
int SymbolIndexOf(const char* name) {
  std::string_view view(name);
  if (!view.empty() && view.back() == '\'') view.remove_suffix(1);
  if (view.empty()) return -1;
  const std::optional<GrammarCode> code = FindGrammarSymbol(view);
  return code ? static_cast<int>(*code) : -1;
}

}  // namespace

int AffixRule::InputSymbolIndex() const { return SymbolIndexOf(inputPOS); }
int AffixRule::ResultSymbolIndex() const { return SymbolIndexOf(resultPOS); }
bool AffixRule::ResultIsPrimed() const {
  const std::size_t n = std::strlen(resultPOS);
  return n > 0 && resultPOS[n - 1] == '\'';
}

// A '_' in the pattern is a literal while the text lasts and is excused only after its end. With
// "S**********1***" the text "S" fails, because the '1' at index 11 is left over, while a 12-byte
// text with '1' in that place passes.
bool AffixRule::MatchInputPattern(const char* formString, int index) const {
  const char* pattern = inputPatterns[index];
  std::size_t i = 0;
  for (; formString[i] != '\0'; ++i) {
    if (pattern[i] == '\0') return false;
    if (pattern[i] != '*' && pattern[i] != formString[i]) return false;
  }
  for (; pattern[i] != '\0'; ++i) {
    if (pattern[i] != '*' && pattern[i] != '_') return false;
  }
  return true;
}

// With "CCC$$$$02031$$$" the text "SSSC11011101M0_" becomes "CCCC11002031M0_". A text of three
// bytes gives just "CCC", since the first kept place lies past its end.
std::string AffixRule::FillFeatureTemplate(const char* formString, int index) const {
  const char* pattern = outputTemplates[index];
  const std::size_t textLength = std::strlen(formString);
  std::string out;
  for (std::size_t i = 0; i < kTemplatePlaces; ++i) {
    char c = pattern[i];
    if (c == '\0') break;
    if (c == '$' || c == '*' || c == '.') c = i < textLength ? formString[i] : '\0';
    if (c == '\0') break;
    out += c;
  }
  return out;
}

// The two arrays must not be the same, because out is cleared before source is read. When class
// names are given, slot 0 keeps only the marks of the base's slot 0, and slots 1 and 2 stay empty.
void AffixRule::ApplySemanticClasses(const SemanticSlot* source, SemanticSlot* out) const {
  if (std::strcmp(semanticClasses[0] ? semanticClasses[0] : "", "*") == 0) {
    for (int i = 0; i < 3; ++i) {
      out[i] = SemanticSlot{};
      out[i].Assign(source[i]);
    }
    return;
  }
  for (int i = 0; i < 3; ++i) out[i] = SemanticSlot{};
  out[0].flags = source[0].Marks();
  int n = 0;
  for (const char* name : semanticClasses) {
    if (name == nullptr || *name == '\0' || n == SemanticSlot::kCodeCount) break;
    const int number = SemanticClassNumber(name);
    // The index advances only when a code is stored, so a name without a class number leaves no
    // gap.
    if (number > 0) out[0].SetCode(n++, static_cast<std::int16_t>(number));
  }
}

// An empty pattern gives an empty text whatever the base has; this is the case for the eight rules
// above.
std::string AffixRule::ExpandOutput(const std::string& secondText) const {
  std::string out;
  for (const char* p = outputPattern; *p != '\0'; ++p) {
    if (*p == '@') {
      out += secondText;
    } else {
      out += *p;
    }
  }
  return out;
}

std::string AffixRule::ExpandTranslation(const std::string& paraphraseText, const std::string& word,
                                         const std::string& stem) const {
  std::string out;
  for (const char* p = translationTemplate; *p != '\0'; ++p) {
    // The comparison covers the whole rest of the template, so a word or stem token is recognised
    // only at its very end. The angle brackets are dropped: "MacDonald" becomes "{MacDonald}".
    if (std::strcmp(p, "<{WORD}>") == 0) {
      return out + "{" + word + "}";
    }
    if (std::strcmp(p, "<{STEM}>") == 0) {
      return out + "{" + stem + "}";
    }
    if (*p == '@') {
      out += paraphraseText;
    } else {
      out += *p;
    }
  }
  return out;
}

std::optional<std::string> AffixRuleEntry::Apply(const char* word) const {
  return Apply(word, std::strlen(word));
}

// The length must equal strlen(word): both branches go on to read the word up to its NUL.
std::optional<std::string> AffixRuleEntry::Apply(const char* word, std::size_t wordLength) const {
  // Most words end in a letter no suffix entry ends in: refuse them before matching the pattern.
  if (!prefix && wordLength > 0) {
    if (affixLength > wordLength) return std::nullopt;
    // A zero lastByte stands for a class letter, which cannot be compared directly, so such an
    // entry goes on to the full pattern match.
    if (lastByte != 0 && lastByte != static_cast<std::uint8_t>(AsciiLower(word[wordLength - 1])))
      return std::nullopt;
  }
  if (prefix) {
    if (wordLength < affixLength) return std::nullopt;
    for (std::size_t i = 0; i < affixLength; ++i) {
      if (AsciiLower(word[i]) != affix[i]) return std::nullopt;
    }
    const std::size_t replacementLength = std::strlen(replacement);
    // The word is already known to be at least as long as the affix, so the unsigned subtraction
    // cannot wrap.
    if (wordLength + replacementLength - affixLength > kPrefixBaseMax) return std::nullopt;
    std::string base = std::string(replacement) + (word + affixLength);
    if (base.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(word[0]);
    // The capital moves to the new first letter: "Macdonald" gives "Donald", while "mcintosh"
    // gives "intosh".
    if (first < 0x80 && first >= 'A' && first <= 'Z') base[0] = AsciiUpper(base[0]);
    return base;
  }
  char buffer[kSuffixOutputSize];
  if (!ApplySuffixPattern(buffer, sizeof buffer, word, replacement, affix, 0) || buffer[0] == '\0') {
    return std::nullopt;
  }
  return std::string(buffer);
}

std::span<const AffixRuleEntry> PrefixAffixTable() { return kPrefixTable; }
std::span<const AffixRuleEntry> PluralAffixTable() { return kPluralTable; }
std::span<const AffixRuleEntry> FirstWordAffixTable() { return kFirstWordTable; }

// The position must not be negative; one at or past the end gives an empty match. Without a match
// it ends at the table size.
AffixMatch ApplyAffixRuleTable(int& position, const char* word, std::span<const AffixRuleEntry> table) {
  AffixMatch match;
  const std::size_t wordLength = std::strlen(word);
  const int count = static_cast<int>(table.size());
  while (position < count) {
    const AffixRuleEntry& entry = table[static_cast<std::size_t>(position)];
    ++position;
    if (std::optional<std::string> base = entry.Apply(word, wordLength)) {
      match.baseForm = std::move(*base);
      match.rule = entry.rule;
      break;
    }
  }
  // Skips the rest of the matched group. "churches" matches at index 2 of the plural table, and
  // the position moves from 3 to 8, the start of the next group.
  if (match.rule != nullptr) {
    while (position < count && !table[static_cast<std::size_t>(position)].groupStart) ++position;
  }
  return match;
}

// One position covers both tables. A prefix search that fails leaves it at 4, which is plural
// index 0, so the same call goes on with the plurals.
AffixMatch ApplyAffixRules(int& position, const char* word) {
  const int prefixCount = static_cast<int>(std::size(kPrefixTable));
  if (position < prefixCount) {
    AffixMatch match = ApplyAffixRuleTable(position, word, kPrefixTable);
    if (match.rule != nullptr) return match;
  }
  int inPlural = position - prefixCount;
  AffixMatch match = ApplyAffixRuleTable(inPlural, word, kPluralTable);
  position = inPlural + prefixCount;
  return match;
}

// The tests come before the copy, so a refusal leaves the derived entry as it was.
bool DeriveAffixReading(const AffixRule& rule, const std::string& word, Entry_EX derived, FinePOS_EX base,
                        const std::string& stem) {
  EntryRep_EX& from = *base.Rep();
  const RecordPosition at = base.Position();
  if (from.POSCode(at) != rule.InputSymbolIndex()) return false;
  FormStringSet strings;
  from.FormStrings(strings, at);
  FormStringSet rewritten;
  for (int i = 0; i < 3; ++i) {
    const char* text = strings.field[static_cast<std::size_t>(i)].data();
    if (!rule.MatchInputPattern(text, i)) return false;
    const std::string filled = rule.FillFeatureTemplate(text, i);
    // The copy leaves out the terminating NUL; the end of each string comes from what a new
    // FormStringSet already holds.
    std::memcpy(rewritten.field[static_cast<std::size_t>(i)].data(), filled.data(), filled.size());
  }
  const std::int16_t pValue = rule.ResultPValue(from.PValue(at, true));
  FinePOS_EX copy = CopyFinePOSReading(base, derived);
  EntryRep_EX& to = *copy.Rep();
  const RecordPosition n = copy.Position();
  to.SetFinePOSClass(n, 0);
  std::vector<Paraphrase_EX> paraphrases;
  // Collected before the loop that adds paraphrases, because base and derived may live in the same
  // dictionary.
  for (auto it = base.Paraphrases(); !it.AtEnd(); it.Advance()) paraphrases.push_back(it.Current());
  for (const Paraphrase_EX& q : paraphrases) {
    const RecordPosition qp = q.Position();
    SemanticSlot sourceSlots[3];
    q.Rep()->SemanticSlots(sourceSlots, qp);
    SemanticSlot slots[3];
    rule.ApplySemanticClasses(sourceSlots, slots);
    const std::string second = rule.ExpandOutput(q.Rep()->ParaphraseSecondText(qp));
    const std::string text = rule.ExpandTranslation(q.Rep()->ParaphraseText(qp), word, stem);
    const auto code = rule.ResultCode(static_cast<std::uint32_t>(q.Rep()->ParaphraseInflectionCode(qp)));
    Paraphrase_EX made = CopyParaphraseReading(q, copy);
    const RecordPosition mp = made.Position();
    // The values set on the reading itself do not depend on the paraphrase, so each pass writes
    // the same ones; those at mp differ.
    to.SetPOSCode(n, static_cast<std::int16_t>(rule.ResultSymbolIndex()));
    to.SetParaphraseText(mp, text);
    to.SetParaphraseSecondText(mp, second);
    to.SetParaphraseInflectionCode(mp, static_cast<int>(code));
    to.SetFormStrings(n, rewritten);
    to.SetSemanticSlots(mp, slots);
    to.SetPValue(n, pValue, true);
    to.SetPValue(n, pValue, false);
  }
  return true;
}

}  // namespace ej
