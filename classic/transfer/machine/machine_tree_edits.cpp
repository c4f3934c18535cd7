// Instructions that restructure the tree as a whole: deleting and swapping children, copying
// properties between nodes, raising shared properties, expanding sets into children, keeping
// chosen properties, and reordering or sorting children.
#include <algorithm>
#include <cstdlib>

#include "classic/transfer/machine/rule_machine.h"

namespace classic {

namespace {

constexpr char kBadNode[] = "*E>Node shitei Parameta Error.\n";
// 集合 UID == NIL
constexpr char kEmptySet[] = "\xbd\xb8\xb9\xe7 UID == NIL\n";
// 指定ノード->under ≠ NULL
constexpr char kHasChildren[] = "\xbb\xd8\xc4\xea\xa5\xce\xa1\xbc\xa5\xc9->under \xa1\xe2 NULL\n";

std::vector<std::uint16_t> ChildList(const TreeNodes& nodes, std::uint16_t parent) {
  std::vector<std::uint16_t> out;
  for (std::uint16_t c = nodes[parent].firstChild; c != kNoNode && c < nodes.NodeCapacity();
       c = nodes[c].nextSibling) {
    // A chain cannot hold more children than there are nodes, so a chain that loops back on itself
    // still ends here.
    if (out.size() >= nodes.NodeCapacity()) break;
    out.push_back(c);
  }
  return out;
}

// Rewrites the sibling links to follow order and leaves the parent fields alone. The list must
// therefore hold this parent's children, each once; a child left out drops off the chain. With
// order {5, 2, 9} firstChild becomes 5, the links run 5 to 2 to 9, and 9 gets kNoNode.
void Relink(TreeNodes& nodes, std::uint16_t parent, const std::vector<std::uint16_t>& order) {
  nodes[parent].firstChild = order.empty() ? kNoNode : order[0];
  for (std::size_t i = 0; i < order.size(); ++i)
    nodes[order[i]].nextSibling = i + 1 < order.size() ? order[i + 1] : kNoNode;
}

}  // namespace

std::uint16_t RuleMachine::OpDeleteChildren() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  if (!Stopped() && NeedNode(n)) {
    nodes_.DeleteSiblingChain(nodes_[n].firstChild, n);
    nodes_[n].firstChild = kNoNode;
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpSwap() {
  const std::uint16_t a = RegisterNode(RegisterByte());
  const std::uint16_t b = RegisterNode(RegisterByte());
  if (Stopped() || !NeedNode(a) || !NeedNode(b) || a == b) return Continuation();
  // A node swapped with its own descendant would become its own child.
  if (IsAncestorOrSelf(a, b) || IsAncestorOrSelf(b, a)) {
    diagnostics_.RuleError(100);
    return Continuation();
  }
  nodes_.SwapNodeContents(a, b);
  return Continuation();
}

// Fills gaps in a from b. Each attribute goes through the shared buffer, which first holds a's
// value for the test and then b's for the store. A value counts as a gap when it is empty or Nil
// alone, so {Nil} is replaced while {Nil, 7} stays.
std::uint16_t RuleMachine::OpFillProperties() {
  const std::uint16_t a = ResolveNodeOperand(kBadNode);
  const std::uint16_t b = ResolveNodeOperand(kBadNode);
  if (!Stopped() && NeedNode(a) && NeedNode(b)) {
    for (std::uint16_t x : properties_.DeclaredAttributes()) {
      properties_.LoadNodeAttribute(a, x);
      if (Buffer().count == 0 || (Buffer().count == 1 && Buffer().elements[0] == Nil())) {
        properties_.LoadNodeAttribute(b, x);
        properties_.SetNodeProperty(a, x);
      }
    }
  }
  return Continuation();
}

// Here b wins, the reverse of OpFillProperties: a keeps its own value just where b's is empty or
// begins with Nil. The count is tested first because elements[0] means nothing in an empty buffer.
std::uint16_t RuleMachine::OpOverwriteProperties() {
  const std::uint16_t a = ResolveNodeOperand(kBadNode);
  const std::uint16_t b = ResolveNodeOperand(kBadNode);
  if (!Stopped() && NeedNode(a) && NeedNode(b)) {
    for (std::uint16_t x : properties_.DeclaredAttributes()) {
      properties_.LoadNodeAttribute(b, x);
      if (Buffer().count != 0 && Buffer().elements[0] != Nil()) properties_.SetNodeProperty(a, x);
    }
  }
  return Continuation();
}

// Unlike the two operations above, b's value is stored untested, so an empty or Nil value in b
// also replaces what a had.
std::uint16_t RuleMachine::OpCopyAllProperties() {
  const std::uint16_t a = ResolveNodeOperand(kBadNode);
  const std::uint16_t b = ResolveNodeOperand(kBadNode);
  if (!Stopped() && NeedNode(a) && NeedNode(b)) {
    for (std::uint16_t x : properties_.DeclaredAttributes()) {
      properties_.LoadNodeAttribute(b, x);
      properties_.SetNodeProperty(a, x);
    }
  }
  return Continuation();
}

// Lifts a property to n when its value agrees in all children; the children keep their own. A lone
// child has nothing to disagree with, so its non-empty values all go up.
std::uint16_t RuleMachine::OpRaise() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  if (Stopped() || !NeedNode(n)) return Continuation();
  const std::vector<std::uint16_t> children = ChildList(nodes_, n);
  if (children.empty()) return Continuation();
  for (std::uint16_t x : properties_.CurrentAttributes()) {
    properties_.LoadNodeAttribute(children[0], x);
    const PropertyValue first = Buffer();
    bool shared = first.count != 0;
    for (std::size_t i = 1; i < children.size() && shared; ++i) {
      properties_.LoadNodeAttribute(children[i], x);
      const PropertyValue& other = Buffer();
      // Position does not matter: {3, 7} and {7, 3} agree, while {3} and {3, 7} already fail on
      // the count.
      if (other.count == 0 || other.count != first.count) {
        shared = false;
        break;
      }
      for (std::size_t e = 0; e < first.count && shared; ++e)
        shared = std::find(other.elements.begin(), other.elements.begin() + other.count, first.elements[e]) !=
                 other.elements.begin() + other.count;
    }
    if (!shared) continue;
    // By now the buffer may hold a later child's value, so the first child's is put back for the
    // store.
    Buffer() = first;
    properties_.SetNodeProperty(n, x);
  }
  return Continuation();
}

// Turns each element of the set in property s of the childless node n into a child. The child
// takes over n's declared properties, then gets the element in e and an empty s. At the end x on n
// is set to m.
std::uint16_t RuleMachine::OpExpand() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  const std::uint16_t s = Symbol();
  const std::uint16_t e = Symbol();
  const std::uint16_t x = Symbol();
  const std::uint16_t m = Symbol();
  if (Stopped() || !NeedNode(n)) return Continuation();
  if (properties_.LoadNodeProperty(n, s, 'N') == kNoAttribute || Buffer().count == 0) {
    Fatal(kEmptySet);
    return Continuation();
  }
  if (nodes_[n].firstChild != kNoNode) {
    Fatal(kHasChildren);
    return Continuation();
  }
  const PropertyValue set = Buffer();
  const std::vector<std::uint16_t> attributes = properties_.DeclaredAttributes();
  std::uint16_t previous = kNoNode;
  for (std::size_t i = 0; i < set.count && !Stopped(); ++i) {
    const std::uint16_t c = nodes_.NewTreeNode();
    if (c == kNoNode) break;
    nodes_[c].parent = n;
    // Each child is put in front of the one before, so the chain runs backwards: set {10, 20, 30}
    // gives the children 30, 20, 10.
    nodes_[c].nextSibling = previous;
    for (std::uint16_t attribute : attributes) {
      properties_.LoadNodeAttribute(n, attribute);
      properties_.SetNodeProperty(c, attribute);
    }
    // These two stores must come after the copy loop, or n's own values of e and s would overwrite
    // them.
    Buffer().count = 1;
    Buffer().elements[0] = set.elements[i];
    properties_.StoreNodeProperty(c, e);
    Buffer().count = 0;
    properties_.StoreNodeProperty(c, s);
    previous = c;
  }
  nodes_[n].firstChild = previous;
  Buffer().count = 1;
  Buffer().elements[0] = m;
  properties_.StoreNodeProperty(n, x);
  return Continuation();
}

