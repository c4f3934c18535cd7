#include "engine/transfer/rules/tree_matcher.h"

#include <algorithm>
#include <cstring>

#include "engine/transfer/rules/tree_rule.h"
#include "engine/transfer/tree/symbol_tests.h"

namespace ej {

namespace matcher {

std::vector<ParseNode*> ChildrenInOrder(const ParseNode& node, bool reverse) {
  std::vector<ParseNode*> children;
  for (ParseNode* c = node.firstChild; c; c = c->next) children.push_back(c);
  if (reverse) std::reverse(children.begin(), children.end());
  return children;
}

ParseNode** LinkTo(ParseNode* node, ParseNode* parent, ParseNode** top) {
  ParseNode** link = parent ? &parent->firstChild : top;
  if (!link) return nullptr;
  while (*link && *link != node) link = &(*link)->next;
  return *link ? link : nullptr;
}

bool HasSymbol(const ParseNode& node, const char* name) {
  // Most names differ in their first byte: test it before the call.
  const char* symbol = SymbolNameOfCode(node.grammarCode);
  return symbol[0] == name[0] && std::strcmp(symbol, name) == 0;
}

}  // namespace matcher

namespace {

using matcher::HasSymbol;

// The next sibling in walk order: the following sibling, or the previous one in reverse.
ParseNode* NextInOrder(ParseNode* node, ParseNode* parent, ParseNode* top, bool reverse) {
  if (!reverse) return node->next;
  ParseNode* previous = nullptr;
  for (ParseNode* n = parent ? parent->firstChild : top; n && n != node; n = n->next) previous = n;
  return previous;
}

ParseNode* FirstInOrder(ParseNode* first, bool reverse) {
  if (!reverse || !first) return first;
  while (first->next) first = first->next;
  return first;
}

// The transparent symbols, found once: a walk tests every node it passes.
struct TransparentCodes {
  std::int32_t gone = SoleSymbolCodeOfName("GONE");
  std::int32_t openQuote = SoleSymbolCodeOfName("OPENQ");
  std::int32_t closeQuote = SoleSymbolCodeOfName("CLOSEQ");
  std::int32_t skip = SoleSymbolCodeOfName("5SKIP");
};

const TransparentCodes& Transparent() {
  static const TransparentCodes codes;
  return codes;
}

// Whether the node bears the name whose sole code (if it has one) is `code`.
bool HasCode(const ParseNode& node, std::int32_t code, const char* name) {
  if (code >= 0) return node.grammarCode == code;
  return code == kSeveralCodesOfName && HasSymbol(node, name);
}

class Walk {
 public:
  Walk(ParseNode** tree, bool reverse, AnalyzeMatcherActor& actor)
      : actor_(actor), anchor_(actor.Anchor()), codes_(Transparent()) {
    state_.reverse = reverse;
    state_.top = tree;
  }

  void Run() {
    state_.atStart = true;
    state_.skip5Skip = true;
    try {
      VisitList(FirstInOrder(*state_.top, state_.reverse), nullptr, 0);
    } catch (...) {
      actor_.Finish(state_);
      throw;
    }
    actor_.Finish(state_);
  }

 private:
  ParseNode* Parent(const std::vector<ParseNode*>& path, std::size_t index) const {
    return index == 0 ? nullptr : path[index - 1];
  }

  void VisitList(ParseNode* node, ParseNode* parent, int depth) {
    if (depth > kMaxMatchDepth) throw HitLimitException();
    for (ParseNode* n = node; n;) {
      state_.path.resize(static_cast<std::size_t>(depth));
      state_.path.push_back(n);
      if (anchor_.Admit(*n)) TryAt(*n, parent);
      if (n->firstChild) VisitList(FirstInOrder(n->firstChild, state_.reverse), n, depth + 1);
      ParseNode* next = NextInOrder(n, parent, *state_.top, state_.reverse);
      if (next && !HasCode(*n, codes_.gone, "GONE")) state_.atStart = false;
      n = next;
    }
  }

