/*
 * Turns the hits of a sentence and their next lists into a graph of nodes linked by `next` (what
 * follows) and `alternative` (another reading from the same place). Build sorts the next lists,
 * prunes the root's list, lets Tree grow the graph depth first, and finally folds alternatives
 * that lead to the same node. Tree hands over to Michi where no word connects, and Michi returns
 * to Tree once it finds words again. Lists live in shared areas of the state as runs of hit
 * indexes closed by 0, so hit 0 can't be a list member. A returned node number of 0 means the
 * sentence is complete, and -1 means failure.
 */
#include "classic/analyzer/segment_lattice.h"

#include <algorithm>

namespace classic {

namespace {
// Hits read at one place of the sentence for a restart or after an unknown stretch.
constexpr std::size_t kHitsAtOnePlace = 19;
// A next list this long stops the analysis.
constexpr std::size_t kLongestNextList = 20;
// Hits left over for the alternatives of one node: 19 still pass, 20 fail.
constexpr std::size_t kLongestRest = 20;
// The search for a path that re-joins a longer word gives up this deep.
constexpr int kDeepestRejoin = 64;
}  // namespace

SegmentLattice::SegmentLattice(const MorphologyDictionary& dictionary, AnalysisState& state,
                               HitConnections& connections)
    : dictionary_(dictionary), state_(state), connections_(connections) {
  noun_ = dictionary.CategoryIndex("N");
  adjectivalNoun_ = dictionary.CategoryIndex("ADJV");
  // The clamp matters because the field is unsigned: a -1 would otherwise turn into 65535.
  unknownRight_ = static_cast<std::uint16_t>(std::max(0, dictionary.RightIndex("UNKWN")));
}

// Returns a copy, so Tree can walk the list while deeper calls store further lists in the same
// area. The end-of-sentence list becomes {-1}, which keeps it distinct from an empty list.
SegmentLattice::List SegmentLattice::Content(std::int32_t reference) const {
  if (reference == kEndOfSentenceList) return {-1};
  const auto [from, to] = Bounds(reference);
  // One allocation for the whole list.
  return List(state_.nextArea.begin() + static_cast<std::ptrdiff_t>(from),
              state_.nextArea.begin() + static_cast<std::ptrdiff_t>(to));
}

void SegmentLattice::ContentInto(std::int32_t reference, List& list) const {
  if (reference == kEndOfSentenceList) {
    list.assign(1, -1);
    return;
  }
  const auto [from, to] = Bounds(reference);
  list.assign(state_.nextArea.begin() + static_cast<std::ptrdiff_t>(from),
              state_.nextArea.begin() + static_cast<std::ptrdiff_t>(to));
}

// Gives a half-open range that leaves out the closing 0. Negative references are raised to 0 and
// large ones cut to the area's size, so a bad reference can't read outside the area.
std::pair<std::size_t, std::size_t> SegmentLattice::Bounds(std::int32_t reference) const {
  const auto& area = state_.nextArea;
  const std::size_t from = std::min(static_cast<std::size_t>(std::max(reference, 0)), area.size());
  std::size_t to = from;
  while (to < area.size() && area[to] != 0) ++to;
  return {from, to};
}

// Compares by content, because equal lists may stand at different places, for instance after
// ParaRule has stored a pruned copy. The end-of-sentence list equals only itself, not an empty
// list. Reading past the area counts as the closing 0.
bool SegmentLattice::SameList(std::int32_t a, std::int32_t b) const {
  if (a == b) return true;
  if (a == kEndOfSentenceList || b == kEndOfSentenceList) return false;
  const auto& area = state_.nextArea;
  auto i = static_cast<std::size_t>(std::max(a, 0)), j = static_cast<std::size_t>(std::max(b, 0));
  for (;; ++i, ++j) {
    const std::int16_t x = i < area.size() ? area[i] : 0, y = j < area.size() ? area[j] : 0;
    if (x != y) return false;
    if (x == 0) return true;
  }
}

std::vector<std::int16_t> SegmentLattice::Words(const LatticeNode& node) const {
  std::vector<std::int16_t> words;
  Words(node, words);
  return words;
}

// Entry 0 of the word list area is a 0 set by Build, so a node whose `words` is 0 or negative
// reads as having no words.
void SegmentLattice::Words(const LatticeNode& node, std::vector<std::int16_t>& words) const {
  words.clear();
  const auto& area = state_.wordListArea;
  for (std::size_t i = static_cast<std::size_t>(std::max(node.words, 0)); i < area.size() && area[i] != 0;
       ++i)
    words.push_back(area[i]);
}

std::size_t SegmentLattice::WordCount(const LatticeNode& node) const {
  std::size_t count = 0;
  const auto& area = state_.wordListArea;
  for (std::size_t i = static_cast<std::size_t>(std::max(node.words, 0)); i < area.size() && area[i] != 0;
       ++i)
    ++count;
  return count;
}

// Appends the hits and a closing 0 and returns where they start. Without enough room it returns -1
// and stores nothing.
std::int32_t SegmentLattice::StoreWords(const List& words) {
  auto& area = state_.wordListArea;
  // The area's last entry stays free.
  if (area.size() + words.size() + 1 > AnalysisState::kWordListAreaSize - 1) return -1;
  const auto at = static_cast<std::int32_t>(area.size());
  area.insert(area.end(), words.begin(), words.end());
  area.push_back(0);
  return at;
}

// Records an overflow without stopping the analysis: callers unwind with -1, and Build then keeps
// just the first path. ParaRule's StopForLimit is the harder case, after which Build returns
// false.
void SegmentLattice::Fail(const char* why) {
  error_ = true;
  state_.NoteLimit(why);
}

// Growing the vector may move the nodes, so a reference to a node must not be held across this
// call or across Tree and Michi; callers index `nodes` again instead.
int SegmentLattice::NewNode() {
  state_.nodes.emplace_back();
  return static_cast<int>(state_.nodes.size() - 1);
}

bool SegmentLattice::Build() {
  // Node 0 is the root before the first word, and entry 0 of the word list area is the empty list.
  // Real nodes therefore start at 1, which frees 0 to mean "no alternative" or "end of sentence".
  state_.nodes.assign(1, LatticeNode{});
  state_.wordListArea.assign(1, 0);
  state_.startNode = -1;
  error_ = false;
  // Every next list keeps the hits that reach as far as the hit itself, best first.
  for (std::size_t h = 0; h < state_.hits.size() && h < state_.nextList.size(); ++h) {
    const std::int32_t reference = state_.nextList[h];
    if (reference == kEndOfSentenceList || reference == kEmptyList) continue;
    List& sorted = scratch_;
    ContentInto(reference, sorted);
    connections_.SortInPlace(state_.reach[h], sorted);
    auto& area = state_.nextArea;
    // The list is written back in its own place, so the reference stays valid. If sorting dropped
    // hits, the 0 written behind the last one shortens the list.
    for (std::size_t i = 0; i < sorted.size(); ++i) area[static_cast<std::size_t>(reference) + i] = sorted[i];
    area[static_cast<std::size_t>(reference) + sorted.size()] = 0;
  }
  // The memo depends on the hits' next lists, so it is reset only after they are sorted. Later
  // pruning changes the lists of nodes, not those of hits, and leaves the memo valid.
  pathMemoEnd_.assign(state_.hits.size(), -1);
  pathMemo_.assign(state_.hits.size(), 0);
  state_.nodes[0].nextList = state_.nextList.empty() ? kEmptyList : state_.nextList[0];
  // Tree prunes the list of each word node it makes, but the root isn't made there, so its list is
  // pruned here first.
  ParaRule(0);
  if (state_.stop != AnalysisStop::kAnalysed) return false;
  state_.startNode = Tree(Content(state_.nodes[0].nextList), 0, -1, 1);
  if (state_.stop != AnalysisStop::kAnalysed) return false;
  // Tree follows `next` before `alternative`, and the first path never shares nodes, so that path
  // is numbered 1, 2, 3 and so on. If node 3 is the first with `next` 0 or -1, nodes 1 to 3 stay,
  // their alternatives are cleared, and node 3 becomes the end.
  if (error_ && state_.nodes.size() >= 2) {
    // Only the first complete path remains.
    for (std::size_t i = 1; i < state_.nodes.size(); ++i) {
      state_.nodes[i].alternative = 0;
      if (state_.nodes[i].next <= 0) {
        state_.nodes[i].next = 0;
        state_.nodes.resize(i + 1);
        break;
      }
    }
  }
  PhraseToWord();
  return state_.stop == AnalysisStop::kAnalysed;
}

// Looks for a finished path that `parent` can join instead of building the same continuation
// twice. It walks from `previous`, taking the alternative where there is one and otherwise `next`,
// up to the first node that ends at or after the parent's end. With A over 0-4 finished and B 0-2,
// C 2-4 as the other reading, C meets A at 4 and gets A's `next` if their next lists are equal.
// Returns -1 when there is nothing to join, also when the node met has failed.
int SegmentLattice::Shared(int parent, int previous) const {
  const auto& nodes = state_.nodes;
  const int end = nodes[static_cast<std::size_t>(parent)].end;
  int x = previous;
  for (std::size_t steps = 0; x > 0 && steps < nodes.size(); ++steps) {
    const LatticeNode& node = nodes[static_cast<std::size_t>(x)];
    if (node.end >= end) break;
    x = node.alternative > 0 ? node.alternative : node.next;
  }
  if (x <= 0 || static_cast<std::size_t>(x) >= nodes.size()) return -1;
  const LatticeNode& meet = nodes[static_cast<std::size_t>(x)];
  if (meet.end != end || meet.next < 0) return -1;
  if (!SameList(meet.nextList, nodes[static_cast<std::size_t>(parent)].nextList)) return -1;
  return meet.next;
}

// Makes the node for the best hits of `list`, then its continuation, then its alternatives, and
// returns the node's number. `previous` is the earlier alternative whose path may be joined; it is
// -1 only along the first path. `preconnect` is 0 when the words start without a connection to
// what precedes them.
int SegmentLattice::Tree(const List& list, int parent, int previous, std::uint8_t preconnect) {
  if (state_.stop != AnalysisStop::kAnalysed) return -1;
  if (EndOfSentence(list)) {
    if (previous >= 0) state_.nodes[static_cast<std::size_t>(parent)].open = 0;
    return 0;
  }
  if (previous >= 0) {
    const int shared = Shared(parent, previous);
    if (shared >= 0) {
      state_.nodes[static_cast<std::size_t>(parent)].open = 0;
      return shared;
    }
  }
  // No word connects here, so Michi either restarts or inserts an unknown stretch.
  if (list.empty()) return Michi(parent, previous);
  if (state_.nodes.size() >= AnalysisState::kNodeLimit) {
    Fail("tree: overflow node_max");
    return -1;
  }
  // The words of one segment: the first hit and every later one with the same end and the same
  // continuation.
  // The group is stored before the deeper nodes are made, so its room is kept; the rest is
  // the list of the alternatives made below.
  List& group = group_;
  List rest;
  group.assign(1, list[0]);
  if (list.size() > 1) {
    const WordHit& first = state_.hits[static_cast<std::size_t>(list[0])];
    const std::int32_t firstNext = state_.nextList[static_cast<std::size_t>(list[0])];
    for (std::size_t i = 1; i < list.size(); ++i) {
      const WordHit& hit = state_.hits[static_cast<std::size_t>(list[i])];
      if (hit.end == first.end && SameList(state_.nextList[static_cast<std::size_t>(list[i])], firstNext)) {
        group.push_back(list[i]);
      } else {
        rest.push_back(list[i]);
      }
    }
    if (rest.size() >= kLongestRest) {
      Fail("wp_sch: overflow list of rest[]");
      return -1;
    }
  }
  const std::int32_t words = StoreWords(group);
  if (words < 0) {
    Fail("tree: overflow list_max");
    return -1;
  }
  const int n = NewNode();
  {
    LatticeNode& node = state_.nodes[static_cast<std::size_t>(n)];
    const WordHit& hit = state_.hits[static_cast<std::size_t>(list[0])];
    node.words = words;
    node.start = hit.start;
    node.end = hit.end;
    node.nextList = state_.nextList[static_cast<std::size_t>(list[0])];
    node.preconnect = preconnect;
  }
  // A failed store in ParaRule has already set error_, and the unpruned list is still usable, so
  // only a stopped analysis ends the work here.
  if (ParaRule(n) < 0 && state_.stop != AnalysisStop::kAnalysed) return -1;
  const int next = Tree(Content(state_.nodes[static_cast<std::size_t>(n)].nextList), n, previous, 1);
  state_.nodes[static_cast<std::size_t>(n)].next = static_cast<std::int16_t>(next);
  int alternative = 0;
  if (!rest.empty()) {
    // Passing `n` as `previous` lets the alternatives join the path just finished behind this
    // node. They share its parent and `preconnect`, as they start at the same place.
    alternative = Tree(rest, parent, n, preconnect);
    // A failed alternative is stored as 0, that is, as none. A failed `next` stays -1, so Shared
    // and PhraseToWord pass over this node.
    state_.nodes[static_cast<std::size_t>(n)].alternative =
        static_cast<std::int16_t>(std::max(alternative, 0));
  }
  if (next < 0 || alternative < 0) error_ = true;
  return n;
}

// Empty when no hit has a reach above 0, even if hits were given; Michi takes that as "no usable
// word here".
SegmentLattice::List SegmentLattice::SortedFollowers(List hits) const {
  std::int16_t best = 0;
  for (std::int16_t k : hits) best = std::max(best, state_.reach[static_cast<std::size_t>(k)]);
  if (best <= 0) return {};
  return connections_.SortList(best, std::move(hits));
}

// Continues after `parent` when its next list is empty. First it tries the words at the parent's
// end regardless of connection; failing that, it makes an unknown node up to the nearest later
// place with a usable word, or to the end of the sentence.
int SegmentLattice::Michi(int parent, int previous) {
  const int length = state_.Length();
  const int p = parent == 0 ? 0 : state_.nodes[static_cast<std::size_t>(parent)].end;
  if (p >= length) {
    if (previous >= 0) state_.nodes[static_cast<std::size_t>(parent)].open = 0;
    return 0;
  }
  // Collects the run of hits starting at `q`, which relies on hits with the same start standing
  // together. An index of 0 or less means none start there. A 20th fitting hit sets `over`, which
  // the caller must check before using the result.
  const auto hitsAt = [&](int q, bool afterUnknown, bool* over) {
    List found;
    *over = false;
    const std::int16_t first = state_.positionIndex[static_cast<std::size_t>(q)];
    for (std::size_t k = static_cast<std::size_t>(std::max<std::int16_t>(first, 1));
         first > 0 && k < state_.hits.size() && state_.hits[k].start == q; ++k) {
      if (afterUnknown && !connections_.FollowsPseudo(k, kUnknownLeft, unknownRight_)) continue;
      if (found.size() >= kHitsAtOnePlace) {
        *over = true;
        break;
      }
      found.push_back(static_cast<std::int16_t>(k));
    }
    return found;
  };
  bool over = false;
  // Words that reach on from here: the analysis restarts without a connection.
  List restart = SortedFollowers(hitsAt(p, false, &over));
  if (over) {
    Fail("michi: overflow list of next1[]");
    return -1;
  }
  // The 0 marks these nodes as starting without a connection.
  if (!restart.empty()) return Tree(restart, parent, previous, 0);
  if (state_.nodes.size() >= AnalysisState::kNodeLimit) {
    Fail("tree: overflow node_max");
    return -1;
  }
  // An unknown stretch up to the next place where a word may follow one and reach on.
  const int u = NewNode();
  state_.nodes[static_cast<std::size_t>(u)].start = static_cast<std::int16_t>(p);
  for (int q = p + 1;; ++q) {
    if (q >= length) {
      LatticeNode& node = state_.nodes[static_cast<std::size_t>(u)];
      node.end = static_cast<std::int16_t>(length);
      node.next = 0;
      if (previous >= 0) node.open = 0;
      break;
    }
    const List followers = SortedFollowers(hitsAt(q, true, &over));
    if (over) {
      Fail("michi: overflow list of next1[]");
      return -1;
    }
    if (followers.empty()) continue;
    state_.nodes[static_cast<std::size_t>(u)].end = static_cast<std::int16_t>(q);
    // The followers are stored as the unknown node's own next list, so ParaRule, Tree and Shared
    // can treat it like a word node.
    const std::int32_t reference = connections_.Store(followers);
    if (reference < 0) {
      Fail("michi: overflow next_max");
      return -1;
    }
    state_.nodes[static_cast<std::size_t>(u)].nextList = reference;
    if (ParaRule(u) < 0 && state_.stop != AnalysisStop::kAnalysed) return -1;
    const int next = Tree(Content(state_.nodes[static_cast<std::size_t>(u)].nextList), u, previous, 1);
    state_.nodes[static_cast<std::size_t>(u)].next = static_cast<std::int16_t>(next);
    if (next < 0) error_ = true;
    break;
  }
  return u;
}

// Prunes the node's next list: a shorter hit goes when its continuations only lead back to the end
// of a longer hit standing before it. Returns 1 when a shorter list was stored, 0 when nothing
// changed and -1 on overflow. The result goes to a new place because the original list may belong
// to a hit and is still read by Rejoins and PathEndsAt.
int SegmentLattice::ParaRule(int node) {
  // The list is read where it stands: nothing is stored before the pruned copy.
  const std::int32_t reference = state_.nodes[static_cast<std::size_t>(node)].nextList;
  if (reference == kEndOfSentenceList) return 0;
  const auto [from, to] = Bounds(reference);
  const std::size_t size = to - from;
  if (size < 2) return 0;
  if (size >= kLongestNextList) {
    state_.StopForLimit("para_rule: 20 or more words follow one segment");
    return -1;
  }
  List& copy = scratch_;
  copy.assign(state_.nextArea.begin() + static_cast<std::ptrdiff_t>(from),
              state_.nextArea.begin() + static_cast<std::ptrdiff_t>(to));
  for (std::size_t i = 0; i < copy.size(); ++i) {
    const WordHit& e = state_.hits[static_cast<std::size_t>(copy[i])];
    const WordRecord& word = state_.area[static_cast<std::size_t>(e.word)];
    // Hits of length 1 and words marked 'T' never push out other readings.
    if (e.end - e.start <= 1 || word.keepPara == 'T') continue;
    for (std::size_t j = i + 1; j < copy.size();) {
      const WordHit& f = state_.hits[static_cast<std::size_t>(copy[j])];
      if (f.end < e.end && Rejoins(copy[j], e.end, word.category)) {
        // `j` stays put after an erase, since the next hit has moved into its place.
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(j));
      } else {
        ++j;
      }
    }
  }
  // Hits are only ever taken out of the copy.
  if (copy.size() == size) return 0;
  const std::int32_t stored = connections_.Store(copy);
  if (stored < 0) {
    Fail("para_rule: overflow next_max");
    return -1;
  }
  state_.nodes[static_cast<std::size_t>(node)].nextList = stored;
  return 1;
}

