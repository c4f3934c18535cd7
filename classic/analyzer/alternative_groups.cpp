/*
 * Turns the links from one alternative to the next into explicit groups: a head node is put into
 * the chain before the alternatives, and a group records them with the place where they meet
 * again. Build runs Walk first, which has ParaHeader create the heads and GroupEnd find the
 * meeting places while those links still stand. Then it clears the links, has SkipNode find what
 * follows each group, and last reorders the alternatives by preference. Heads are appended behind
 * the lattice nodes, so latticeNodes_ separates the two kinds. A limit noted in state_.stop ends
 * walk and build.
 */
#include "classic/analyzer/alternative_groups.h"

#include <algorithm>

namespace classic {

namespace {
// ParaHeader stops when it would add the twentieth, so a group lists at most 19.
constexpr std::size_t kAlternativeLimit = 20;
// Walks deeper than any sentence nests are a broken lattice.
constexpr int kDeepestNesting = 200;

// Whether a word of a node passes a test, reading the node's words where they stand.
template <typename Test>
bool AnyWord(const AnalysisState& state, const LatticeNode& node, Test test) {
  const auto& area = state.wordListArea;
  // A word list ends at its first 0; the end of the area bounds a list without one, and a negative
  // index is read as 0.
  for (std::size_t i = static_cast<std::size_t>(std::max(node.words, 0)); i < area.size() && area[i] != 0;
       ++i) {
    const WordHit& hit = state.hits[static_cast<std::size_t>(area[i])];
    if (test(state.area[static_cast<std::size_t>(hit.word)])) return true;
  }
  return false;
}
}  // namespace

AlternativeGroups::AlternativeGroups(const MorphologyDictionary& dictionary, AnalysisState& state,
                                     const SegmentLattice& lattice)
    : dictionary_(dictionary), state_(state), lattice_(lattice) {
  noun_ = dictionary.CategoryIndex("N");
  prefix_ = dictionary.CategoryIndex("PREFIX");
}

bool AlternativeGroups::IsHead(int node) const {
  return node > 0 && static_cast<std::size_t>(node) < state_.nodes.size() &&
         state_.nodes[static_cast<std::size_t>(node)].group > 0;
}

bool AlternativeGroups::Build() {
  state_.groups.assign(1, PhraseGroup{});
  latticeNodes_ = state_.nodes.size();
  headed_.assign(latticeNodes_, false);
  if (state_.startNode > 0) Walk(state_.startNode, false, 0);
  if (Stopped()) return false;
  for (std::size_t i = 1; i < latticeNodes_; ++i) state_.nodes[i].alternative = 0;
  for (std::size_t g = 1; g < state_.groups.size(); ++g) {
    PhraseGroup& group = state_.groups[g];
    // HoldsOwnWord steps over a nested group by its head's next, so these are set for all groups
    // before the preference passes. A result of 0 is valid: the sentence ends with the group.
    const int next = SkipNode(group.alternatives[0], group.end);
    if (next < 0) return false;
    state_.nodes[static_cast<std::size_t>(group.head)].next = static_cast<std::int16_t>(next);
  }
  for (std::size_t g = 1; g < state_.groups.size(); ++g) {
    auto& alternatives = state_.groups[g].alternatives;
    const int first = alternatives[0];
    // A noun shorter than the stretch gives way to the first alternative that starts with a
    // prefix. The rotation keeps the others in order: [A, B, C] with the prefix at index 2 becomes
    // [C, A, B].
    if (state_.nodes[static_cast<std::size_t>(first)].end < state_.groups[g].end && Holds(first, noun_) &&
        !Holds(first, prefix_)) {
      for (std::size_t i = 1; i < alternatives.size(); ++i) {
        if (Holds(alternatives[i], prefix_)) {
          std::rotate(alternatives.begin(), alternatives.begin() + static_cast<std::ptrdiff_t>(i),
                      alternatives.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          break;
        }
      }
    }
  }
  // This pass runs last, so a reading with such a word outranks the prefix choice. When index 0
  // already has one, the rotation moves nothing and the order stays.
  for (std::size_t g = 1; g < state_.groups.size(); ++g) {
    auto& alternatives = state_.groups[g].alternatives;
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
      if (HoldsOwnWord(alternatives[i], state_.groups[g].end, 0)) {
        std::rotate(alternatives.begin(), alternatives.begin() + static_cast<std::ptrdiff_t>(i),
                    alternatives.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        break;
      }
    }
  }
  return true;
}

// Follows next from one node and heads each place with alternatives that has no head yet.
// alternativePath marks a walk that began inside a later alternative; it ends at a node with open
// 0, before the continuation it shares.
void AlternativeGroups::Walk(int from, bool alternativePath, int depth) {
  if (depth > kDeepestNesting) {
    state_.StopForLimit("para_header: nesting too deep");
    return;
  }
  for (int x = from; x > 0 && static_cast<std::size_t>(x) < latticeNodes_ && !Stopped();) {
    const LatticeNode& node = state_.nodes[static_cast<std::size_t>(x)];
    if (node.alternative > 0 && !headed_[static_cast<std::size_t>(x)]) {
      const int head = ParaHeader(x);
      if (head < 0) return;
      // Copy: the walks below add groups.
      const std::vector<std::int16_t> alternatives =
          state_.groups[static_cast<std::size_t>(state_.nodes[static_cast<std::size_t>(head)].group)]
              .alternatives;
      for (std::size_t i = 1; i < alternatives.size() && !Stopped(); ++i) {
        const LatticeNode& a = state_.nodes[static_cast<std::size_t>(alternatives[i])];
        if (a.open != 0) Walk(a.next, true, depth + 1);
      }
    }
    if (alternativePath && state_.nodes[static_cast<std::size_t>(x)].open == 0) return;
    // ParaHeader may have reallocated the nodes, so the successor is read afresh by index.
    x = state_.nodes[static_cast<std::size_t>(x)].next;
  }
}

// Returns the head's index, 0 for a node without alternatives, and -1 after a stop.
int AlternativeGroups::ParaHeader(int n) {
  auto& nodes = state_.nodes;
  if (nodes[static_cast<std::size_t>(n)].alternative <= 0) return 0;
  if (nodes.size() >= AnalysisState::kNodeLimit) {
    state_.StopForLimit("para_header: overflow node_max");
    return -1;
  }
  if (state_.groups.size() >= AnalysisState::kGroupLimit) {
    state_.StopForLimit("para_header: overflow para_max");
    return -1;
  }
  PhraseGroup group;
  for (int a = n; a > 0 && static_cast<std::size_t>(a) < latticeNodes_;
       a = nodes[static_cast<std::size_t>(a)].alternative) {
    if (group.alternatives.size() >= kAlternativeLimit - 1) {
      state_.StopForLimit("para_header: overflow para_max");
      return -1;
    }
    group.alternatives.push_back(static_cast<std::int16_t>(a));
    headed_[static_cast<std::size_t>(a)] = true;
  }
  const auto head = static_cast<std::int16_t>(nodes.size());
  const auto number = static_cast<std::int16_t>(state_.groups.size());
  nodes.emplace_back();
  nodes.back().group = number;
  if (state_.startNode == n) {
    state_.startNode = head;
  } else {
    // Every predecessor must now lead to the head, otherwise a path would still enter the first
    // alternative and miss the others.
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      if (static_cast<int>(i) != head && nodes[i].next == n) nodes[i].next = head;
    }
  }
  group.head = head;
  group.start = nodes[static_cast<std::size_t>(n)].start;
  int end = GroupEnd(nodes[static_cast<std::size_t>(n)].alternative, 0);
  if (end < 0) return -1;
  // Along the first alternative: alternatives of its nodes within the group may join later.
  for (int x = nodes[static_cast<std::size_t>(n)].next;
       x > 0 && static_cast<std::size_t>(x) < latticeNodes_ && nodes[static_cast<std::size_t>(x)].end <= end;
       x = nodes[static_cast<std::size_t>(x)].next) {
    // With A 0-2 and B 2-4 against C 0-4 the end is 4. If B has an alternative 2-6 that closes
    // there, the end grows to 6 and the loop goes on with the wider bound.
    if (nodes[static_cast<std::size_t>(x)].alternative > 0) {
      const int further = GroupEnd(nodes[static_cast<std::size_t>(x)].alternative, 0);
      if (further < 0) return -1;
      end = std::max(end, further);
    }
  }
  group.end = static_cast<std::int16_t>(end);
  state_.groups.push_back(std::move(group));
  return head;
}

// Gives the farthest end reached from node until its path closes, searching the further
// alternatives met on the way by recursion; -1 after a stop.
int AlternativeGroups::GroupEnd(int node, int depth) {
  if (depth > kDeepestNesting) {
    state_.StopForLimit("group_end: nesting too deep");
    return -1;
  }
  const auto& nodes = state_.nodes;
  int best = 0;
  for (std::size_t steps = 0; steps <= nodes.size(); ++steps) {
    if (node <= 0 || static_cast<std::size_t>(node) >= nodes.size()) {
      state_.StopForLimit("group_end: node out of range");
      return -1;
    }
    if (IsHead(node)) {
      node = state_.groups[static_cast<std::size_t>(nodes[static_cast<std::size_t>(node)].group)]
                 .alternatives[0];
      continue;
    }
    const LatticeNode& x = nodes[static_cast<std::size_t>(node)];
    if (x.alternative > 0 && static_cast<std::size_t>(node) < latticeNodes_) {
      const int further = GroupEnd(x.alternative, depth + 1);
      if (further < 0) return -1;
      best = std::max(best, further);
    }
    if (x.open == 0 || x.next <= 0) return std::max<int>(best, x.end);
    node = x.next;
  }
  state_.StopForLimit("group_end: the path does not close");
  return -1;
}

// Follows first alternatives until a node ends exactly at end and returns its successor. For nodes
// 0-2 and 2-4 with end 4 that is the second one's next; overshooting end or running out of nodes
// is a stop.
int AlternativeGroups::SkipNode(int first, int end) {
  const auto& nodes = state_.nodes;
  int x = first;
  for (std::size_t steps = 0; steps <= nodes.size() && x > 0 && static_cast<std::size_t>(x) < nodes.size();
       ++steps) {
    if (IsHead(x)) {
      x = state_.groups[static_cast<std::size_t>(nodes[static_cast<std::size_t>(x)].group)].alternatives[0];
      continue;
    }
    const LatticeNode& node = nodes[static_cast<std::size_t>(x)];
    if (node.end == end) return node.next;
    if (node.end > end) break;
    x = node.next;
  }
  state_.StopForLimit("skip_node: mismatch end of node");
  return -1;
}

bool AlternativeGroups::Holds(int node, int category) const {
  if (category < 0) return false;
  return AnyWord(state_, state_.nodes[static_cast<std::size_t>(node)],
                 [&](const WordRecord& word) { return word.category == category; });
}

// Looks for a word from outside the system dictionary between x and end. A nested group is
// searched through all its alternatives, so their order does not matter here; nesting beyond the
// limit counts as none found.
bool AlternativeGroups::HoldsOwnWord(int x, int end, int depth) const {
  if (depth > kDeepestNesting) return false;
  const auto& nodes = state_.nodes;
  for (std::size_t steps = 0; steps <= nodes.size() && x > 0 && static_cast<std::size_t>(x) < nodes.size();
       ++steps) {
    const LatticeNode& node = nodes[static_cast<std::size_t>(x)];
    if (node.group > 0) {
      const PhraseGroup& group = state_.groups[static_cast<std::size_t>(node.group)];
      for (std::int16_t a : group.alternatives) {
        if (HoldsOwnWord(a, group.end, depth + 1)) return true;
      }
      if (group.end >= end) return false;
      x = node.next;
      continue;
    }
    if (AnyWord(state_, node, [](const WordRecord& word) { return word.dictionary != kSystemDictionary; }))
      return true;
    if (node.end >= end) return false;
    x = node.next;
  }
  return false;
}

}  // namespace classic
