// The entry acceptors of the rewriting rule sets.
#pragma once

#include <string>
#include <string_view>

#include "engine/lookup/affix/affix_rules.h"
#include "engine/lookup/rules/rule_set.h"

namespace ej {

// Added to both p values of a reading found through a spelling variant.
inline constexpr std::int16_t kSpellingVariantPValueOffset = -4096;

// Accepts every entry unchanged.
EntryAcceptor<Entry_EX> TrivialEntryAcceptor();

// Accepts when the entry's headword has the held text's length and each single-byte character
// equals the headword's, or is a capital whose small letter stands there: Apple finds Apple and
// apple, apple only apple. Double-byte characters compare exactly.
EntryAcceptor<Entry_EX> CaseMatchingEntryAcceptor(const std::string& text);

// Derives readings of `word` from the entry's readings with the rule, into an entry headed
// `word` of the temporary dictionary, and accepts that entry instead; refuses entries whose
// headword is shorter than 3 bytes and entries of which no reading fits the rule.
EntryAcceptor<Entry_EX> AffixEntryAcceptor(const std::string& word, const AffixRule& rule);

// Copies the entry's readings, both p values lowered by the spelling-variant offset, into an
// entry of the temporary dictionary with the same headword, and accepts that entry instead.
EntryAcceptor<Entry_EX> PValueLoweringEntryAcceptor();

// Case test of CaseMatchingEntryAcceptor on plain texts.
bool HeadwordMatchesCase(std::string_view text, std::string_view headword);

}  // namespace ej
