// Lengths (the history of the nodes a register was saved with, as chains of labels) and structs
// (where a span of siblings stands), with the instructions that grow, shrink, copy, link and
// convert them.
#include <algorithm>

#include "classic/transfer/machine/rule_machine.h"

namespace classic {

// --- labels ---------------------------------------------------------------------------------

std::uint8_t RuleMachine::AllocLengthLabel() {
  // Free labels form a list through their next fields, with freeLabel_ as its head; an empty list
  // is error 24.
  if (freeLabel_ == kNoLabel) {
    diagnostics_.RuleError(24);
    return kNoLabel;
  }
  const std::uint8_t label = freeLabel_;
  freeLabel_ = labels_[label].next;
  // Cuts the label off the free list; otherwise a chain ending in it would run on into the free
  // labels.
  labels_[label].next = kNoLabel;
  return label;
}

// Puts the whole chain in front of the free list: releasing 5, 2 while 7 is the free head gives 5,
// 2, 7. The caller must then forget its head, since releasing a chain twice would tie the free
// list into a ring.
void RuleMachine::ReleaseLengthChain(std::uint8_t first) {
  if (first == kNoLabel) return;
  std::uint8_t last = first;
  for (std::size_t steps = 0; labels_[last].next != kNoLabel && steps < kLabels; ++steps)
    last = labels_[last].next;
  labels_[last].next = freeLabel_;
  freeLabel_ = first;
}

// The bound ends the walk on a ring, so a result above kLabels means the free list is damaged.
std::size_t RuleMachine::FreeLabels() const {
  std::size_t count = 0;
  for (std::uint8_t l = freeLabel_; l != kNoLabel && count <= kLabels; l = labels_[l].next) ++count;
  return count;
}

// Active means listed, not filled: a length whose labels were all restored stays active with an
// empty chain. Before the first environment (depth_ below 0), environment 0 is used.
bool RuleMachine::IsActiveLength(std::uint8_t slot) const {
  const auto& active = environments_[depth_ < 0 ? 0 : depth_].activeLengths;
  return std::find(active.begin(), active.end(), slot) != active.end();
}

// Each save adds one label, so this is the number of saves still held; 0 for a bad or inactive
// slot.
std::size_t RuleMachine::CountLengthNodes(std::uint8_t slot) const {
  if (slot >= kRegisters || !IsActiveLength(slot)) return 0;
  std::size_t count = 0;
  const auto& env = environments_[depth_ < 0 ? 0 : depth_];
  for (std::uint8_t l = env.lengthHeads[slot]; l != kNoLabel && count <= kLabels; l = labels_[l].next)
    ++count;
  return count;
}

void RuleMachine::ReleaseEnvironmentLengths(Environment& env) {
  for (std::uint8_t slot : env.activeLengths) {
    ReleaseLengthChain(env.lengthHeads[slot]);
    env.lengthHeads[slot] = kNoLabel;
  }
  env.activeLengths.clear();
}

// The list ends with 0xFF. After a bad number the reading goes on to that end, so that the
// position stands behind the list.
std::vector<std::uint8_t> RuleMachine::ReadRegisterList() {
  std::vector<std::uint8_t> regs;
  for (std::uint8_t r = Byte(); r != 0xFF; r = Byte()) {
    if (r >= kRegisters) {
      if (!Stopped()) diagnostics_.RuleError(kBadIndexOperand);
      continue;
    }
    regs.push_back(r);
  }
  return regs;
}

// Pushes each register's node on its own chain, newest first: saving node 10 and then 12 gives the
// chain 12, 10. On an error the registers earlier in the list keep their new labels.
void RuleMachine::SaveRegisters(const std::vector<std::uint8_t>& regs) {
  Environment& env = CurrentEnvironment();
  for (std::uint8_t r : regs) {
    const bool active = IsActiveLength(r);
    // The list of lengths holds 50: a 51st register is refused rather than written past it.
    if (!active && env.activeLengths.size() >= kActiveLengths) {
      diagnostics_.RuleError(kLengthListOver);
      return;
    }
    // Taken before the register is listed, so running out of labels leaves no new empty length
    // behind.
    const std::uint8_t label = AllocLengthLabel();
    if (label == kNoLabel) return;
    if (active) {
      labels_[label].next = env.lengthHeads[r];
    } else {
      env.activeLengths.push_back(r);
      labels_[label].next = kNoLabel;
    }
    labels_[label].node = env.registers[r];
    env.lengthHeads[r] = label;
  }
}

// Pops the newest node of each chain back into its register. A register with nothing saved makes
// the result false, but the others are still restored.
bool RuleMachine::RestoreRegisters(const std::vector<std::uint8_t>& regs) {
  Environment& env = CurrentEnvironment();
  bool all = true;
  for (std::uint8_t r : regs) {
    const std::uint8_t head = env.lengthHeads[r];
    if (!IsActiveLength(r) || head == kNoLabel) {
      all = false;
      continue;
    }
    env.registers[r] = labels_[head].node;
    // The next label must be read before the following line links this one into the free list.
    env.lengthHeads[r] = labels_[head].next;
    labels_[head].next = freeLabel_;
    freeLabel_ = head;
  }
  return all;
}

bool RuleMachine::JoinLengthProperty(std::string& text) {
  const std::uint8_t r = RegisterByte();
  const std::uint16_t property = Symbol();
  // A register without a length adds nothing and still counts as success.
  if (Stopped() || !IsActiveLength(r)) return !Stopped();
  std::vector<std::uint16_t> chain;
  for (std::uint8_t l = CurrentEnvironment().lengthHeads[r]; l != kNoLabel && chain.size() <= kLabels;
       l = labels_[l].next)
    chain.push_back(labels_[l].node);
  // The chain runs from newest to oldest, so it is walked backwards to join the names in the order
  // they were saved.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::uint16_t n = IsNode(*it) ? *it : kNoNode;
    if (properties_.LoadNodeProperty(n, property, 'N') == kNoAttribute) continue;
    if (Buffer().count == 0 || Buffer().elements[0] == Nil()) continue;
    const std::string name = Name(Buffer().elements[0]);
    // The joined text stays below 100 characters. A name that would reach 100 stops the machine,
    // and the names before it stay in text.
    if (text.size() + name.size() >= 100) {
      diagnostics_.stopFlag = kInternalLimit;
      return false;
    }
    text += name;
  }
  return true;
}

