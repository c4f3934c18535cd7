// Editing single nodes (insert, detach, delete, copy) and runs of siblings through the structs
// of the rule's environment (define, fill, cut, copy, attach, delete).
#include <algorithm>

#include "classic/transfer/machine/rule_machine.h"

namespace classic {

namespace {

// Marks in the from and to bytes of OpStructDefine, above the register numbers. kRunWhole acts as
// the start when given for from and as the end when given for to.
constexpr std::uint8_t kRunStart = 253;
constexpr std::uint8_t kRunEnd = 254;
constexpr std::uint8_t kRunWhole = 255;

}  // namespace

// The register's node, or a new one when the letter is "N".
static std::uint16_t NodeOrNew(TreeNodes& nodes, std::uint16_t& reg, char letter) {
  if (letter == 'N') reg = nodes.NewTreeNode();
  return reg;
}

std::uint16_t RuleMachine::OpInsertAfter() {
  const std::uint8_t ry = RegisterByte();
  const std::uint8_t rx = RegisterByte();
  const char letter = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  // y is read before the register of x may be refilled, so with 'N' one register can serve for
  // both: the new node is placed after the old one.
  const std::uint16_t y = RegisterNode(ry);
  const std::uint16_t x = NodeOrNew(nodes_, Register(rx), letter);
  if (!NeedNode(y) || !NeedNode(x)) return next;
  // x beside one of its own descendants would make the tree a cycle.
  if (IsAncestorOrSelf(x, y)) {
    diagnostics_.RuleError(100);
    return next;
  }
  // x has to take over y's successor before y is pointed at x, or x would follow itself. The
  // former neighbours of x are not relinked here, so a node that stands elsewhere must be detached
  // first.
  nodes_[x].nextSibling = nodes_[y].nextSibling;
  nodes_[x].parent = nodes_[y].parent;
  nodes_[y].nextSibling = x;
  return next;
}

std::uint16_t RuleMachine::OpInsertFirst() {
  const std::uint8_t rp = RegisterByte();
  const std::uint8_t rx = RegisterByte();
  const char letter = static_cast<char>(Byte());
  const char letter2 = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  const std::uint16_t p = RegisterNode(rp);
  const std::uint16_t x = NodeOrNew(nodes_, Register(rx), letter);
  if (!NeedNode(p) || !NeedNode(x)) return next;
  if (IsAncestorOrSelf(x, p)) {
    diagnostics_.RuleError(100);
    return next;
  }
  if (letter2 == 'D') {
    nodes_.DeleteSiblingChain(nodes_[p].firstChild, p);
    nodes_[p].firstChild = kNoNode;
  }
  nodes_[x].nextSibling = nodes_[p].firstChild;
  nodes_[x].parent = p;
  nodes_[p].firstChild = x;
  return next;
}

std::uint16_t RuleMachine::OpDetach() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  const std::uint16_t next = Continuation();
  if (Stopped() || !NeedNode(n)) return next;
  // The structs are adjusted while n is still linked in. ReplaceChild then puts the right
  // neighbour in its place, and the sibling link of n is cleared after that because it supplies
  // the neighbour.
  UpdateStructsForLeaving(n);
  nodes_.ReplaceChild(n, nodes_[n].parent, nodes_[n].nextSibling);
  nodes_[n].nextSibling = kNoNode;
  return next;
}

std::uint16_t RuleMachine::OpDelete() {
  const std::uint16_t n = RegisterNode(RegisterByte());
  const std::uint16_t next = Continuation();
  if (Stopped() || !NeedNode(n)) return next;
  UpdateStructsForLeaving(n);
  nodes_.DeleteSubtree(n);
  return next;
}

std::uint16_t RuleMachine::OpCopyProperties() {
  const std::uint8_t ry = RegisterByte();
  const std::uint8_t rx = RegisterByte();
  const char letter = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  const std::uint16_t y = RegisterNode(ry);
  if (!NeedNode(y)) return next;
  if (letter == 'N') Register(rx) = nodes_.AllocTreeNode();
  const std::uint16_t x = RegisterNode(rx);
  // Copying a node onto itself must end here: the loop below would free the cells it is about to
  // copy.
  if (!NeedNode(x) || x == y) return next;
  // The cells of what x held before are given back, so that copying over a node loses none.
  for (std::size_t i = 0, used = nodes_.UsedSlots(x); i < used; ++i) {
    nodes_.FreeValueCell(nodes_[x].slots[i].storage, nodes_[x].slots[i].value);
    nodes_[x].slots[i].storage = kDirectValue;
  }
  // Properties are copied but links are not: x ends up without parent, sibling or children.
  nodes_[x].parent = nodes_[x].nextSibling = nodes_[x].firstChild = kNoNode;
  nodes_.CopyPropertySlots(x, y);
  return next;
}

