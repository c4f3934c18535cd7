#include "engine/transfer/rules/tree_matcher.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "engine/transfer/rules/tree_rule.h"
#include "engine/transfer/tree/symbol_tests.h"

namespace ej {

const AnchorValues& AnalyzeMatcherActor::Anchor() const {
  static const AnchorValues anyNode;
  return anyNode;
}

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

// The node after `path`'s last in walk order once that node's children are done: its next
// sibling, else an ancestor's. Leaves the path ending with it; false when the walk is over.
// `passed` is called with each node left behind that has a next sibling.
template <typename Passed>
bool Climb(std::vector<ParseNode*>& path, ParseNode* top, bool reverse, Passed&& passed) {
  for (;;) {
    ParseNode* n = path.back();
    ParseNode* next = NextInOrder(n, path.size() > 1 ? path[path.size() - 2] : nullptr, top, reverse);
    if (next) {
      passed(*n);
      path.back() = next;
      return true;
    }
    path.pop_back();
    if (path.empty()) return false;
  }
}

}  // namespace

bool WalkOrder::Take(ParseNode* first) {
  entries_.clear();
  valid_ = false;
  if (!first) return false;
  const TransparentCodes& codes = Transparent();
  bool atStart = true;
  std::vector<ParseNode*> path{first};
  // The entry of each level's node.
  std::vector<std::int32_t> levels{0};
  for (;;) {
    ParseNode* n = path.back();
    const std::int32_t parent = path.size() > 1 ? levels[path.size() - 2] : -1;
    levels[path.size() - 1] = static_cast<std::int32_t>(entries_.size());
    entries_.push_back(
        {n, parent, n->grammarCode, n->jpPos < 0 ? -1 : static_cast<std::uint16_t>(n->jpPos), atStart});
    if (n->firstChild) {
      if (path.size() > static_cast<std::size_t>(kMaxMatchDepth)) return false;
      path.push_back(n->firstChild);
      levels.push_back(0);
      continue;
    }
    const bool more = Climb(path, first, false, [&](const ParseNode& left) {
      if (!HasCode(left, codes.gone, "GONE")) atStart = false;
    });
    levels.resize(path.size());
    if (!more) break;
  }
  valid_ = true;
  return true;
}

namespace {

// Paths that the searches in progress work on, kept from walk to walk so that their memory is
// reused: a search takes the next one and gives it back when it returns.
class PathLease {
 public:
  PathLease() : path(Take()) {}
  ~PathLease() { --Used(); }
  PathLease(const PathLease&) = delete;
  PathLease& operator=(const PathLease&) = delete;

  std::vector<ParseNode*>& path;

 private:
  static std::deque<std::vector<ParseNode*>>& Paths() {
    thread_local std::deque<std::vector<ParseNode*>> paths;
    return paths;
  }
  static std::size_t& Used() {
    thread_local std::size_t used = 0;
    return used;
  }
  static std::vector<ParseNode*>& Take() {
    std::deque<std::vector<ParseNode*>>& paths = Paths();
    if (Used() == paths.size()) paths.emplace_back();
    return paths[Used()++];
  }
};

class Walk {
 public:
  Walk(ParseNode** tree, bool reverse, AnalyzeMatcherActor& actor, WalkOrder* order)
      : actor_(actor),
        anchor_(actor.Anchor()),
        codes_(Transparent()),
        order_(order),
        inOrder_(order && !reverse) {
    state_.reverse = reverse;
    state_.top = tree;
  }

