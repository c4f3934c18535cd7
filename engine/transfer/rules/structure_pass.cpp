/*
 * Moves displaced nodes to the trace nodes that stand for them by relinking sibling lists in
 * place. The clause and empty stages take the first trace in depth-first order, climb its
 * ancestors for a filler and start again from the root after each move. The auxiliary stage
 * instead looks for trace and filler together below one node. Fillers keep their subtrees, while
 * replaced traces go back to the pool, so pointers to them must not be kept across the pass.
 */
#include "engine/transfer/rules/structure_pass.h"

#include <string>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/word_classes.h"
#include "engine/transfer/conjugation/generation_diagnostics.h"
#include "engine/transfer/rules/tree_matcher.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

constexpr std::uint16_t kInserted = 0x04;

bool Is(const ParseNode* n, const char* name) { return n && matcher::HasSymbol(*n, name); }
// Only codes from 0 up to but not including kFirstInnerNodeCode are looked up; a null node or any
// other code is in no class.
bool InClass(const ParseNode* n, int k) {
  return n && n->grammarCode >= 0 && n->grammarCode < kFirstInnerNodeCode &&
         IsCodeInWordClass(k, static_cast<GrammarCode>(n->grammarCode));
}

// The path from the root to the first node of a symbol, depth first; empty when there is none.
bool FindPath(ParseNode* node, const char* symbol, std::vector<ParseNode*>& path) {
  for (ParseNode* n = node; n; n = n->next) {
    // Failed siblings are popped again, so the path holds just the ancestors and the current node;
    // its length is the depth, and this limit bounds the recursion.
    if (path.size() >= static_cast<std::size_t>(kMaxMatchDepth)) throw HitLimitException();
    path.push_back(n);
    if (Is(n, symbol) || FindPath(n->firstChild, symbol, path)) return true;
    path.pop_back();
  }
  return false;
}

// Takes `node` out of its parent's child list.
void Unlink(ParseNode* node, ParseNode* parent) {
  if (ParseNode** link = matcher::LinkTo(node, parent, nullptr)) *link = node->next;
  node->next = nullptr;
}

// Puts `filler` where `trace` is in `parent`'s child list and gives the trace back.
void ReplaceTrace(ParseNode* trace, ParseNode* parent, ParseNode* filler, ParseNodePool& pool) {
  ParseNode** link = matcher::LinkTo(trace, parent, nullptr);
  if (!link) return;
  // This overwrites the filler's own next, so the filler must already be out of its old list, or
  // the siblings after it would be lost.
  filler->next = trace->next;
  *link = filler;
  trace->next = nullptr;
  pool.Release(trace);
}

}  // namespace

void FillClauseTraces(ParseNode* root, ParseNodePool& pool) {
  for (;;) {
    std::vector<ParseNode*> path;
    if (!FindPath(root, "<t4>", path) || path.size() < 2) return;
    const std::size_t d = path.size() - 1;
    ParseNode* trace = path[d];
    ParseNode* traceParent = path[d - 1];
    bool filled = false;
    for (std::size_t i = d; i-- > 0;) {
      ParseNode* a = path[i];
      ParseNode* x = a->next;
      // The filler is the node directly after an ancestor of the trace, nearest ancestor first: in
      // (S (NP ... <t4>) S1) the inserted S1 leaves its place beside NP for the trace.
      if (!Is(x, "S1") || !(x->flags & kInserted)) continue;
      a->next = x->next;
      x->next = nullptr;
      ReplaceTrace(trace, traceParent, x, pool);
      filled = true;
      break;
    }
    // The next search would find the same trace again, so one without a filler ends the stage and
    // later traces stay.
    if (!filled) return;
  }
}