std::uint16_t RuleMachine::OpCopyTree() {
  const std::uint8_t ry = RegisterByte();
  const std::uint8_t rx = RegisterByte();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  const std::uint16_t y = RegisterNode(ry);
  if (NeedNode(y)) Register(rx) = nodes_.CopySubtree(y);
  return next;
}

// The nodes of a struct's run, first to last.
static std::vector<std::uint16_t> RunNodes(const TreeNodes& nodes, const RuleMachine::Struct& s) {
  // A struct without a first node yields an empty run. The list is a snapshot, so callers can
  // change parents and sibling links while going through it.
  std::vector<std::uint16_t> out;
  for (std::uint16_t n = s.first;
       n != kNoNode && n < nodes.NodeCapacity() && out.size() < nodes.NodeCapacity();
       n = nodes[n].nextSibling) {
    out.push_back(n);
    if (n == s.last) break;
  }
  return out;
}

std::uint16_t RuleMachine::OpStructSet() {
  const std::uint8_t number = StructByte();
  const std::uint16_t property = Symbol();
  FetchOperand();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  for (std::uint16_t n : RunNodes(nodes_, CurrentEnvironment().structs[number])) {
    properties_.StoreNodeProperty(n, property);
    if (Stopped()) break;
  }
  return next;
}

std::uint16_t RuleMachine::OpStructDefine() {
  const std::uint8_t number = StructByte();
  const std::uint8_t rp = RegisterByte();
  const std::uint8_t from = Byte();
  const std::uint8_t to = Byte();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  if ((from >= kRegisters && from < kRunStart) || (to >= kRegisters && to < kRunStart)) {
    diagnostics_.RuleError(kBadIndexOperand);
    return next;
  }
  const std::uint16_t p = RegisterNode(rp);
  if (!NeedNode(p)) return next;
  ActivateStruct(number);
  Struct& s = CurrentEnvironment().structs[number];
  s = Struct{p, kNoNode, kNoNode, kNoNode, kNoNode};
  const std::uint16_t c = nodes_[p].firstChild;
  if (!IsNode(c)) {
    if (from < kRunStart || to < kRunStart) diagnostics_.RuleError(16);
    return next;
  }
  if (from < kRunStart) {
    // The from register names the node before the run, not its first node, and to names the one
    // after. With children a, b, c, d, from on a and to on d define the run b, c.
    const std::uint16_t left = RegisterNode(from);
    if (left == kNoNode || nodes_[left].parent != p) {
      diagnostics_.RuleError(16);
      return next;
    }
    s.left = left;
    s.first = nodes_[left].nextSibling;
  } else if (from == kRunEnd) {
    s.left = LastChild(p);
    return next;
  } else {
    s.first = c;
  }
  if (to < kRunStart) {
    s.right = RegisterNode(to);
  } else if (to == kRunStart) {
    // With from at the start too, this is an empty run in front of the first child: right alone
    // marks the place, and an insertion becomes the first child.
    s.right = s.first;
    s.left = s.first = s.last = kNoNode;
    return next;
  } else {
    s.right = kNoNode;
  }
  // Neighbouring bounds enclose nothing, as with left a and right b. The run is empty but left and
  // right stay, so the place can still be used for insertion. The test also holds when both are
  // kNoNode, with left on the last child.
  if (s.first == s.right || (s.left != kNoNode && s.left == s.right)) {
    s.first = s.last = kNoNode;
    return next;
  }
  // Looks for the node whose successor is right; with right kNoNode that is the last child. A
  // right bound that stands before the run is not met, and the definition ends in error 16.
  std::size_t steps = 0;
  for (std::uint16_t n = s.first; IsNode(n) && steps <= nodes_.NodeCapacity();
       n = nodes_[n].nextSibling, ++steps) {
    if (nodes_[n].nextSibling == s.right) {
      s.last = n;
      return next;
    }
  }
  diagnostics_.RuleError(16);
  return next;
}