// Differs from OpExpand in three ways: e and s are read in the other order, the children receive e
// alone, and register r ends up on the child whose position, counted from 1, is named in property
// h of n.
std::uint16_t RuleMachine::OpExpandHead() {
  const std::uint8_t r = RegisterByte();
  const std::uint16_t n = RegisterNode(r);
  const std::uint16_t e = Symbol();
  const std::uint16_t s = Symbol();
  const std::uint16_t h = Symbol();
  const std::uint16_t x = Symbol();
  const std::uint16_t m = Symbol();
  if (Stopped() || !NeedNode(n)) return Continuation();
  if (properties_.LoadNodeProperty(n, s, 'N') == kNoAttribute || Buffer().count == 0) {
    Fatal(kEmptySet);
    return Continuation();
  }
  if (nodes_[n].firstChild != kNoNode) {
    Fatal(kHasChildren);
    return Continuation();
  }
  const PropertyValue set = Buffer();
  std::uint16_t previous = kNoNode;
  // Running from the last element to the first makes up for the prepending: {10, 20, 30} gives the
  // children 10, 20, 30.
  for (std::size_t i = set.count; i-- > 0 && !Stopped();) {
    const std::uint16_t c = nodes_.NewTreeNode();
    if (c == kNoNode) break;
    nodes_[c].parent = n;
    nodes_[c].nextSibling = previous;
    Buffer().count = 1;
    Buffer().elements[0] = set.elements[i];
    properties_.StoreNodeProperty(c, e);
    previous = c;
  }
  nodes_[n].firstChild = previous;
  Buffer().count = 1;
  Buffer().elements[0] = m;
  properties_.StoreNodeProperty(n, x);
  if (Stopped()) return Continuation();
  if (properties_.LoadNodeProperty(n, h, 'N') == kNoAttribute || Buffer().count == 0) {
    Fatal("Head position == nil\n");
    return Continuation();
  }
  // The symbol's name is read as a decimal number. For a name that does not start with one atol
  // gives 0, which the test below refuses.
  const long head = std::atol(Name(Buffer().elements[0]).c_str());
  if (head < 1) {
    Fatal("Head position < 1.\n");
    return Continuation();
  }
  std::uint16_t at = nodes_[n].firstChild;
  // With head 3 this takes two steps from the first child. If the set made just two children, the
  // walk ends on no node and the position is refused.
  for (long i = 1; i < head && IsNode(at); ++i) at = nodes_[at].nextSibling;
  if (!IsNode(at)) {
    // Head position 指定ノードなし
    Fatal("Head position \xbb\xd8\xc4\xea\xa5\xce\xa1\xbc\xa5\xc9\xa4\xca\xa4\xb7\n");
    return Continuation();
  }
  Register(r) = at;
  return Continuation();
}

