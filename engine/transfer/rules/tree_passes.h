// The passes that reshape the transfer tree after the grammar's conversions: internal nodes
// dropped, particles, tense, negation and existence verbs added, subject particles chosen.
#pragma once

#include "engine/transfer/rules/tree_rule.h"
#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

/// Replaces every node of code 15,000 or more by its children.
void FlattenInternalNodes(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());

/// The nine particle, tense and negation passes, in order.
void FinalTreePasses(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());

/// The passes one by one, for tests.
void InsertWoParticles(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void InsertTenseNodes(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void InsertCoordinateTense(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void ChooseExistenceVerb(ParseNode* root);
void DropForPreposition(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void InsertNegationAfter(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void InsertNegationBefore(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void InsertDakedeAru(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void AssignSubjectParticles(ParseNode* root);

/// With ShowGLOMs off, every GLOM node gets the separator text.
void GlomTextPass(ParseNode* root);

/// The transplant pass, the final passes, the rule table and the decimal rewrite over the tree.
void RunFinalRules(ParseNode* root, const RuleTable& rules, ParseNodePool& pool = ProcessParseNodePool());

/// Whether a noun phrase stands for something animate (its own or its head's semantic codes).
bool IsAnimate(const ParseNode& np);

}  // namespace ej