// --- structs --------------------------------------------------------------------------------

void RuleMachine::ActivateStruct(std::uint8_t number) {
  auto& active = CurrentEnvironment().activeStructs;
  // A number is listed at most once; the places that drop a struct rely on this, as they erase a
  // single entry.
  if (std::find(active.begin(), active.end(), number) == active.end()) active.push_back(number);
}

// Siblings are linked forwards only, so the search starts at the parent's first child. The first
// child itself, and a node without a parent, give kNoNode.
std::uint16_t RuleMachine::ChildBefore(std::uint16_t n) const {
  if (!IsNode(n)) return kNoNode;
  const std::uint16_t parent = nodes_[n].parent;
  if (!IsNode(parent)) return kNoNode;
  std::uint16_t before = kNoNode;
  std::size_t steps = 0;
  for (std::uint16_t c = nodes_[parent].firstChild; IsNode(c) && c != n && steps < nodes_.NodeCapacity();
       c = nodes_[c].nextSibling, ++steps)
    before = c;
  return before;
}

// A node counts as its own ancestor. The step bound ends the climb if the parent links form a
// ring.
bool RuleMachine::IsAncestorOrSelf(std::uint16_t a, std::uint16_t n) const {
  for (std::size_t steps = 0; IsNode(n) && steps <= nodes_.NodeCapacity(); n = nodes_[n].parent, ++steps)
    if (n == a) return true;
  return false;
}

std::uint16_t RuleMachine::LastChild(std::uint16_t parent) const {
  std::uint16_t last = kNoNode;
  std::size_t steps = 0;
  for (std::uint16_t c = nodes_[parent].firstChild; IsNode(c) && steps < nodes_.NodeCapacity();
       c = nodes_[c].nextSibling, ++steps)
    last = c;
  return last;
}

// Must run while the node is still linked, as the new borders come from its neighbours. With
// siblings A B C D and a struct on B whose right border is C, deleting C moves the border to D. A
// struct that starts at the node is dropped.
void RuleMachine::StructUpkeep(std::uint16_t deleted) {
  Environment& env = CurrentEnvironment();
  for (std::size_t i = 0; i < env.activeStructs.size();) {
    Struct& s = env.structs[env.activeStructs[i]];
    if (s.first == deleted) {
      env.activeStructs.erase(env.activeStructs.begin() + static_cast<std::ptrdiff_t>(i));
      // The erase moved the next entry to index i, so i must not advance.
      continue;
    }
    if (s.right == deleted) s.right = nodes_[deleted].nextSibling;
    if (s.left == deleted) s.left = ChildBefore(deleted);
    ++i;
  }
}

