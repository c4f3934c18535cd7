/*
 * Edits a transfer tree in place so that it holds what its Japanese output needs: particles, tense
 * and negation nodes, and a verb of existence that suits its subject. RunFinalRules drives the
 * work: the transplant pass, the fixed passes of FinalTreePasses, the caller's rule table and then
 * the decimal pass. A fixed pass walks the tree with PreOrder, PostOrder or its own stack, or runs
 * an actor through RunMatcher. The passes share no state but the tree and the node pool, so the
 * nodes and texts that one leaves decide what a later one finds.
 */
#include "engine/transfer/rules/tree_passes.h"

#include <string_view>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/word_classes.h"
#include "engine/dictionary/model/semantic_frame.h"
#include "engine/transfer/rules/decimal_rewrite.h"
#include "engine/transfer/rules/rule_actor.h"
#include "engine/transfer/rules/rule_settings.h"
#include "engine/transfer/rules/transplant.h"
#include "engine/transfer/rules/tree_matcher.h"
#include "engine/transfer/tree/symbol_tests.h"
#include "engine/transfer/tree/tree_operations.h"

namespace ej {

namespace {

// These five are values of ParseNode::jpPos: the "-wo" pass looks for kNounPos, and the others are
// stored together with the text they describe.
constexpr int kPostP = 151;
constexpr int kNounPos = 134;
constexpr int kVCr = 186;
constexpr int kVV = 192;
constexpr int kAdjPos = 2;
// Two bytes of Shift-JIS, not UTF-8.
constexpr std::string_view kGlomSeparator = "\x81\x61";  // ∥

// An unknown name gives code 0, so a misspelt symbol raises no error.
std::int32_t CodeOf(const char* name) { return FindGrammarSymbol(name).value_or(0); }
bool Is(const ParseNode* n, const char* name) { return n && matcher::HasSymbol(*n, name); }
// Null, negative codes and inner-node codes belong to no class; the range test must come before
// the cast and the class lookup.
bool InClass(const ParseNode* n, int k) {
  return n && n->grammarCode >= 0 && n->grammarCode < kFirstInnerNodeCode &&
         IsCodeInWordClass(k, static_cast<GrammarCode>(n->grammarCode));
}
bool Primed(const ParseNode* n) { return n && n->HasFlag(node_flag::kEdgeBit0); }

ParseNode* NewNode(ParseNodePool& pool, const char* symbol, const char* text = "", std::int32_t jp = 0) {
  ParseNode* n = pool.NewParseNode();
  n->grammarCode = CodeOf(symbol);
  n->text = text;
  n->jpPos = jp;
  return n;
}

// Children first (post-order), with each node's parent; a callback may change the node's
// children and the parent's list after the node.
template <class Visit>
void PostOrder(ParseNode* node, ParseNode* parent, Visit&& visit, int depth = 0) {
  // The test runs on the empty child list of a leaf too: a tree of 1000 levels passes, while a
  // node at level 1001 throws.
  if (depth > kMaxMatchDepth) throw HitLimitException();
  // The next link is read after the visit, so a sibling inserted behind n is walked as well.
  // Children that the visit adds to n are not, since its child list is already done.
  for (ParseNode* n = node; n; n = n->next) {
    PostOrder(n->firstChild, n, visit, depth + 1);
    visit(*n, parent);
  }
}

// Parent before children. Both the child link and the next link are read after the visit, so nodes
// added below or behind n are visited in turn, and a subtree detached from n is not entered. A
// node put in front of n is passed over.
template <class Visit>
void PreOrder(ParseNode* node, ParseNode* parent, Visit&& visit, int depth = 0) {
  if (depth > kMaxMatchDepth) throw HitLimitException();
  for (ParseNode* n = node; n; n = n->next) {
    visit(*n, parent);
    PreOrder(n->firstChild, n, visit, depth + 1);
  }
}

// Null when the node comes first or there is no parent. The siblings are linked forward only, so
// this scans from the first child.
ParseNode* PreviousSibling(ParseNode* parent, ParseNode* node) {
  ParseNode* previous = nullptr;
  for (ParseNode* c = parent ? parent->firstChild : nullptr; c && c != node; c = c->next) previous = c;
  return previous;
}

// The second character of the first feature string when it is '1' (present) or '2' (past), else 0,
// which callers read as no tense.
char TenseMark(const ParseNode& n) {
  const std::string& f = n.features[0];
  return f.size() > 1 && (f[1] == '1' || f[1] == '2') ? f[1] : 0;
}

// A node list holds a negative word: one of its nodes is in class 7, or one outside classes 4
// and 5 holds one among its children.
bool HoldsNegativeWord(const ParseNode* first, int depth = 0) {
  // Stopping at classes 4 and 5 credits a negative word to the nearest such node above it, so an
  // outer clause is not negated for an inner one. Past the depth limit the search just goes no
  // deeper; it does not throw.
  for (const ParseNode* n = first; n; n = n->next) {
    if (InClass(n, 7)) return true;
    if (depth < kMaxMatchDepth && !InClass(n, 4) && !InClass(n, 5) &&
        HoldsNegativeWord(n->firstChild, depth + 1))
      return true;
  }
  return false;
}

// Walk actor of the "-wo" pass: an N anchor (or one on its last-child chain) before a verb.
class WoPostPRuleMatcherActor : public AnalyzeMatcherActor {
 public:
  explicit WoPostPRuleMatcherActor(ParseNodePool& pool) : pool_(pool) {}
  // Returning 2 for element 0 announces a pattern of two elements. The verb is then sought from
  // the node that follows the anchor's subtree, down through first children, so a verb inside the
  // anchor does not count.
  std::uint16_t Match(ParseNode& node, int element, MatcherState&) override {
    if (element == 1) return IsVerbSymbolCode(node.grammarCode) ? 1 : 0;
    for (const ParseNode* n = &node; n; n = n->LastChild())
      if (n->jpPos == kNounPos) return 2;
    return 0;
  }
  void Apply(MatcherState& state) override {
    DemoteNode(state.matched[0], NewNode(pool_, "Acc", "-wo", kPostP), pool_);
  }
  int ElementKind(int) const override { return kElementSingle; }
  int SameNodeMode(int) const override { return 0; }