// Tells whether some chain of words after hit `g` stops exactly at `end`; chains that pass beyond
// it don't count. The memo keeps one answer per hit, for the `end` asked last, so a question about
// another end replaces it.
bool SegmentLattice::PathEndsAt(std::int16_t g, int end, int depth) {
  const auto at = static_cast<std::size_t>(g);
  if (pathMemoEnd_[at] == end) return pathMemo_[at] != 0;
  bool found = false;
  const std::int32_t reference = state_.nextList[at];
  if (depth < kDeepestRejoin && reference > kEndOfSentenceList) {
    const auto& area = state_.nextArea;
    for (std::size_t i = static_cast<std::size_t>(reference); i < area.size() && area[i] != 0; ++i) {
      const std::int16_t k = area[i];
      const int kEnd = state_.hits[static_cast<std::size_t>(k)].end;
      if (kEnd == end || (kEnd < end && PathEndsAt(k, end, depth + 1))) {
        found = true;
        break;
      }
    }
  }
  pathMemoEnd_[at] = static_cast<std::int16_t>(end);
  pathMemo_[at] = found ? 1 : 0;
  return found;
}

// Decides whether hit `f` adds nothing to a longer word ending at `end`. For a longer word 0-4 and
// `f` 0-2, a follower 2-4 lets `f` go, while 2-5 crosses the end and keeps it. A follower 2-3 is
// checked one word further: 3-4 is fine, 3-5 keeps `f`. These first two steps must hold for each
// follower; beyond them PathEndsAt needs only one fitting path. An `f` without followers, or one
// at the end of the sentence, counts as rejoining.
bool SegmentLattice::Rejoins(std::int16_t f, int end, int category) {
  // The list is read where it stands: nothing is stored while it is read.
  const std::int32_t reference = state_.nextList[static_cast<std::size_t>(f)];
  if (reference == kEndOfSentenceList) return true;
  const auto [from, to] = Bounds(reference);
  if (from == to) return true;
  const bool fNoun =
      state_.area[static_cast<std::size_t>(state_.hits[static_cast<std::size_t>(f)].word)].category == noun_;
  for (std::size_t at = from; at < to; ++at) {
    const std::int16_t g = state_.nextArea[at];
    const WordHit& hit = state_.hits[static_cast<std::size_t>(g)];
    if (hit.end > end) return false;
    const std::int32_t reference = state_.nextList[static_cast<std::size_t>(g)];
    if (hit.end < end && reference > kEndOfSentenceList) {
      const auto& area = state_.nextArea;
      for (std::size_t i = static_cast<std::size_t>(reference); i < area.size() && area[i] != 0; ++i) {
        const std::int16_t k = area[i];
        const int kEnd = state_.hits[static_cast<std::size_t>(k)].end;
        if (kEnd == end) continue;
        if (kEnd < end && PathEndsAt(k, end, 0)) continue;
        return false;
      }
    }
    if (category == adjectivalNoun_ && fNoun && hit.end == end) {
      // に after a noun is the adjectival noun's own ending: that reading stays.
      const std::string_view lexical =
          state_.area.Lexical(state_.area[static_cast<std::size_t>(hit.word)].lexical);
      if (lexical.substr(0, 2) == "\xa4\xcb") return false;
    }
  }
  return true;
}

