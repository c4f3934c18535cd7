/*
 * Rebuilds the children of parse nodes after the output templates of their grammar lines.
 * FillGrammarTemplates goes bottom-up: for each node with a template it first adds trace nodes for
 * the empty positions, then merges the child list with the template's inserted nodes. Afterwards
 * it splices out the "@" nodes and lets inserted nominal nodes take a semantic slot from a child.
 * Nodes made here carry the inserted flag, which the slot step relies on; recursion beyond
 * kMaxMatchDepth throws HitLimitException.
 */
#include "engine/transfer/rules/grammar_templates.h"

#include <variant>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/word_classes.h"
#include "engine/transfer/rules/tree_matcher.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

constexpr std::uint16_t kInserted = 0x04;
constexpr std::uint8_t kHeadKind = 22;

const char* TraceSymbol(std::uint8_t code) {
  switch (code) {
    case 24:
      return "<e>";
    case 25:
      return "<t>";
    case 26:
      return "<t2>";
    case 27:
      return "<t3>";
    case 28:
      return "<t4>";
    case 29:
      return "<de>";
    default:
      return nullptr;
  }
}

// Brings the child list into step with the line's elements, so that ApplyGrammarTemplate can take
// one node per element. Elements 21, 25, 21 over the children A B give A <t> B. The last element
// is left out because it stands for no child.
void InsertTraceMarkers(ParseNode& node, const GrammarTemplate& t, ParseNodePool& pool) {
  ParseNode* position = nullptr;  // before the first child
  const std::size_t rhs = t.elements.empty() ? 0 : t.elements.size() - 1;
  for (std::size_t i = 0; i < rhs; ++i) {
    const std::uint8_t code = t.elements[i].code;
    if (code >= 21 && code <= 23) {
      position = position ? position->next : node.firstChild;
    } else if (const char* symbol = TraceSymbol(code)) {
      ParseNode* trace = pool.NewParseNode();
      trace->grammarCode = FindGrammarSymbol(symbol).value_or(0);
      trace->flags = kInserted;
      ParseNode** link = position ? &position->next : &node.firstChild;
      trace->next = *link;
      *link = trace;
      position = trace;
    }
    // Without this stop, the null position would again mean the front of the list, and a later
    // trace would land before the first child.
    if (!position && code >= 21 && code <= 23) break;  // fewer children than the line
  }
}

// One item of the fill stream: a template node, or a child of the old list.
using StreamItem = std::variant<const TemplateNode*, ParseNode*>;

// Lays inserts and children out in one stream, each element's inserts before its child, and reads
// it back as a tree. An insert X with childCount 2 before the children A and B yields X with A and
// B below it; with inserts X taking 1 and Y taking 2, X holds Y and Y holds A and B.
void ApplyGrammarTemplate(ParseNode& node, const GrammarTemplate& t, ParseNodePool& pool) {
  std::vector<ParseNode*> old;
  for (ParseNode* c = node.firstChild; c;) {
    ParseNode* next = c->next;
    // Each child is cut from its siblings, since it may end up under a different parent from the
    // one next to it.
    c->next = nullptr;
    old.push_back(c);
    c = next;
  }
  std::vector<StreamItem> stream;
  std::size_t used = 0;
  for (std::size_t i = 0; i < t.elements.size(); ++i) {
    for (const TemplateNode& insert : t.elements[i].inserts) stream.emplace_back(&insert);
    if (i + 1 < t.elements.size()) {
      if (used < old.size()) {
        stream.emplace_back(old[used++]);
      } else {
        // A child the line expects but the node lacks is replaced by a GONE node, so the inserts
        // after it still take the right items.
        ParseNode* gone = pool.NewParseNode();
        gone->grammarCode = FindGrammarSymbol("GONE").value_or(0);
        gone->flags = kInserted;
        stream.emplace_back(gone);
      }
    }
  }
  std::size_t at = 0;
  // Takes the next stream item as a node; a template node takes its children after it.
  auto take = [&](auto&& self, int depth) -> ParseNode* {
    if (at >= stream.size()) return nullptr;
    if (depth > kMaxMatchDepth) throw HitLimitException();
    const StreamItem item = stream[at++];
    if (const auto* child = std::get_if<ParseNode*>(&item)) return *child;
    const TemplateNode& tn = *std::get<const TemplateNode*>(item);
    ParseNode* made = pool.NewParseNode();
    made->grammarCode = static_cast<std::int32_t>(tn.grammarCode);
    made->flags = kInserted | (tn.kind == kHeadKind ? node_flag::kEdgeBit0 : 0);
    // If the stream runs out, the node simply gets fewer children than its count.
    for (int k = 0; k < tn.childCount; ++k)
      if (ParseNode* c = self(self, depth + 1)) made->AppendChild(c);
    return made;
  };
  ParseNode* first = nullptr;
  ParseNode** link = &first;
  while (at < stream.size()) {
    ParseNode* n = take(take, 0);
    *link = n;
    link = &n->next;
  }
  node.firstChild = first;
  // Children the line had no place for stay, after the rebuilt ones.
  for (std::size_t i = used; i < old.size(); ++i) node.AppendChild(old[i]);
}