 private:
  ParseNodePool& pool_;
};

// Walk actor of the topic patterns.
class NomSingleNodeMatcherActor : public AnalyzeMatcherActor {
 public:
  struct Element {
    const char* symbol;
    bool primed;
  };
  // The anchor code lets the walk skip nodes with another symbol without calling Match. The primed
  // flag is not part of the anchor, so Match must still test it.
  explicit NomSingleNodeMatcherActor(std::vector<Element> pattern) : pattern_(std::move(pattern)) {
    // The codes are looked up once, not for every node the walk passes.
    for (const Element& e : pattern_) codes_.push_back(CodeOf(e.symbol));
    if (!codes_.empty()) anchor_.grammarCode = codes_[0];
  }
  std::uint16_t Match(ParseNode& node, int element, MatcherState&) override {
    const Element& e = pattern_[static_cast<std::size_t>(element)];
    if (node.grammarCode != codes_[static_cast<std::size_t>(element)] || Primed(&node) != e.primed) return 0;
    // For element 0 this is the pattern length the walk expects; for later elements any nonzero
    // value means a match.
    return static_cast<std::uint16_t>(pattern_.size());
  }
  const AnchorValues& Anchor() const override { return anchor_; }
  void Apply(MatcherState& state) override {
    ParseNode* last = state.matched[0]->LastChild();
    // Text already present stays, so a "ga" set earlier for a subordinate clause is not
    // overwritten.
    if (Is(last, "Nom") && last->text.empty()) last->text = "ha";
  }
  int ElementKind(int) const override { return kElementSingle; }
  int SameNodeMode(int) const override { return 0; }

