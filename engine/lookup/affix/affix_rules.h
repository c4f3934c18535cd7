// Affix rules: how a word is rewritten into a base form (a table entry: strip or replace a prefix
// or a suffix) and how a reading of the base form becomes a reading of the word (a rule
// definition: required part of speech and form strings, new part of speech, rewritten form
// strings, semantic classes, translation template, code and p value).
//
// Three constant tables use eight definitions: 4 prefix entries (Mac/Mc names), 51 suffix
// entries (plurals) and 9 suffix entries (the plural first word of a technical term).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/dictionary/model/entry.h"

namespace ej {

// One rule definition.
struct AffixRule {
  bool derivedFormOnly;             // skipped by the affix rule sets, used by derived-word lookup
  const char* inputPOS;             // grammar symbol a base reading must have ("'" ignored)
  const char* resultPOS;            // symbol of the derived reading; a trailing "'" marks it primed
  const char* inputPatterns[3];     // tests of the base reading's form strings
  const char* outputTemplates[3];   // rewrite the base reading's form strings
  const char* semanticClasses[8];   // class names of the derived paraphrase; "*" keeps the base's
  const char* outputPattern;        // the derived second text; "@" stands for the base's
  const char* translationTemplate;  // "@", "<{WORD}>", "<{STEM}>"
  std::uint32_t code;               // the derived inflection code; 0 keeps the base's
  bool hasPValue;
  std::int16_t pValue;

  // The derived-form-only flag.
  bool Flag() const { return derivedFormOnly; }
  // Grammar symbol index of the input and result names (without a trailing apostrophe); -1 when
  // the name is empty or no symbol has it.
  int InputSymbolIndex() const;
  int ResultSymbolIndex() const;
  bool ResultIsPrimed() const;
  // Every byte of the text equals the pattern's or meets a '*'; pattern bytes past the text's
  // end are all '*' or '_'.
  bool MatchInputPattern(const char* formString, int index) const;
  // The template with '$', '*' and '.' places taken from the text (at most 24 bytes; ends at the
  // first NUL, the template's or the text's at a kept place).
  std::string FillFeatureTemplate(const char* formString, int index) const;
  // The derived paraphrase's three slots from the base paraphrase's.
  void ApplySemanticClasses(const SemanticSlot* source, SemanticSlot* out) const;
  std::string ExpandOutput(const std::string& secondText) const;
  std::string ExpandTranslation(const std::string& paraphraseText, const std::string& word,
                                const std::string& stem) const;
  std::uint32_t ResultCode(std::uint32_t fallback) const { return code != 0 ? code : fallback; }
  std::int16_t ResultPValue(std::int16_t fallback) const { return hasPValue ? pValue : fallback; }
};

// One row of a rule table.
struct AffixRuleEntry {
  const AffixRule* rule;
  bool groupStart;  // first entry of a group
  bool prefix;      // the affix is a prefix (else a suffix pattern)
  const char* replacement;
  const char* affix;
  std::uint8_t affixLength;  // of the affix text
  std::uint8_t lastByte;     // the affix's last byte, or 0 when it is a class letter (C, D, V, W)

  // The base form when the entry matches the word; none for no match or an empty base form.
  std::optional<std::string> Apply(const char* word) const;
  std::optional<std::string> Apply(const char* word, std::size_t length) const;
};

std::span<const AffixRuleEntry> PrefixAffixTable();     // 4 entries
std::span<const AffixRuleEntry> PluralAffixTable();     // 51 entries
std::span<const AffixRuleEntry> FirstWordAffixTable();  // 9 entries

// The base form the table gives from `position` on, with the rule of the entry that made it;
// `position` moves past the matched entry's group. Empty and null when no entry matched.
struct AffixMatch {
  std::string baseForm;
  const AffixRule* rule = nullptr;
};
AffixMatch ApplyAffixRuleTable(int& position, const char* word, std::span<const AffixRuleEntry> table);

// Positions 0-3 are the prefix table, 4-54 the plural table. The derived-form-only flag is not
// looked at.
AffixMatch ApplyAffixRules(int& position, const char* word);

// Derives a reading of the word under `derived` from the base reading `base` (found under the
// headword `stem`) with the rule: false when the base reading's POS code or form strings do not
// fit. The copy keeps the base's learned values; its class becomes 0.
bool DeriveAffixReading(const AffixRule& rule, const std::string& word, Entry_EX derived, FinePOS_EX base,
                        const std::string& stem);

}  // namespace ej
