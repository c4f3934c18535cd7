// The six rule sets of the rewriting dictionaries, in the order a stack level applies them:
// zxj placeholders (user dictionaries), first-word affixes (technical dictionaries), hyphens,
// prefixes, spelling variants, plurals, and the case test.
#pragma once

#include <span>
#include <string>

#include "engine/lookup/affix/affix_rules.h"
#include "engine/lookup/rules/rule_set.h"

namespace ej {

// One candidate: the text with every zxj placeholder of the punctuation pass replaced by the
// characters it stands for ("zxjDASH" "--", "zxjOPENQ" and "zxjCLOSEQ" '"', ...).
RuleSet<Entry_EX> ZXJRewriterRuleSet();
// The key, then at most one candidate per group of the table rewriting its first word; only the
// key for a one-word key.
RuleSet<Entry_EX> FirstWordAffixRuleSet();
// The key with "zxqHYPHEN" restored to "-"; when it holds a hyphen between two letters, also the
// two parts joined and the two parts with a space (only the first hyphen splits). A hyphen at the
// end tells the hook that a longer key may match.
RuleSet<Entry_EX> HyphenRewriterRuleSet();
// The key, then at most one candidate per group of the table; nothing more once an entry was
// accepted through the key itself.
RuleSet<Entry_EX> AffixRuleSet(std::span<const AffixRuleEntry> table);
// The key, then each spelling variant of each of its words in place of the word.
RuleSet<Entry_EX> SpellingVariantRuleSet();
// The key with the case-matching acceptor.
RuleSet<Entry_EX> CaseMatchingRuleSet();

// The text with the zxj placeholders replaced; unchanged when it holds none.
std::string ReplaceZxjPlaceholders(const std::string& text);

}  // namespace ej