 private:
  std::vector<Element> pattern_;
  std::vector<std::int32_t> codes_;
  AnchorValues anchor_;
};

// Compared as feature pattern position by position ("*" any character).
bool FeatureLike(std::string_view subject, std::string_view pattern) {
  if (subject.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '*' && pattern[i] != subject[i]) return false;
  return true;
}

// Chooses "ha" or "ga" from the innermost NP on the last-child chain. The first-child path is
// examined first, for an article or a class 9 word; if it decides nothing, the last node at the
// bottom does, and "ga" is the fallback.
const char* ParticleOfSubject(ParseNode* np) {
  ParseNode* p = np;
  while (Is(p->LastChild(), "NP")) p = p->LastChild();
  for (ParseNode* n = p; n; n = n->firstChild) {
    // A phrase or clause nested below p has words of its own, which must not decide the particle
    // of p.
    if (n != p && (Is(n, "PP") || InClass(n, 0) || InClass(n, 1))) break;
    if (Is(n, "ART")) {
      const std::string& f = n->features[0];
      if (f.size() > 2 && f[2] != '1') return "ga";
    }
    if (InClass(n, 9)) return "ha";
  }
  // The bottom node: down the path, descending into p first.
  ParseNode* q = p;
  while (q->firstChild) {
    q = q->firstChild;
    while (q->next) q = q->next;
  }
  if (InClass(q, 10)) return "ha";
  if (Is(q, "N") && q->features[0].size() == 15) {
    // The pattern is 11 wildcards, one digit and 3 wildcards, 15 in all, so the twelfth character
    // decides: any digit from 1 to 9 gives "ha", while a 0 falls through to "ga".
    for (char d : std::string_view("213456789"))
      if (FeatureLike(q->features[0], std::string(11, '*') + d + "***")) return "ha";
  }
  return "ga";
}

}  // namespace

// Follows the last-child chain from the phrase downward; one matching semantic code on any node of
// it is enough. A class number that is not positive matches nothing.
bool IsAnimate(const ParseNode& np) {
  static const int animate = SemanticClassNumber("animate");
  static const int human = SemanticClassNumber("human");
  for (const ParseNode* n = &np; n; n = n->LastChild()) {
    for (const SemanticSlot& slot : n->semantic)
      for (int i = 0; i < slot.CodeCount(); ++i)
        if ((animate > 0 && slot.Code(i) == animate) || (human > 0 && slot.Code(i) == human)) return true;
  }
  return false;
}

// Replaces each inner node below the root by its children, in place: A(X(b, c), d) with X inner
// becomes A(b, c, d), and an inner node without children vanishes. The root itself is kept
// whatever its code.
void FlattenInternalNodes(ParseNode* root, ParseNodePool& pool) {
  if (!root) return;
  std::vector<std::pair<ParseNode*, int>> stack{{root, 0}};
  while (!stack.empty()) {
    auto [parent, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxMatchDepth) throw HitLimitException();
    ParseNode** link = &parent->firstChild;
    while (*link) {
      ParseNode* n = *link;
      if (n->grammarCode >= kFirstInnerNodeCode) {
        ParseNode* children = n->firstChild;
        ParseNode* after = n->next;
        // The children and the following sibling are saved and unlinked first, so the node goes
        // back to the pool holding no links into the living tree.
        n->firstChild = nullptr;
        n->next = nullptr;
        pool.Release(n);
        if (children) {
          ParseNode* last = children;
          while (last->next) last = last->next;
          last->next = after;
          *link = children;
        } else {
          *link = after;
        }
        continue;  // the children take its place and are examined in turn
      }
      stack.push_back({n, depth + 1});
      link = &n->next;
    }
  }
}

// The walk gets a local copy of the top link. The actor has no same-node mode, so no match is
// anchored at the top level.
void InsertWoParticles(ParseNode* root, ParseNodePool& pool) {
  WoPostPRuleMatcherActor actor(pool);
  ParseNode* top = root;
  RunMatcher(&top, false, actor);
}

// Gives a class 4 node a last child Tns when a tensed verb lies on its last-child chain.
// Post-order matters: an inner clause on that chain already ends in its own Tns, so the outer
// search runs into that node and not into the inner verb.
void InsertTenseNodes(ParseNode* root, ParseNodePool& pool) {
  PostOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    if (!InClass(&n, 4)) return;
    char mark = 0;
    for (ParseNode* level = &n; level && level->firstChild && !mark;) {
      ParseNode* last = level->LastChild();
      // A closing NEG or CLOSEQ would hide the verb before it, so one is stepped over, unless it
      // is the sole child and has nothing before it.
      if ((Is(last, "NEG") || Is(last, "CLOSEQ")) && last != level->firstChild)
        last = PreviousSibling(level, last);
      if (IsVerbSymbolCode(last->grammarCode) && TenseMark(*last)) mark = TenseMark(*last);
      level = last;
    }
    if (!mark) return;
    ParseNode* tns = NewNode(pool, "Tns");
    tns->firstChild = NewNode(pool, mark == '1' ? "Present" : "Past");
    n.AppendChild(tns);
  });
}