// Moves the borders like StructUpkeep, but keeps a struct that starts at n. It too needs n's old
// links.
void RuleMachine::UpdateStructsForLeaving(std::uint16_t n) {
  Environment& env = CurrentEnvironment();
  for (std::uint8_t number : env.activeStructs) {
    Struct& s = env.structs[number];
    if (s.right == n) s.right = nodes_[n].nextSibling;
    if (s.left == n) s.left = ChildBefore(n);
  }
}

// --- instructions ---------------------------------------------------------------------------

std::uint16_t RuleMachine::OpStructFromNode() {
  const std::uint8_t r = RegisterByte();
  const std::uint8_t number = StructByte();
  if (!Stopped()) {
    ActivateStruct(number);
    Struct& s = CurrentEnvironment().structs[number];
    const std::uint16_t n = RegisterNode(r);
    if (n == kNoNode) {
      s = Struct{};
    } else if (!IsNode(nodes_[n].parent)) {
      // A node without a parent gets no neighbours in the struct, whatever its own sibling link
      // says.
      s = Struct{kNoNode, kNoNode, n, kNoNode, n};
    } else {
      s = Struct{nodes_[n].parent, ChildBefore(n), n, nodes_[n].nextSibling, n};
    }
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpStructFromLength() {
  const std::uint8_t slot = RegisterByte();
  const std::uint8_t number = StructByte();
  const char order = static_cast<char>(Byte());
  if (!Stopped()) {
    ActivateStruct(number);
    Struct& s = CurrentEnvironment().structs[number];
    if (CountLengthNodes(slot) == 0) {
      s = Struct{};
    } else {
      const std::uint8_t head = CurrentEnvironment().lengthHeads[slot];
      std::uint8_t tail = head;
      for (std::size_t steps = 0; labels_[tail].next != kNoLabel && steps < kLabels; ++steps)
        tail = labels_[tail].next;
      // The head is the newest save. After saving 4, 5 and 6, f is 6 and l is 4: order 'L' makes
      // the span run from 6 to 4, any other order from 4 to 6.
      const std::uint16_t f = labels_[head].node;
      const std::uint16_t l = labels_[tail].node;
      const std::uint16_t first = order == 'L' ? f : l;
      const std::uint16_t last = order == 'L' ? l : f;
      if (!NeedNode(f) || !NeedNode(l)) return Continuation();
      s.parent = nodes_[f].parent;
      s.first = first;
      s.last = last;
      s.left = IsNode(s.parent) ? ChildBefore(first) : kNoNode;
      s.right = nodes_[last].nextSibling;
    }
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpLengthCopy() {
  const std::uint8_t from = RegisterByte();
  const std::uint8_t to = RegisterByte();
  if (!Stopped() && CountLengthNodes(from) > 0) {
    Environment& env = CurrentEnvironment();
    // The target may be active but must be empty, since its head is overwritten below and an old
    // chain would be lost to the free list.
    if (IsActiveLength(to) && env.lengthHeads[to] != kNoLabel) {
      // Length copy で Dn がすでに length 存在
      Fatal("Length copy \xa4\xc7 Dn \xa4\xac\xa4\xb9\xa4\xc7\xa4\xcb length \xc2\xb8\xba\xdf\n");
      return Continuation();
    }
    if (!IsActiveLength(to)) {
      if (env.activeLengths.size() >= kActiveLengths) {
        diagnostics_.RuleError(kLengthListOver);
        return Continuation();
      }
      env.activeLengths.push_back(to);
    }
    std::uint8_t newHead = kNoLabel, newTail = kNoLabel;
    std::uint16_t previousCopy = kNoNode;
    for (std::uint8_t l = env.lengthHeads[from]; l != kNoLabel; l = labels_[l].next) {
      const std::uint8_t label = AllocLengthLabel();
      if (label == kNoLabel) break;
      const std::uint16_t copy = IsNode(labels_[l].node) ? nodes_.CopySubtree(labels_[l].node) : kNoNode;
      // The walk goes from newest to oldest, so each copy is linked to the newer one made before
      // it. Saves of 4, 5 and 6 give copies that stand as siblings in the order 4, 5, 6.
      if (IsNode(copy)) nodes_[copy].nextSibling = previousCopy;
      previousCopy = copy;
      labels_[label].node = copy;
      if (newTail == kNoLabel) {
        newHead = label;
      } else {
        // Labels are added at the tail, so the new chain keeps the source's order, newest first.
        labels_[newTail].next = label;
      }
      newTail = label;
    }
    env.lengthHeads[to] = newHead;
  }
  return Continuation();
}

// Takes numbers up to 0xFF. A struct only leaves the active list; its fields are not cleared.
std::uint16_t RuleMachine::OpForgetStructs() {
  auto& active = CurrentEnvironment().activeStructs;
  for (std::uint8_t number = Byte(); number != 0xFF && !Stopped(); number = Byte()) {
    auto it = std::find(active.begin(), active.end(), number);
    if (it == active.end()) {
      // UNDEF STRUCT で指定された struct は現在使われておりません。
      Fatal(
          "UNDEF STRUCT \xa4\xc7\xbb\xd8\xc4\xea\xa4\xb5\xa4\xec\xa4\xbf struct "
          "\xa4\xcf\xb8\xbd\xba\xdf\xbb\xc8\xa4\xef\xa4\xec\xa4\xc6\xa4\xaa\xa4\xea\xa4\xde\xa4\xbb\xa4\xf3"
          "\xa1\xa3\n");
      break;
    }
    active.erase(it);
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpLengthLink() {
  const std::uint8_t slot = RegisterByte();
  const char order = static_cast<char>(Byte());
  if (!Stopped() && CountLengthNodes(slot) > 0) {
    std::vector<std::uint16_t> chain;
    for (std::uint8_t l = CurrentEnvironment().lengthHeads[slot]; l != kNoLabel; l = labels_[l].next)
      chain.push_back(labels_[l].node);
    // All nodes are checked before a link is changed, so a refusal leaves the sibling links as
    // they were. A node under a parent is refused because relinking it would break the parent's
    // child list.
    for (std::uint16_t n : chain) {
      if (!NeedNode(n)) return Continuation();
      if (nodes_[n].parent != kNoNode) {
        // 親ノードが NULL でありません。 At length order.
        diagnostics_.Trace(
            "\xbf\xc6\xa5\xce\xa1\xbc\xa5\xc9\xa4\xac NULL "
            "\xa4\xc7\xa4\xa2\xa4\xea\xa4\xde\xa4\xbb\xa4\xf3\xa1\xa3 At length order.\n");
        diagnostics_.RuleError(255);
        return Continuation();
      }
    }
    // 'F' links from newest to oldest, any other order from oldest to newest. The last node's link
    // is set to kNoNode, which cuts any earlier sibling off.
    if (order != 'F') std::reverse(chain.begin(), chain.end());
    for (std::size_t i = 0; i < chain.size(); ++i)
      nodes_[chain[i]].nextSibling = i + 1 < chain.size() ? chain[i + 1] : kNoNode;
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpSaveRegisters() {
  const std::vector<std::uint8_t> regs = ReadRegisterList();
  if (!Stopped()) SaveRegisters(regs);
  return Continuation();
}

std::uint16_t RuleMachine::OpRestoreRegisters() {
  const std::vector<std::uint8_t> regs = ReadRegisterList();
  // Both branches are read before either is chosen. The first is taken only when each listed
  // register had a saved node.
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (Stopped()) return second;
  return RestoreRegisters(regs) ? first : second;
}

std::uint16_t RuleMachine::OpLengthSet() {
  const std::uint8_t r = RegisterByte();
  const std::uint16_t property = Symbol();
  FetchOperand();
  if (Stopped()) return Continuation();
  if (!IsActiveLength(r)) {
    diagnostics_.RuleError(25);
    return Continuation();
  }
  // The operand is fetched once and stored on the register's present node, then on the nodes saved
  // in its length.
  properties_.StoreNodeProperty(RegisterNode(r), property);
  for (std::uint8_t l = CurrentEnvironment().lengthHeads[r]; l != kNoLabel && !Stopped(); l = labels_[l].next)
    properties_.StoreNodeProperty(IsNode(labels_[l].node) ? labels_[l].node : kNoNode, property);
  return Continuation();
}

namespace {

// Which nested sequence runs next: kNext the code right behind the operands, kGata the code the
// third operand points to.
enum class Sequence { kNext, kGata };

}  // namespace

bool RuleMachine::StartLengthLoop(LengthLoop& loop) {
  loop.minCount = Byte();
  loop.maxCount = Byte();
  loop.regs = ReadRegisterList();
  loop.first = Continuation();
  loop.second = Continuation();
  const std::uint16_t third = Continuation();
  if (Stopped()) return false;
  // The third operand must have its top bit set; the lower 15 bits are an offset from base_, so
  // 0x8012 means base_ + 0x12.
  if (loop.regs.empty() || third < 0x8000) {
    diagnostics_.RuleError(kBadIndexOperand);
    return false;
  }
  Environment& env = CurrentEnvironment();
  // Chains left from an earlier run are released, so that the loop counts from zero. The registers
  // stay listed as active.
  if (IsActiveLength(loop.regs[0]))
    for (std::uint8_t r : loop.regs) {
      if (IsActiveLength(r)) ReleaseLengthChain(env.lengthHeads[r]);
      env.lengthHeads[r] = kNoLabel;
    }
  loop.next = position_;
  loop.gata = base_ + (third & 0x7FFF);
  return true;
}

// Grows the length from the short end. With minimum 1 and maximum 3, Next runs once and then Gata;
// each 250 from Gata asks for one more Next, and a 250 at length 3 takes the second branch.
std::uint16_t RuleMachine::OpExtend() {
  LengthLoop loop;
  if (!StartLengthLoop(loop)) return loop.second;
  const auto& [minCount, maxCount, regs, first, second, next, gata] = loop;
  const std::uint8_t length = regs[0];
  // With minimum 0, Gata is tried first on an empty length.
  Sequence at = minCount > 0 ? Sequence::kNext : Sequence::kGata;
  for (;;) {
    if (at == Sequence::kNext) {
      const std::uint8_t r = RunNested(next);
      if (Stopped()) return second;
      if (r == 254) {
        SaveRegisters(regs);
        at = CountLengthNodes(length) < minCount ? Sequence::kNext : Sequence::kGata;
      } else if (r == 250 || r == 255) {
        return second;
      } else if (r == 251) {
        // 251 is handed on unchanged in place of a branch, here and in OpReduce.
        return 251;
      } else {
        Fatal("Length extend (Next seq) return value error.\n");
        return second;
      }
    } else {
      const std::uint8_t r = RunNested(gata);
      if (Stopped()) return second;
      if (r == 254) return first;
      if (r == 250) {
        if (CountLengthNodes(length) >= maxCount) return second;
        at = Sequence::kNext;
      } else if (r == 255) {
        return second;
      } else if (r == 251) {
        return 251;
      } else {
        Fatal("Length extend (Gata seq) return value error.\n");
        return second;
      }
    }
  }
}

// Works from the long end: Next repeats until it fails or the maximum is reached, then Gata runs,
// and each 250 from it gives up one saved step until the minimum is reached.
std::uint16_t RuleMachine::OpReduce() {
  LengthLoop loop;
  if (!StartLengthLoop(loop)) return loop.second;
  const auto& [minCount, maxCount, regs, first, second, next, gata] = loop;
  const std::uint8_t length = regs[0];
  Sequence at = Sequence::kNext;
  for (;;) {
    if (at == Sequence::kNext) {
      const std::uint8_t r = RunNested(next);
      if (Stopped()) return second;
      if (r == 254) {
        SaveRegisters(regs);
        at = CountLengthNodes(length) < maxCount ? Sequence::kNext : Sequence::kGata;
      } else if (r == 250 || r == 255) {
        // Restoring and saving again leaves the length as it was but sets the registers back to
        // the newest saved nodes, undoing what the failed Next did to them.
        if (RestoreRegisters(regs)) SaveRegisters(regs);
        if (CountLengthNodes(length) < minCount) return second;
        at = Sequence::kGata;
      } else if (r == 251) {
        return 251;
      } else {
        Fatal("Length reduce (Next seq) return value error.\n");
        return second;
      }
    } else {
      const std::uint8_t r = RunNested(gata);
      if (Stopped()) return second;
      if (r == 254) return first;
      if (r == 250) {
        if (CountLengthNodes(length) <= minCount) return second;
        // Gives up the newest step. With 4, 5 and 6 saved, this pops 6; the second restore pops 5
        // into the register and saves it again, so the length is 4, 5 and Gata runs once more with
        // 5.
        if (!RestoreRegisters(regs)) {
          Fatal("Length reduce gata length 0.\n");
          return second;
        }
        if (RestoreRegisters(regs)) SaveRegisters(regs);
      } else if (r == 255) {
        return second;
      } else if (r == 251) {
        return 251;
      } else {
        Fatal("Length reduce (Gata seq) return value error.\n");
        return second;
      }
    }
  }
}

}  // namespace classic