// Works on children before their parent, so the nodes a template inserts are not themselves
// visited. Rebuilding changes only what is below n, and n->next stays valid.
void FillAt(ParseNode* first, const GrammarTemplateSource& templates, ParseNodePool& pool, int depth) {
  if (depth > kMaxMatchDepth) throw HitLimitException();
  for (ParseNode* n = first; n; n = n->next) {
    FillAt(n->firstChild, templates, pool, depth + 1);
    if (!n->firstChild || n->ruleLabel == 0xFFFF) continue;
    const GrammarTemplate* t = templates.Template(n->ruleLabel);
    if (!t || t->elements.empty()) continue;
    InsertTraceMarkers(*n, *t, pool);
    ApplyGrammarTemplate(*n, *t, pool);
  }
}

// Puts the children of an "@" node in its place, or closes the gap if it has none. Its subtree is
// cleaned first, so link can move past the spliced children without checking them again. The node
// passed in at the top is not itself tested.
void RemoveAtNodes(ParseNode* parent, ParseNodePool& pool, int depth) {
  if (depth > kMaxMatchDepth) throw HitLimitException();
  ParseNode** link = &parent->firstChild;
  while (*link) {
    ParseNode* n = *link;
    RemoveAtNodes(n, pool, depth + 1);
    if (std::string_view(SymbolNameOfCode(n->grammarCode)) == "@") {
      ParseNode* children = n->firstChild;
      ParseNode* after = n->next;
      n->firstChild = n->next = nullptr;
      pool.Release(n);
      if (children) {
        ParseNode* last = children;
        while (last->next) last = last->next;
        last->next = after;
        *link = children;
        link = &last->next;
      } else {
        *link = after;
      }
      continue;
    }
    link = &n->next;
  }
}

bool InNominalClass(const ParseNode& n) {
  // The range is checked before the cast, so negative codes and inner-node codes do not reach the
  // word-class lookup.
  return n.grammarCode >= 0 && n.grammarCode < kFirstInnerNodeCode &&
         IsCodeInWordClass(12, static_cast<GrammarCode>(n.grammarCode));
}

// Going bottom-up lets a slot climb through several nested inserted nodes. A nominal child without
// the noun flag is passed over for the next one; if no child qualifies, the node's slot is
// unchanged.
void InheritAt(ParseNode* first, int depth) {
  if (depth > kMaxMatchDepth) throw HitLimitException();
  for (ParseNode* n = first; n; n = n->next) {
    InheritAt(n->firstChild, depth + 1);
    if (!(n->flags & kInserted) || !InNominalClass(*n)) continue;
    for (ParseNode* c = n->firstChild; c; c = c->next) {
      if (InNominalClass(*c) && (c->semantic[0].flags & SemanticSlot::kNounFlag)) {
        n->semantic[0].Assign(c->semantic[0]);
        break;
      }
    }
  }
}

}  // namespace

void InheritSemanticSlot(ParseNode* root) { InheritAt(root, 0); }

void FillGrammarTemplates(ParseNode* root, const GrammarTemplateSource& templates, ParseNodePool& pool) {
  if (!root) return;
  FillAt(root, templates, pool, 0);
  // Removal comes before inheritance, because it turns the children of an "@" node into direct
  // children, the only ones InheritAt looks at.
  RemoveAtNodes(root, pool, 0);
  InheritSemanticSlot(root);
}

}  // namespace ej
