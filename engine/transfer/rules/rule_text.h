// The readable rule language of the tree rules, compiled into a rule table.
//
//   # comment
//   rule NAME [polite=da,desu,dearu] [you=include|remove]
//     ELEMENT ...                     on the same or the following lines
//   @numbers                          later rules are number rules (from 10882 on)
//   conjugate verbs|adjectival TENSE|none [feat "P"] [neg ["TEXT"]] polite=LIST => COLUMN ["EXTRA"]
//
// ELEMENT is "[ TESTS => ACTIONS ]", with ".." before it for a gap, "*" after it for a
// repeatable element and "&" before it to try it on the node of the element before first.
// Tests: sym X, jp X, text "P", head "P", base "P", feat K "P", anc "NAMES", sem "CODES",
// first-of X, last-of X, at-start, kids N, noskip, slot0|slot1|slot2 "CODES", keep N,
// ancset X, ancshare X. Actions: sym X, gone, jp X, feat K "P", text "T", ending "OLD" "NEW",
// prefix "OLD" "NEW", mark N, and "before" or "after" to insert a node first (with take N, the
// node kept in register N). Texts are UTF-8 here and code page 932 in the table. CODES are
// semantic classes by name or number, "-" before one for its absence; a class holds for its
// descendants in the hierarchy too.
//
// Each rule's key codes are chosen from the values its tests require (exact, "x*" and "*x"
// patterns of sym, jp, text, head, base and the classes of sem, in elements that are not
// repeatable); a rule is tried on a tree only when the tree's values reach them all.
//
// conjugate writes one rule per class of the table: a word of the class's Japanese part of
// speech whose text still ends in its base stem change and "-" (and whose feature slot 0 fits P)
// takes the column's stem change, "-", ending and EXTRA; with neg, a NEG node after it gets TEXT; the TENSE
// node (Present, Past) must follow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/transfer/rules/tree_rule.h"

namespace ej {

/// A problem of a rule text, "file:line: error: message" when printed.
struct RuleDiagnostic {
  std::string file;
  int line = 0;
  std::string message;

  std::string ToString() const;
};

struct CompiledRules {
  RuleTable rules;
  std::vector<RuleDiagnostic> errors;
  std::vector<RuleDiagnostic> warnings;
  /// The names of the rules, parallel to `rules`.
  std::vector<std::string> names;
};

/// Compiles rule texts, given as (file name, UTF-8 text) pairs in order. Rules are numbered in
/// order from 127; number rules from 10882.
CompiledRules CompileRuleTexts(const std::vector<std::pair<std::string, std::string>>& files);

/// The rule table in the rule language (one rule per line, numbers and key codes as comments).
std::string DumpRuleTable(const RuleTable& rules);

}  // namespace ej