  void Run() {
    state_.atStart = true;
    state_.skip5Skip = true;
    try {
      if (!inOrder_ || !asks_ || !RunInOrder()) {
        state_.path.assign(1, FirstInOrder(*state_.top, state_.reverse));
        Visit();
        WalkOn();
      }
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

  // Tries the nodes of the order that the anchor admits, as the walk would meet them; once a
  // match changes the tree, walks on from there. False when there is no order to be had.
  bool RunInOrder() {
    if (!order_->Valid() && !order_->Take(*state_.top)) return false;
    const std::vector<WalkOrder::Entry>& entries = order_->Entries();
    // Most anchors are a code or a part of speech: compared here, in the order's copies.
    const std::int32_t code = anchor_.grammarCode;
    const std::int32_t jp = anchor_.japanesePos;
    const bool more = anchor_.AsksMore();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const WalkOrder::Entry& e = entries[i];
      if ((code >= 0 && e.grammarCode != code) || (jp >= 0 && e.jpKey != jp)) continue;
      if (more && !anchor_.Admit(*e.node)) continue;
      state_.path.clear();
      for (std::int32_t k = static_cast<std::int32_t>(i); k >= 0;
           k = entries[static_cast<std::size_t>(k)].parent)
        state_.path.push_back(entries[static_cast<std::size_t>(k)].node);
      std::reverse(state_.path.begin(), state_.path.end());
      state_.atStart = e.atStart;
      if (TryAt(*e.node, state_.path.size() > 1 ? state_.path[state_.path.size() - 2] : nullptr)) {
        WalkOn();
        return true;
      }
    }
    return true;
  }

  // The node at the end of the path, when the actor may anchor a match there.
  void Visit() {
    ParseNode* n = state_.path.back();
    if (!asks_ || anchor_.Admit(*n))
      TryAt(*n, state_.path.size() > 1 ? state_.path[state_.path.size() - 2] : nullptr);
  }

  // The rest of the walk after the node at the end of the path was tried: its children first,
  // then what follows it.
  void WalkOn() {
    for (;;) {
      ParseNode* n = state_.path.back();
      if (n->firstChild) {
        if (state_.path.size() > static_cast<std::size_t>(kMaxMatchDepth)) throw HitLimitException();
        state_.path.push_back(FirstInOrder(n->firstChild, state_.reverse));
      } else if (!Climb(state_.path, *state_.top, state_.reverse, [&](const ParseNode& left) {
                   if (!HasCode(left, codes_.gone, "GONE")) state_.atStart = false;
                 })) {
        return;
      }
      Visit();
    }
  }

  // Whether a match anchored at the node was applied.
  bool TryAt(ParseNode& node, ParseNode* parent) {
    const std::uint16_t length = actor_.Match(node, 0, state_);
    if (length == 0) return false;
    state_.matched.assign(length, nullptr);
    state_.matchedParents.assign(length, nullptr);
    state_.matched[0] = &node;
    state_.matchedParents[0] = parent;
    PathLease lease;
    std::vector<ParseNode*>& path = lease.path;
    path = state_.path;
    bool applied = false;
    if (MatchFrom(1, length, path)) {
      // A rule that inserts a node it then matches again would grow the tree without end.
      if (++applications_ > kMaxMatchApplications) throw HitLimitException();
      // The order no longer tells the tree.
      if (order_) order_->Invalidate();
      actor_.Apply(state_);
      applied = true;
    }
    state_.path = path;
    return applied;
  }

  bool Same(int e) const {
    if (e == 1) return actor_.SameNodeMode(0) == 2 || actor_.SameNodeMode(1) == 1;
    const int mode = actor_.SameNodeMode(e);
    return mode == 1 || mode == 2;
  }

  // The actor sees `path` as the state's path while it tests; the two are swapped, not copied.
  bool Test(ParseNode& node, int e, std::vector<ParseNode*>& path) {
    state_.path.swap(path);
    struct SwapBack {
      std::vector<ParseNode*>& a;
      std::vector<ParseNode*>& b;
      ~SwapBack() { a.swap(b); }
    } back{state_.path, path};
    return actor_.Match(node, e, state_) != 0;
  }

  // Elements e to n-1 after the node at the end of `path`.
  bool MatchFrom(int e, int n, std::vector<ParseNode*>& path, bool repetition = false) {
    if (e == n) return true;
    const int kind = actor_.ElementKind(e);
    // A repetition is sought after the node its element matched last: trying that node again
    // could never end.
    const bool same = !repetition && Same(e);
    if (path.size() <= 1 && !same) return false;
    if (kind == kElementRepeatable && MatchFrom(e + 1, n, path)) return true;
    auto record = [&](ParseNode* node, std::vector<ParseNode*>& at) {
      if (kind == kElementRepeatable) return;
      state_.matched[static_cast<std::size_t>(e)] = node;
      state_.matchedParents[static_cast<std::size_t>(e)] = Parent(at, at.size() - 1);
    };
    auto rest = [&](std::vector<ParseNode*>& at) {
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
    PathLease lease;
    std::vector<ParseNode*>& at = lease.path;
    at = path;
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
  const AnchorValues& anchor_;
  const bool asks_ = anchor_.AsksAnything();
  const TransparentCodes& codes_;
  WalkOrder* order_;
  const bool inOrder_;
  MatcherState state_;
  int applications_ = 0;
};

}  // namespace

void RunMatcher(ParseNode** tree, bool reverse, AnalyzeMatcherActor& actor, WalkOrder* order) {
  if (!tree || !*tree) return;
  Walk(tree, reverse, actor, order).Run();
}

}  // namespace ej