std::uint16_t RuleMachine::OpKeepProperties() {
  const std::uint16_t n = ResolveNodeOperand("*E>Node shitei Parameta Error at clear node prop.\n");
  std::vector<std::uint16_t> keep;
  bool undeclared = false;
  for (std::uint16_t s = Word(); s != 0xFFFF && !Stopped(); s = Word()) {
    if (undeclared) continue;
    if (!properties_.IsDeclared(s)) {
      Fatal("Clear prop undef property. :" + Name(s) + "\n");
      undeclared = true;
      continue;
    }
    // A name can stand for two attributes, the current one and an escaped one, and both are kept.
    for (std::uint16_t a : {properties_.CurrentAttribute(s), properties_.EscapedAttribute(s)})
      if (a != kNoAttribute && keep.size() < kNodeSlots - 1) keep.push_back(a);
  }
  const std::uint16_t next = Continuation();
  if (Stopped() || !NeedNode(n)) return next;
  // The index stays put after a removal, so the slot that then stands at i is tested as well, and
  // the bound is read anew each round.
  for (std::size_t i = 0; i < nodes_.UsedSlots(n);) {
    if (std::find(keep.begin(), keep.end(), nodes_[n].slots[i].attribute) == keep.end()) {
      nodes_.RemoveSlot(n, i);
    } else {
      ++i;
    }
  }
  return next;
}

