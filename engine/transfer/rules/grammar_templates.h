// The grammar fill: every constituent rebuilt after the output template of the grammar line that
// built it, with trace markers for the line's empty positions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

/// A node the template inserts: its grammar code, its kind (22 marks it as a head, node flag
/// 0x01) and how many of the following items it takes as its children.
struct TemplateNode {
  std::uint32_t grammarCode = 0;
  std::uint8_t kind = 0;
  std::uint8_t childCount = 0;
};

/// One element of a line: codes 21 to 23 stand for a child, 24 to 29 for an empty trace position
/// (<e>, <t>, <t2>, <t3>, <t4>, <de>); its template nodes come before that child.
struct TemplateElement {
  std::uint8_t code = 21;
  std::vector<TemplateNode> inserts;
};

/// The output template of a line: one element per right-hand-side item, then one element that
/// holds only the inserts after the last child.
struct GrammarTemplate {
  std::uint16_t lineNumber = 0;
  std::vector<TemplateElement> elements;
};

/// The templates of the grammar lines by rule label.
class GrammarTemplateSource {
 public:
  virtual ~GrammarTemplateSource() = default;
  virtual const GrammarTemplate* Template(std::uint16_t ruleLabel) const = 0;
};

/// Rebuilds every node that has children and a grammar line (children first), then removes "@"
/// nodes and lets inserted noun phrases take the first semantic slot of their head.
void FillGrammarTemplates(ParseNode* root, const GrammarTemplateSource& templates,
                          ParseNodePool& pool = ProcessParseNodePool());

/// For every inserted node of word class 12, the first child of class 12 whose first slot has
/// flag bit 0 gives that slot (flags, codes, literals, at the model's sizes) to the node.
void InheritSemanticSlot(ParseNode* root);

}  // namespace ej
