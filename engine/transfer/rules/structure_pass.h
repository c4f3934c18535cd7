// Moving displaced constituents into the trace positions the grammar fill marked: clause traces
// <t4>, empty traces <e>, and the auxiliary and comparative traces <t3> and <t2>.
#pragma once

#include "engine/transfer/rules/grammar_templates.h"
#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

/// The three parts in order. `templates` gives the grammar line numbers of the diagnostics.
void StructurePass(ParseNode* root, const GrammarTemplateSource* templates = nullptr,
                   ParseNodePool& pool = ProcessParseNodePool());

void FillClauseTraces(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void FillEmptyTraces(ParseNode* root, ParseNodePool& pool = ProcessParseNodePool());
void FillAuxiliaryTraces(ParseNode* root, const GrammarTemplateSource* templates = nullptr,
                         ParseNodePool& pool = ProcessParseNodePool());

}  // namespace ej