// Moves the children whose first key value is in the list to the front, in list order; the others
// follow in their old order. With values {B, A} and children 1:A, 2:B, 3:A, 4:C the result is 2,
// 1, 3, 4.
std::uint16_t RuleMachine::OpReorder() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  const NodePlace d = ReadNodeOperand(kBadNode);
  const std::uint16_t key = Symbol();
  std::vector<std::uint16_t> values;
  for (std::uint16_t s = Symbol(); s != 0xFFFF && !Stopped(); s = Symbol()) values.push_back(s);
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  SetNodeAt(d, n);
  if (!NeedNode(n)) return next;
  const std::vector<std::uint16_t> children = ChildList(nodes_, n);
  std::vector<std::uint16_t> firstValues;
  for (std::uint16_t c : children) {
    const bool has = properties_.LoadNodeProperty(c, key, 'N') != kNoAttribute && Buffer().count > 0;
    firstValues.push_back(has ? Buffer().elements[0] : kNoSymbol);
  }
  std::vector<bool> placed(children.size(), false);
  std::vector<std::uint16_t> order;
  constexpr std::size_t kMostPlaced = 100;
  for (std::uint16_t v : values) {
    // The placed flags keep a value listed twice from entering a child twice, which would bend the
    // chain into a loop. Once 100 children are matched, the rest fall to the loop below, so none
    // is lost.
    for (std::size_t i = 0; i < children.size() && order.size() < kMostPlaced; ++i) {
      if (!placed[i] && firstValues[i] != kNoSymbol && firstValues[i] == v) {
        placed[i] = true;
        order.push_back(children[i]);
      }
    }
  }
  for (std::size_t i = 0; i < children.size(); ++i)
    if (!placed[i]) order.push_back(children[i]);
  Relink(nodes_, n, order);
  return next;
}

std::uint16_t RuleMachine::OpSort() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  const NodePlace d = ReadNodeOperand(kBadNode);
  const std::uint16_t key = Symbol();
  const char order = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  SetNodeAt(d, n);
  if (!NeedNode(n)) return next;
  // The lists are lent by the machine: a sort runs for most phrases of every sentence.
  LentList lentChildren(*this), lentKeys(*this), lentPlaced(*this), lentSorted(*this);
  // Children, keys and sorted are filled with push_back and not cleared here, so the code relies
  // on the lent lists arriving empty.
  std::vector<std::uint16_t>& children = lentChildren.list;
  std::vector<std::uint16_t>& keys = lentKeys.list;
  std::vector<std::uint16_t>& placed = lentPlaced.list;
  std::vector<std::uint16_t>& sorted = lentSorted.list;
  for (std::uint16_t c = nodes_[n].firstChild; c != kNoNode && c < nodes_.NodeCapacity();
       c = nodes_[c].nextSibling) {
    if (children.size() >= nodes_.NodeCapacity()) break;
    children.push_back(c);
  }
  for (std::uint16_t c : children) {
    if (properties_.LoadNodeProperty(c, key, 'N') == kNoAttribute || Buffer().count == 0) {
      keys.push_back(65534);
    } else {
      keys.push_back(static_cast<std::uint16_t>(std::atol(Name(Buffer().elements[0]).c_str())));
    }
  }
  // Any letter but "D" sorts ascending.
  placed.assign(children.size(), 0);
  // Each round picks one unplaced child; pick equal to the size means none has been found yet.
  // Ties go to the later child because the comparisons include equality: ascending keys {2, 1, 2}
  // give the second child, then the third, then the first. A stable sort in its place would change
  // that order.
  for (std::size_t round = 0; round < children.size(); ++round) {
    std::size_t pick = children.size();
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (placed[i]) continue;
      if (pick == children.size() || (order == 'D' ? keys[i] >= keys[pick] : keys[i] <= keys[pick])) pick = i;
    }
    placed[pick] = 1;
    sorted.push_back(children[pick]);
  }
  Relink(nodes_, n, sorted);
  return next;
}

}  // namespace classic