void FillEmptyTraces(ParseNode* root, ParseNodePool& pool) {
  for (;;) {
    std::vector<ParseNode*> path;
    if (!FindPath(root, "<e>", path) || path.size() < 2) return;
    const std::size_t d = path.size() - 1;
    ParseNode* trace = path[d];
    ParseNode* traceParent = path[d - 1];
    bool filled = false;
    for (std::size_t i = d; i-- > 0;) {
      ParseNode* a = path[i];
      ParseNode* b = path[i + 1];
      ParseNode* c = a->firstChild;
      // c and b must be the first two children of a, with b on the path to the trace: (Q c (b ...
      // <e>)) becomes (Q QCOMP (b ... c)).
      if (!InClass(a, 0) || !InClass(b, 1) || !c || c == b || c->next != b || !InClass(c, 2)) continue;
      a->firstChild = b;
      c->next = nullptr;
      ReplaceTrace(trace, traceParent, c, pool);
      ParseNode* comp = pool.NewParseNode();
      comp->grammarCode = FindGrammarSymbol(Is(a, "Q") ? "QCOMP" : "RCOMP").value_or(0);
      comp->next = a->firstChild;
      a->firstChild = comp;
      filled = true;
      break;
    }
    if (!filled) return;
  }
}

void FillAuxiliaryTraces(ParseNode* root, const GrammarTemplateSource* templates, ParseNodePool& pool) {
  struct Entry {
    ParseNode* node;
    ParseNode* parent;
  };
  // The scan of a node: its children, descending only into inserted ones.
  auto scan = [](ParseNode* node) {
    std::vector<Entry> out;
    std::vector<Entry> stack;
    std::vector<ParseNode*> kids;
    for (ParseNode* c = node->firstChild; c; c = c->next) kids.push_back(c);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, node});
    while (!stack.empty()) {
      const Entry e = stack.back();
      stack.pop_back();
      out.push_back(e);
      // Children are pushed in reverse so that they pop left to right. A node without the bit is
      // listed, but its children wait for its own turn in the outer loop.
      if (!(e.node->flags & kInserted)) continue;
      std::vector<ParseNode*> below;
      for (ParseNode* c = e.node->firstChild; c; c = c->next) below.push_back(c);
      for (auto it = below.rbegin(); it != below.rend(); ++it) stack.push_back({*it, e.node});
    }
    return out;
  };
  std::vector<ParseNode*> nodes;
  ForEachNode(root, [&](ParseNode& n) {
    if (!(n.flags & kInserted) && n.firstChild) nodes.push_back(&n);
  });
  for (ParseNode* n : nodes) {
    for (const char* symbol : {"<t2>", "<t3>"}) {
      // Scanned anew for each symbol, since filling <t2> may have moved nodes and released a trace
      // that the old entries point to.
      const std::vector<Entry> entries = scan(n);
      const Entry* trace = nullptr;
      const Entry* filler = nullptr;
      for (const Entry& e : entries) {
        // The last match is kept as the trace, whereas the filler below is the first node that
        // fits.
        if (Is(e.node, symbol)) trace = &e;
      }
      if (!trace) continue;
      for (const Entry& e : entries) {
        const bool fits = symbol[2] == '2' ? (e.node->HasFlag(node_flag::kEdgeBit0) && InClass(e.node, 8))
                                           : Is(e.node, "AUX");
        if (fits) {
          filler = &e;
          break;
        }
      }
      if (!filler) {
        const GrammarTemplate* t =
            templates && n->ruleLabel != 0xFFFF ? templates->Template(n->ruleLabel) : nullptr;
        const int line = t ? t->lineNumber : 0;
        RecordGenerationProblem(
            std::string("nothing to fill ") + symbol + " (grammar line " + std::to_string(line) + ")",
            std::string(symbol) + ", " + std::to_string(line));
        continue;
      }
      // A filler directly before its trace is already in place, so just the trace is removed.
      if (filler->node->next == trace->node) {
        filler->node->next = trace->node->next;
        trace->node->next = nullptr;
        pool.Release(trace->node);
        continue;
      }
      Unlink(filler->node, filler->parent);
      ReplaceTrace(trace->node, trace->parent, filler->node, pool);
    }
  }
}

void StructurePass(ParseNode* root, const GrammarTemplateSource* templates, ParseNodePool& pool) {
  if (!root) return;
  // Runs first so that a moved S1 is in its new place before the ancestors of an <e> inside it are
  // searched.
  FillClauseTraces(root, pool);
  FillEmptyTraces(root, pool);
  FillAuxiliaryTraces(root, templates, pool);
}

}  // namespace ej