// Handles a primed class 5 node that joins two nodes of its own code with BUT: X'(X, BUT, X)
// becomes X'(X, Tns, BUT, X), the tense being that of the first X.
void InsertCoordinateTense(ParseNode* root, ParseNodePool& pool) {
  PreOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    ParseNode* q = n.firstChild;
    if (!Primed(&n) || !InClass(&n, 5) || !q || q->grammarCode != n.grammarCode || Primed(q) ||
        !TenseMark(*q))
      return;
    ParseNode* r = q->next;
    bool but = false;
    // BUT may lie deeper, at the left edge of the joining node. With no second child the loop does
    // not run, and the test below returns before r is used.
    for (ParseNode* c = r; c && !but; c = c->firstChild) but = Is(c, "BUT");
    if (!but || !r->next || r->next->grammarCode != n.grammarCode) return;
    ParseNode* tns = NewNode(pool, "Tns");
    tns->firstChild = NewNode(pool, TenseMark(*q) == '1' ? "Present" : "Past");
    tns->next = r;
    q->next = tns;
  });
}

// Japanese uses different verbs of existence for animate and inanimate subjects. The subject is
// the first NP child of the clause, and BE is sought down the first children of the first VPI
// after it.
void ChooseExistenceVerb(ParseNode* root) {
  PreOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    if (!InClass(&n, 4)) return;
    ParseNode* np = n.firstChild;
    while (np && !Is(np, "NP")) np = np->next;
    if (!np) return;
    ParseNode* vpi = np->next;
    while (vpi && !Is(vpi, "VPI")) vpi = vpi->next;
    if (!vpi) return;
    ParseNode* be = vpi->firstChild;
    while (be && !Is(be, "BE")) be = be->firstChild;
    if (!be || be->text.empty()) return;
    const bool animate = IsAnimate(*np);
    if (be->text == "BE") {
      be->text = animate ? "i-" : "ar-";
      be->jpPos = animate ? kVV : kVCr;
    } else if (be->text == "BE-Neg") {
      be->text = animate ? "ina-" : "na-";
      // Both negative forms inflect like adjectives, so the part of speech changes along with the
      // text.
      be->jpPos = kAdjPos;
    }
  });
}

void DropForPreposition(ParseNode* root, ParseNodePool& pool) {
  PreOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    ParseNode* prep = n.firstChild;
    if (Is(&n, "NCOMP") && Is(prep, "PREP") && !prep->next && prep->features[0] == "for") {
      // Detached before it is freed: PreOrder reads the child link right after this callback. The
      // NCOMP stays in the tree, empty.
      n.firstChild = nullptr;
      FreeParseTree(prep, pool);
    }
  });
}

// Puts NEG right behind a class 5 node that holds a negative word, provided a verb symbol lies on
// its last-child chain; without one the tree is left alone.
void InsertNegationAfter(ParseNode* root, ParseNodePool& pool) {
  PreOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    if (!InClass(&n, 5) || !HoldsNegativeWord(n.firstChild)) return;
    for (ParseNode* h = n.LastChild(); h; h = h->LastChild()) {
      if (IsVerbSymbolCode(h->grammarCode)) {
        ParseNode* neg = NewNode(pool, "NEG");
        neg->next = n.next;
        n.next = neg;
        return;
      }
    }
  });
}

// Clause counterpart of InsertNegationAfter: descends the last children of a class 4 node and puts
// NEG before the first class 3 node found in one of the last two places of a level.
void InsertNegationBefore(ParseNode* root, ParseNodePool& pool) {
  PreOrder(root, nullptr, [&](ParseNode& s, ParseNode*) {
    if (!InClass(&s, 4) || !HoldsNegativeWord(s.firstChild)) return;
    for (ParseNode* parent = &s; parent && parent->firstChild;) {
      std::vector<ParseNode*> kids;
      for (ParseNode* c = parent->firstChild; c; c = c->next) kids.push_back(c);
      for (std::size_t i = 0; i < kids.size(); ++i) {
        // With four children, only indexes 2 and 3 qualify, and 2 is tried first.
        if (InClass(kids[i], 3) && i + 2 >= kids.size()) {
          ParseNode* neg = NewNode(pool, "NEG");
          neg->next = kids[i];
          if (i == 0) {
            parent->firstChild = neg;
          } else {
            kids[i - 1]->next = neg;
          }
          return;
        }
      }
      parent = kids.back();
    }
  });
}