// Folds alternatives with the same `next` and `preconnect` into the first of them. Tree groups
// hits by their unpruned next lists, so nodes can still turn out to share a continuation once
// pruning and sharing are done. Folded nodes are only unlinked, not removed, which keeps the other
// node numbers valid.
int SegmentLattice::PhraseToWord() {
  auto& nodes = state_.nodes;
  for (std::size_t n = 1; n < nodes.size(); ++n) {
    if (nodes[n].alternative <= 0) continue;
    List words = Words(nodes[n]);
    bool appended = false;
    std::size_t previous = n;
    for (int a = nodes[n].alternative; a > 0 && static_cast<std::size_t>(a) < nodes.size();) {
      const int following = nodes[static_cast<std::size_t>(a)].alternative;
      const LatticeNode& other = nodes[static_cast<std::size_t>(a)];
      if (other.next == nodes[n].next && other.next >= 0 && other.preconnect == nodes[n].preconnect) {
        const List more = Words(other);
        // A segment holds no more words than the tree file can carry; the others stay
        // alternatives of their own.
        if (words.size() + more.size() <= kWordsPerSegment) {
          // With 12 words gathered, an alternative of 7 still fits the limit of 19, while one of 8
          // stays separate; a smaller one later in the chain can still be folded.
          words.insert(words.end(), more.begin(), more.end());
          // `previous` doesn't move here, because the folded node has left the chain and the next
          // one now hangs on the same predecessor.
          nodes[previous].alternative = static_cast<std::int16_t>(following);
          appended = true;
          a = following;
          continue;
        }
      }
      previous = static_cast<std::size_t>(a);
      a = following;
    }
    if (appended) {
      // The longer list doesn't fit in the old place, so it is stored anew and the node is pointed
      // to it.
      const std::int32_t reference = StoreWords(words);
      if (reference < 0) {
        Fail("phrase_to_word: overflow word_list");
        return -1;
      }
      nodes[n].words = reference;
    }
  }
  return 1;
}

}  // namespace classic