  void TryAt(ParseNode& node, ParseNode* parent) {
    const std::uint16_t length = actor_.Match(node, 0, state_);
    if (length == 0) return;
    state_.matched.assign(length, nullptr);
    state_.matchedParents.assign(length, nullptr);
    state_.matched[0] = &node;
    state_.matchedParents[0] = parent;
    const std::vector<ParseNode*> path = state_.path;
    if (MatchFrom(1, length, path)) {
      // A rule that inserts a node it then matches again would grow the tree without end.
      if (++applications_ > kMaxMatchApplications) throw HitLimitException();
      actor_.Apply(state_);
    }
    state_.path = path;
  }

  bool Same(int e) const {
    if (e == 1) return actor_.SameNodeMode(0) == 2 || actor_.SameNodeMode(1) == 1;
    const int mode = actor_.SameNodeMode(e);
    return mode == 1 || mode == 2;
  }

  bool Test(ParseNode& node, int e, const std::vector<ParseNode*>& path) {
    const std::vector<ParseNode*> saved = state_.path;
    state_.path = path;
    const bool holds = actor_.Match(node, e, state_) != 0;
    state_.path = saved;
    return holds;
  }

  // Elements e to n-1 after the node at the end of `path`.
  bool MatchFrom(int e, int n, const std::vector<ParseNode*>& path, bool repetition = false) {
    if (e == n) return true;
    const int kind = actor_.ElementKind(e);
    // A repetition is sought after the node its element matched last: trying that node again
    // could never end.
    const bool same = !repetition && Same(e);
    if (path.size() <= 1 && !same) return false;
    if (kind == kElementRepeatable && MatchFrom(e + 1, n, path)) return true;
    auto record = [&](ParseNode* node, const std::vector<ParseNode*>& at) {
      if (kind == kElementRepeatable) return;
      state_.matched[static_cast<std::size_t>(e)] = node;
      state_.matchedParents[static_cast<std::size_t>(e)] = Parent(at, at.size() - 1);
    };
    auto rest = [&](const std::vector<ParseNode*>& at) {
      return kind == kElementRepeatable ? MatchFrom(e, n, at, true) : MatchFrom(e + 1, n, at);
    };
    if (same) {
      ParseNode* last = path.back();
      if (Test(*last, e, path) && rest(path)) {
        record(last, path);
        return true;
      }
      if (kind != kElementWithGap) return false;
    }
    // Search onward from the last node of the path.
    std::vector<ParseNode*> at = path;
    if (!Advance(at)) return false;
    for (;;) {
      if (static_cast<int>(at.size()) - 1 > kMaxMatchDepth) throw HitLimitException();
      ParseNode* candidate = at.back();
      if (Test(*candidate, e, at) && rest(at)) {
        record(candidate, at);
        return true;
      }
      const bool transparent = HasCode(*candidate, codes_.closeQuote, "CLOSEQ") ||
                               HasCode(*candidate, codes_.gone, "GONE") ||
                               HasCode(*candidate, codes_.openQuote, "OPENQ") ||
                               (state_.skip5Skip && HasCode(*candidate, codes_.skip, "5SKIP"));
      if (transparent) {
        if (!Advance(at)) return false;
      } else if (candidate->firstChild) {
        at.push_back(FirstInOrder(candidate->firstChild, state_.reverse));
      } else if (kind == kElementWithGap) {
        if (!Advance(at)) return false;
      } else {
        return false;
      }
    }
  }

  // Moves the end of the path to the node after it: its next sibling, else the next sibling of
  // an ancestor, never above the root's children.
  bool Advance(std::vector<ParseNode*>& at) const {
    while (at.size() > 1) {
      ParseNode* node = at.back();
      ParseNode* parent = at[at.size() - 2];
      ParseNode* next = NextInOrder(node, parent, *state_.top, state_.reverse);
      at.pop_back();
      if (next) {
        at.push_back(next);
        return true;
      }
    }
    return false;
  }

  AnalyzeMatcherActor& actor_;
  const AnchorValues anchor_;
  const TransparentCodes& codes_;
  MatcherState state_;
  int applications_ = 0;
};

}  // namespace

void RunMatcher(ParseNode** tree, bool reverse, AnalyzeMatcherActor& actor) {
  if (!tree || !*tree) return;
  Walk(tree, reverse, actor).Run();
}

}  // namespace ej