std::uint16_t RuleMachine::OpStructInsert() {
  const std::uint8_t number = StructByte();
  const std::uint8_t rx = RegisterByte();
  const char letter = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  const std::uint16_t x = NodeOrNew(nodes_, Register(rx), letter);
  if (!NeedNode(x)) return next;
  Struct& s = CurrentEnvironment().structs[number];
  // x goes between the run and its right bound and then becomes the bound, so it is not part of
  // the run. With the run b, c before d, inserting x and then y gives b, c, y, x, d.
  nodes_[x].nextSibling = s.right;
  nodes_[x].parent = s.parent;
  // The link to x comes from whatever stands before it: the last node of the run, for an empty run
  // its left neighbour, and failing that the parent.
  if (IsNode(s.last)) {
    nodes_[s.last].nextSibling = x;
  } else if (IsNode(s.left)) {
    nodes_[s.left].nextSibling = x;
  } else if (IsNode(s.parent)) {
    nodes_[s.parent].firstChild = x;
  }
  s.right = x;
  return next;
}

namespace {

// True for a run with no place in a tree, as OpStructCut leaves it; the attach instructions accept
// no other.
bool FreeStanding(const RuleMachine::Struct& s) {
  return s.parent == kNoNode && s.left == kNoNode && s.right == kNoNode;
}

}  // namespace

std::uint16_t RuleMachine::OpAttachAfter() {
  const std::uint16_t x = RegisterNode(RegisterByte());
  const std::uint8_t number = StructByte();
  const std::uint16_t next = Continuation();
  if (Stopped() || !NeedNode(x)) return next;
  Struct& s = CurrentEnvironment().structs[number];
  const std::vector<std::uint16_t> run = RunNodes(nodes_, s);
  // A run attached after one of its own nodes would make a cycle.
  if (!FreeStanding(s) ||
      std::any_of(run.begin(), run.end(), [&](std::uint16_t r) { return IsAncestorOrSelf(r, x); })) {
    diagnostics_.RuleError(17);
    return next;
  }
  // The place is recorded even for an empty run, which leaves the chain as it is. s.right must be
  // read before x is pointed at the run: x, d with the run b, c becomes x, b, c, d.
  s.parent = nodes_[x].parent;
  for (std::uint16_t n : run) nodes_[n].parent = s.parent;
  s.right = nodes_[x].nextSibling;
  s.left = x;
  if (IsNode(s.first) && IsNode(s.last)) {
    nodes_[x].nextSibling = s.first;
    nodes_[s.last].nextSibling = s.right;
  }
  return next;
}

std::uint16_t RuleMachine::OpAttachStruct() {
  const std::uint8_t tn = StructByte();
  const std::uint8_t sn = StructByte();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  Struct& t = CurrentEnvironment().structs[tn];
  Struct& s = CurrentEnvironment().structs[sn];
  if (!FreeStanding(s) || tn == sn) {
    diagnostics_.RuleError(17);
    return next;
  }
  s.parent = t.parent;
  for (std::uint16_t n : RunNodes(nodes_, s)) nodes_[n].parent = s.parent;
  // s takes over the right bound of t before t.right moves to the first node of s. With t = a, b
  // before d and s = x, y the chain becomes a, b, x, y, d, with t.right = x, s.left = b and
  // s.right = d.
  s.right = t.right;
  s.left = IsNode(t.last) ? t.last : t.left;
  if (IsNode(s.first)) t.right = s.first;
  if (IsNode(t.last)) {
    nodes_[t.last].nextSibling = t.right;
  } else if (IsNode(t.left)) {
    nodes_[t.left].nextSibling = t.right;
  } else if (IsNode(t.parent)) {
    nodes_[t.parent].firstChild = t.right;
  }
  if (IsNode(s.last)) nodes_[s.last].nextSibling = s.right;
  return next;
}

