// Steps from a node to a child or a sibling, the child count test, and the instructions that run
// their body once per child, per sibling or per node of a depth-first walk.
#include <algorithm>

#include "classic/transfer/machine/rule_machine.h"

namespace classic {

// Turns what RunNested or Walk reports into the place where the machine goes on. Once the machine
// has stopped the result means nothing, so second is returned without a further report. The loop
// instructions handle 253 themselves by starting over, so that value does not arrive here from a
// running machine.
std::uint16_t RuleMachine::MapLoopResult(std::uint8_t result, std::uint16_t first, std::uint16_t second) {
  if (Stopped()) return second;
  switch (result) {
    case 250:
    case 255:
      return second;
    case 254:
      return first;
    case 251:
      return 251;
    case 252:
      diagnostics_.RuleError(22);
      return second;
    default:
      Fatal("System error .\n");
      return second;
  }
}

namespace {

// The children of a node in order, bounded by the area so that a damaged chain cannot loop.
void ListChildren(const TreeNodes& nodes, std::uint16_t parent, std::vector<std::uint16_t>& out) {
  // Clearing first lets one vector serve pass after pass. An unusable parent leaves it empty, so
  // callers can pass the parent field of a node that has none.
  out.clear();
  if (parent == kNoNode || parent >= nodes.NodeCapacity()) return;
  for (std::uint16_t c = nodes[parent].firstChild; c != kNoNode && c < nodes.NodeCapacity();
       c = nodes[c].nextSibling) {
    if (out.size() >= nodes.NodeCapacity()) break;
    out.push_back(c);
  }
}

// The count of children, and the i-th (from 0), by the same bounded walk.
std::size_t CountChildren(const TreeNodes& nodes, std::uint16_t parent) {
  std::size_t count = 0;
  if (parent == kNoNode || parent >= nodes.NodeCapacity()) return 0;
  for (std::uint16_t c = nodes[parent].firstChild; c != kNoNode && c < nodes.NodeCapacity();
       c = nodes[c].nextSibling) {
    if (count >= nodes.NodeCapacity()) break;
    ++count;
  }
  return count;
}

// Does not check the parent itself: the caller must know from CountChildren that index is below
// the count, which also proves that the parent is a node.
std::uint16_t ChildAt(const TreeNodes& nodes, std::uint16_t parent, std::size_t index) {
  std::size_t i = 0;
  for (std::uint16_t c = nodes[parent].firstChild; c != kNoNode && c < nodes.NodeCapacity();
       c = nodes[c].nextSibling, ++i) {
    if (i == index) return c;
  }
  return kNoNode;
}

}  // namespace

std::uint16_t RuleMachine::OpChildStep() {
  const std::uint8_t source = RegisterByte();
  const std::uint8_t target = RegisterByte();
  const char letter = static_cast<char>(Byte());
  const std::size_t count = Byte();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  const std::uint16_t n = RegisterNode(source);
  if (count == 0) {
    Register(target) = Register(source);
    return first;
  }
  const std::size_t children = CountChildren(nodes_, n);
  if (count > children) return second;
  // 'R' counts from the first child, other letters from the last. With five children and a count
  // of 2, 'R' gives index 1 and the rest index 3, the fourth child.
  Register(target) = ChildAt(nodes_, n, letter == 'R' ? count - 1 : children - count);
  return first;
}

std::uint16_t RuleMachine::OpSiblingStep() {
  const std::uint8_t source = RegisterByte();
  const std::uint8_t target = RegisterByte();
  const char letter = static_cast<char>(Byte());
  const std::size_t count = Byte();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  const std::uint16_t n = RegisterNode(source);
  if (count == 0) {
    Register(target) = Register(source);
    return first;
  }
  if (n == kNoNode) return second;
  if (letter == 'R') {
    std::uint16_t at = n;
    for (std::size_t i = 0; i < count; ++i) {
      at = nodes_[at].nextSibling;
      if (!IsNode(at)) return second;
    }
    Register(target) = at;
    return first;
  }
  // Leftwards the siblings are found in the parent's list; a node without a parent has none.
  LentList lent(*this);
  std::vector<std::uint16_t>& siblings = lent.list;
  ListChildren(nodes_, nodes_[n].parent, siblings);
  const auto it = std::find(siblings.begin(), siblings.end(), n);
  if (it == siblings.end()) return second;
  // For siblings a, b, c, d and n = c the index is 2: a count of 1 gives b, a count of 2 gives a,
  // and 3 would pass the front, so second is taken.
  const auto index = static_cast<std::size_t>(it - siblings.begin());
  if (count > index) return second;
  Register(target) = siblings[index - count];
  return first;
}

std::uint16_t RuleMachine::OpChildCount() {
  const std::uint8_t r = RegisterByte();
  const std::size_t count = Byte();
  const char letter = static_cast<char>(Byte());
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  if (letter == 'E' || letter == 'S') {
    Fatal("No fix Option. E or S by under check.\n");
    return second;
  }
  if (letter != 'L') return second;
  const std::size_t children = CountChildren(nodes_, RegisterNode(r));
  // At least one child is needed whatever the count: a count of 0 on a childless node still takes
  // second, while three children against a count of 2 take first.
  return children > 0 && children >= count ? first : second;
}

std::uint16_t RuleMachine::OpEachChild() {
  const std::uint8_t parentReg = RegisterByte();
  const std::uint8_t loopReg = RegisterByte();
  const char order = static_cast<char>(Byte());
  const std::vector<std::uint8_t> excluded = ReadRegisterList();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  const std::size_t body = position_;
  LentList lent(*this);
  std::vector<std::uint16_t>& list = lent.list;
  for (;;) {
    // The children are listed before the body runs, so links it changes do not disturb the pass
    // under way. A restart reads the parent register again and lists afresh.
    ListChildren(nodes_, RegisterNode(parentReg), list);
    if (order != 'R') std::reverse(list.begin(), list.end());
    std::uint8_t result = 250;
    for (std::uint16_t n : list) {
      // The excluded registers are read anew for each child, since the body may have changed them.
      if (std::any_of(excluded.begin(), excluded.end(), [&](std::uint8_t x) { return Register(x) == n; }))
        continue;
      Register(loopReg) = n;
      result = RunNested(body);
      if (result != 250 || Stopped()) break;
    }
    if (result == 253 && !Stopped()) continue;
    return MapLoopResult(result, first, second);
  }
}

std::uint16_t RuleMachine::OpEachSibling() {
  const std::uint8_t nodeReg = RegisterByte();
  const std::uint8_t loopReg = RegisterByte();
  const char side = static_cast<char>(Byte());
  const std::vector<std::uint8_t> excluded = ReadRegisterList();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  const std::size_t body = position_;
  LentList lent(*this);
  std::vector<std::uint16_t>& list = lent.list;
  for (;;) {
    list.clear();
    const std::uint16_t n = RegisterNode(nodeReg);
    if (n != kNoNode) {
      if (side == 'R') {
        for (std::uint16_t s = nodes_[n].nextSibling; IsNode(s) && list.size() < nodes_.NodeCapacity();
             s = nodes_[s].nextSibling)
          list.push_back(s);
      } else {
        ListChildren(nodes_, nodes_[n].parent, list);
        const auto it = std::find(list.begin(), list.end(), n);
        if (it == list.end()) {
          list.clear();
        } else {
          // Keeps what stands before n and turns it round, so that the nearest comes first: a, b,
          // c, d with n = c becomes b, a.
          list.erase(it, list.end());
          std::reverse(list.begin(), list.end());
        }
      }
    }
    std::uint8_t result = 250;
    for (std::uint16_t s : list) {
      if (std::any_of(excluded.begin(), excluded.end(), [&](std::uint8_t x) { return Register(x) == s; }))
        continue;
      Register(loopReg) = s;
      result = RunNested(body);
      if (result != 250 || Stopped()) break;
    }
    if (result == 253 && !Stopped()) continue;
    return MapLoopResult(result, first, second);
  }
}

std::vector<std::uint16_t> RuleMachine::TakeNodeList() {
  if (spareLists_.empty()) return {};
  // The list given back last is taken first, and clear() keeps its capacity, so nested and
  // repeated loops can reuse memory instead of allocating again.
  std::vector<std::uint16_t> list = std::move(spareLists_.back());
  spareLists_.pop_back();
  list.clear();
  return list;
}

void RuleMachine::GiveNodeList(std::vector<std::uint16_t>&& list) { spareLists_.push_back(std::move(list)); }

// Runs the body at levels minDepth to maxDepth and passes the first result other than 250 up
// through the recursion to OpWalk. Links are read as the walk goes, after the body has run, so
// changes the body makes to the tree affect what is visited next.
std::uint8_t RuleMachine::Walk(std::uint16_t n, int depth, int minDepth, int maxDepth, bool postOrder,
                               std::uint8_t loopReg, std::size_t body, int& visits) {
  // Siblings are walked in a loop and children by recursion, so the depth of the C++ stack
  // follows the depth of the tree, which the depth limit bounds.
  for (std::uint16_t at = n; IsNode(at); at = nodes_[at].nextSibling) {
    // visits is shared by the whole recursion, so the limit covers the walk and not one level.
    // With a capacity of 1000 nodes, visit 4001 ends it as fatal.
    if (++visits > static_cast<int>(nodes_.NodeCapacity()) * 4) {
      Fatal("Tree walk does not end.\n");
      return 255;
    }
    // Nodes above minDepth are passed over but still descended into.
    if (!postOrder && depth >= minDepth) {
      Register(loopReg) = at;
      const std::uint8_t r = RunNested(body);
      if (r != 250 || Stopped()) return r;
    }
    if (IsNode(nodes_[at].firstChild) && depth < maxDepth) {
      const std::uint8_t r =
          Walk(nodes_[at].firstChild, depth + 1, minDepth, maxDepth, postOrder, loopReg, body, visits);
      if (r != 250 || Stopped()) return r;
    }
    if (postOrder && depth >= minDepth) {
      // Set this late because the recursion has used the same register for the children.
      Register(loopReg) = at;
      const std::uint8_t r = RunNested(body);
      if (r != 250 || Stopped()) return r;
    }
  }
  return 250;
}

std::uint16_t RuleMachine::OpWalk() {
  const std::uint8_t loopReg = RegisterByte();
  int minDepth = Byte();
  int maxDepth = Byte();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  // The order of the two bytes chooses the kind of walk: 1 and 3 visit parents before children on
  // levels 1 to 3, while 3 and 1 visit the same levels children first. Equal bytes give parents
  // first.
  const bool postOrder = minDepth > maxDepth;
  if (postOrder) std::swap(minDepth, maxDepth);
  const std::size_t body = position_;
  for (;;) {
    int visits = 0;
    const std::uint8_t r =
        Walk(CurrentEnvironment().ownNode, 0, minDepth, maxDepth, postOrder, loopReg, body, visits);
    if (r == 253 && !Stopped()) continue;
    return MapLoopResult(r, first, second);
  }
}

}  // namespace classic