void InsertDakedeAru(ParseNode* root, ParseNodePool& pool) {
  auto holdsOnly = [](const ParseNode* first) {
    std::vector<const ParseNode*> stack;
    for (const ParseNode* c = first; c; c = c->next) stack.push_back(c);
    while (!stack.empty()) {
      const ParseNode* c = stack.back();
      stack.pop_back();
      if (Is(c, "ADVONLY")) return true;
      // An ADVONLY in a nested clause belongs to that clause, which PreOrder visits separately.
      if (InClass(c, 4)) continue;
      for (const ParseNode* k = c->firstChild; k; k = k->next) stack.push_back(k);
    }
    return false;
  };
  PreOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    if (!InClass(&n, 4) || !holdsOnly(n.firstChild)) return;
    for (ParseNode* h = n.LastChild(); h; h = h->LastChild()) {
      // Relies on InsertTenseNodes having run; a clause without Tns on its last-child chain gets
      // nothing.
      if (Is(h, "Tns")) {
        ParseNode* d = NewNode(pool, "<<BAD>>", "dakede-aru");
        d->grammarCode = 0;
        d->next = h->next;
        h->next = d;
        return;
      }
    }
  });
}

// Three stages fill empty Nom texts, and the first to reach a Nom wins: "ga" in subordinate
// clauses, "ha" for the topic patterns, then ParticleOfSubject for an NP directly followed by a
// Nom. The root must not be null.
void AssignSubjectParticles(ParseNode* root) {
  // Clause subjects: NP' inside a subordinate clause other than Q1 or S takes "ga".
  std::vector<std::pair<ParseNode*, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [n, inside] = stack.back();
    stack.pop_back();
    if (inside && Is(n, "NP") && Primed(n)) {
      ParseNode* last = n->LastChild();
      if (Is(last, "Nom") && last->text.empty()) last->text = "ga";
    }
    // Once set, the flag holds for the whole subtree, even below a nested Q1 or S.
    const bool below = inside || (InClass(n, 0) && !Is(n, "Q1") && !Is(n, "S"));
    for (ParseNode* c = n->firstChild; c; c = c->next) stack.push_back({c, below});
  }
  using E = NomSingleNodeMatcherActor::Element;
  const std::vector<std::vector<E>> patterns = {
      {{"NP", true}, {"NP", true}, {"BE", false}},
      {{"NP", true}, {"ADJP", true}, {"BE", false}},
      {{"NP", true}, {"ADVP", true}, {"NP", true}, {"BE", false}},
      {{"NP", true}, {"ADVP", true}, {"ADJP", true}, {"BE", false}},
  };
  for (const auto& p : patterns) {
    NomSingleNodeMatcherActor actor(p);
    ParseNode* top = root;
    RunMatcher(&top, false, actor);
  }
  PreOrder(root, nullptr, [&](ParseNode& n, ParseNode*) {
    if (!Is(&n, "NP") || !Is(n.next, "Nom") || !n.next->text.empty()) return;
    n.next->text = ParticleOfSubject(&n);
  });
}

// The order counts: InsertDakedeAru needs the Tns nodes, and InsertTenseNodes looks for verbs
// before the negation passes add their NEG nodes.
void FinalTreePasses(ParseNode* root, ParseNodePool& pool) {
  if (!root) return;
  InsertWoParticles(root, pool);
  InsertTenseNodes(root, pool);
  InsertCoordinateTense(root, pool);
  ChooseExistenceVerb(root);
  DropForPreposition(root, pool);
  InsertNegationAfter(root, pool);
  InsertNegationBefore(root, pool);
  InsertDakedeAru(root, pool);
  AssignSubjectParticles(root);
}

// Does nothing unless ShowGLOMs() is 0; otherwise GLOM nodes keep the text they have.
void GlomTextPass(ParseNode* root) {
  if (ShowGLOMs() != 0) return;
  ForEachNode(root, [](ParseNode& n) {
    if (Is(&n, "GLOM")) n.text = kGlomSeparator;
  });
}

// The rule table runs after the fixed passes, so its patterns see the inserted particles, Tns and
// NEG nodes.
void RunFinalRules(ParseNode* root, const RuleTable& rules, ParseNodePool& pool) {
  if (!root) return;
  RunTransplantPass(root, pool);
  FinalTreePasses(root, pool);
  ParseNode* top = root;
  RunTreeRules(&top, rules, false, pool);
  RunDecimalPass(root);
}

}  // namespace ej