std::uint16_t RuleMachine::OpAttachUnder() {
  const std::uint16_t p = RegisterNode(RegisterByte());
  const std::uint8_t number = StructByte();
  const char letter = static_cast<char>(Byte());
  const std::uint16_t next = Continuation();
  if (Stopped() || !NeedNode(p)) return next;
  Struct& s = CurrentEnvironment().structs[number];
  if (!FreeStanding(s)) {
    diagnostics_.RuleError(17);
    return next;
  }
  const std::vector<std::uint16_t> run = RunNodes(nodes_, s);
  if (std::any_of(run.begin(), run.end(), [&](std::uint16_t r) { return IsAncestorOrSelf(r, p); })) {
    // A run put under one of its own nodes would make a cycle.
    diagnostics_.RuleError(17);
    return next;
  }
  // The run goes in front of the old children, or replaces them with 'D'. The cycle test has
  // already passed, so nothing is deleted for a refused attachment.
  if (letter == 'D') {
    nodes_.DeleteSiblingChain(nodes_[p].firstChild, p);
    nodes_[p].firstChild = kNoNode;
  } else {
    s.right = nodes_[p].firstChild;
    if (IsNode(s.last)) nodes_[s.last].nextSibling = s.right;
  }
  s.parent = p;
  for (std::uint16_t n : RunNodes(nodes_, s)) nodes_[n].parent = p;
  if (IsNode(s.first)) nodes_[p].firstChild = s.first;
  return next;
}

std::uint16_t RuleMachine::OpStructDelete() {
  const std::uint8_t number = StructByte();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  auto& active = CurrentEnvironment().activeStructs;
  const auto it = std::find(active.begin(), active.end(), number);
  if (it == active.end()) {
    diagnostics_.RuleError(18);
    return next;
  }
  // The slot leaves the list before its nodes go: deleting its first node would otherwise end it
  // first, and the removal would find nothing to remove.
  active.erase(it);
  const Struct s = CurrentEnvironment().structs[number];
  if (!IsNode(s.first)) return next;
  if (IsNode(s.left)) {
    nodes_[s.left].nextSibling = s.right;
  } else if (IsNode(s.parent)) {
    nodes_[s.parent].firstChild = s.right;
  }
  // Ends the run at its last node; DeleteSiblingChain would otherwise go on to the siblings at its
  // right.
  if (IsNode(s.last)) nodes_[s.last].nextSibling = kNoNode;
  nodes_.DeleteSiblingChain(s.first, s.parent);
  return next;
}

std::uint16_t RuleMachine::OpStructCut() {
  const std::uint8_t number = StructByte();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  Environment& env = CurrentEnvironment();
  Struct& s = env.structs[number];
  // Other active structs may border on the run and would keep a bound that is no longer beside
  // them. With a, b, c, d, where t is a and s is b, c, t.right moves from b to d.
  for (std::uint8_t other : env.activeStructs) {
    if (other == number) continue;
    Struct& t = env.structs[other];
    if (t.last != kNoNode && t.last == s.left) t.right = s.right;
    if (t.first != kNoNode && t.first == s.right) t.left = s.left;
  }
  if (IsNode(s.left)) {
    nodes_[s.left].nextSibling = s.right;
  } else if (IsNode(s.parent)) {
    nodes_[s.parent].firstChild = s.right;
  }
  const std::vector<std::uint16_t> run = RunNodes(nodes_, s);
  // first and last are kept while the place is cleared, which makes the run free-standing and fit
  // for attaching again.
  s.parent = s.left = s.right = kNoNode;
  if (IsNode(s.last)) nodes_[s.last].nextSibling = kNoNode;
  for (std::uint16_t n : run) nodes_[n].parent = kNoNode;
  return next;
}

std::uint16_t RuleMachine::OpStructCopy() {
  const std::uint8_t sn = StructByte();
  const std::uint8_t dn = StructByte();
  const std::uint16_t next = Continuation();
  if (Stopped()) return next;
  // The source is listed before the target slot is written, so one slot may serve for both and
  // then names the copy.
  const std::vector<std::uint16_t> run = RunNodes(nodes_, CurrentEnvironment().structs[sn]);
  Struct copy;
  std::uint16_t previous = kNoNode;
  for (std::uint16_t n : run) {
    const std::uint16_t c = nodes_.CopySubtree(n);
    // A failed copy ends the run early; the nodes copied so far stay linked and become the run.
    if (c == kNoNode) break;
    if (previous == kNoNode) {
      copy.first = c;
    } else {
      nodes_[previous].nextSibling = c;
    }
    previous = c;
  }
  copy.last = previous;
  CurrentEnvironment().structs[dn] = copy;
  ActivateStruct(dn);
  return next;
}

}  // namespace classic
