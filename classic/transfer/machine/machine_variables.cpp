// The places a rule names: node operands, input and output operands, the work property stack,
// node and property variables on their backtracking levels, and the save stacks.
#include "classic/transfer/machine/rule_machine.h"

namespace classic {

namespace {

// --- ワークプロパティースタック OVF ---
constexpr char kWorkOverflow[] =
    "--- "
    "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3\xa5\xaf"
    " OVF ---\n";
// プロパティー指定形式 エラー
constexpr char kBadPropertyKind[] =
    "\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xbb\xd8\xc4\xea\xb7\xc1\xbc\xb0 "
    "\xa5\xa8\xa5\xe9\xa1\xbc\n";

}  // namespace

// --- node operands --------------------------------------------------------------------------

RuleMachine::NodePlace RuleMachine::ReadNodeOperand(const char* badKindTrace) {
  // Reads the operand without touching the node it names, so an operation can read its remaining
  // operands first and write later through SetNodeAt. A bad kind leaves kind 0, which NodeAt
  // answers with kNoNode and SetNodeAt ignores.
  NodePlace place;
  place.kind = static_cast<char>(Byte());
  if (place.kind == 'N') {
    place.reg = RegisterByte();
  } else if (place.kind == 'T') {
    place.variable = FindNodeVariable(Word());
  } else {
    if (!Stopped()) Fatal(badKindTrace);
    place.kind = 0;
  }
  return place;
}

std::uint16_t RuleMachine::NodeAt(const NodePlace& place) {
  if (Stopped()) return kNoNode;
  if (place.kind == 'N') return RegisterNode(place.reg);
  if (place.kind == 'T') {
    const std::uint16_t n = levels_[level_].nodes[place.variable];
    return IsNode(n) ? n : kNoNode;
  }
  return kNoNode;
}

// Overwrites the reference and nothing more: a node the variable held before is not deleted,
// unlike in OpVarBind.
void RuleMachine::SetNodeAt(const NodePlace& place, std::uint16_t n) {
  if (Stopped()) return;
  if (place.kind == 'N') Register(place.reg) = n;
  if (place.kind == 'T') levels_[level_].nodes[place.variable] = n;
}

std::uint16_t RuleMachine::ResolveNodeOperand(const char* badKindTrace) {
  return NodeAt(ReadNodeOperand(badKindTrace));
}

// Searches from the newest declaration down, so a tag declared twice means the later one. For an
// unknown tag the result is 0, which is also a valid index, so the callers here test Stopped()
// before they use it.
std::size_t RuleMachine::FindNodeVariable(std::uint16_t tag) {
  const Level& l = levels_[level_];
  for (std::size_t i = l.nodeCount; i-- > 0;)
    if (nodeTags_[i] == tag) return i;
  if (!Stopped()) diagnostics_.RuleError(27);
  return 0;
}

// The same search as for nodes, but a missing name gives kPropertyVariables, one past the last
// index, which PropertyVariable turns into a null pointer.
std::size_t RuleMachine::FindPropertyVariable(std::uint16_t name) {
  const Level& l = levels_[level_];
  for (std::size_t i = l.propertyCount; i-- > 0;)
    if (propertyTags_[i] == name) return i;
  if (!Stopped()) diagnostics_.RuleError(27);
  return kPropertyVariables;
}

// Known(13) names btPat_, which lies outside the levels. The flag matters when the level has no
// property variables: with true btPat_ is still reached, with false error 27 comes first. Other
// names give a pointer into the current level, so it must be fetched anew after a level change.
PropertyValue* RuleMachine::PropertyVariable(std::uint16_t name, bool btPatFirst) {
  if (btPatFirst && name == Known(13)) return &btPat_;
  if (levels_[level_].propertyCount == 0) {
    if (!Stopped()) diagnostics_.RuleError(27);
    return nullptr;
  }
  if (name == Known(13)) return &btPat_;
  const std::size_t i = FindPropertyVariable(name);
  return i < kPropertyVariables ? &levels_[level_].properties[i] : nullptr;
}

// --- input operands -------------------------------------------------------------------------

void RuleMachine::FetchOperand() { FetchOperandOfKind(static_cast<char>(Byte())); }

// Reads the rest of an operand and leaves its value in the shared buffer, overwriting what was
// there. After an error the buffer may be half filled, so the operations here check Stopped()
// before using it.
void RuleMachine::FetchOperandOfKind(char kind) {
  PropertyValue& b = Buffer();
  switch (kind) {
    case 'E':
      b.type = 'E';
      b.valueType = 'S';
      b.elements[0] = Symbol();
      b.count = 1;
      return;
    case 'S': {
      b.type = 'S';
      b.valueType = 'S';
      std::size_t count = 0;
      const auto tooMany = [&] {
        // Set 型 プロパティー ELEMENT オーバー
        Fatal(
            "Set \xb7\xbf \xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc ELEMENT "
            "\xa5\xaa\xa1\xbc\xa5\xd0\xa1\xbc " +
            std::to_string(count + 1) + "\n");
      };
      // Set operands are the grammar's most common: their ids are taken straight from the code
      // while they lie inside it. An inline name and the code's end go the general way below.
      if (!Stopped()) {
        while (position_ + 2 <= codeSize_) {
          // Symbols are two bytes, high byte first: 00 05 00 07 FF FF gives the elements 5 and 7
          // and a count of 2.
          const auto s = static_cast<std::uint16_t>(code_[position_] << 8 | code_[position_ + 1]);
          // The loop is left before position_ moves, so Symbol() below meets the 0xFFFE itself and
          // can read the name behind it.
          if (s == 0xFFFE) break;
          position_ += 2;
          if (s == 0xFFFF) {
            b.count = static_cast<std::uint8_t>(count);
            return;
          }
          // One entry stays unused: with room for 80, the 80th element is refused and the trace
          // names 80.
          if (count >= kValueElements - 1) return tooMany();
          b.elements[count++] = s;
        }
      }
      for (std::uint16_t s = Symbol(); s != 0xFFFF && !Stopped(); s = Symbol()) {
        if (count >= kValueElements - 1) return tooMany();
        b.elements[count++] = s;
      }
      b.count = static_cast<std::uint8_t>(count);
      return;
    }
    case 'P':
    case 'T': {
      std::uint16_t n = kNoNode;
      if (kind == 'P') {
        n = RegisterNode(RegisterByte());
      } else {
        const std::size_t v = FindNodeVariable(Word());
        if (!Stopped()) n = levels_[level_].nodes[v];
        if (!IsNode(n)) n = kNoNode;
      }
      const std::uint16_t property = Symbol();
      if (Stopped()) return;
      // A property that is not found reads as the single symbol Nil, so the operand still yields a
      // value.
      if (properties_.LoadNodeProperty(n, property, 'N') == kNoAttribute) {
        b.type = 'E';
        b.valueType = 'S';
        b.elements[0] = Nil();
        b.count = 1;
      }
      return;
    }
    case 'V': {
      const std::uint16_t name = Word();
      if (PropertyValue* v = PropertyVariable(name, false)) b = *v;
      return;
    }
    case 'W':
      if (workTop_ < 0) {
        // ワークプロパティースタック無し
        Fatal(
            "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3"
            "\xa5\xaf\xcc\xb5\xa4\xb7\n");
        return;
      }
      // Reading a 'W' operand consumes the entry: with workTop_ at 1 the buffer gets workStack_[1]
      // and workTop_ drops to 0. At -1 the stack is empty.
      b = workStack_[workTop_--];
      return;
    default:
      Fatal(kBadPropertyKind);
  }
}

// --- output operands ------------------------------------------------------------------------

RuleMachine::OutputPlace RuleMachine::ReadOutputOperand() {
  // Notes the place without resolving it. A variable is looked up by its tag when the value is
  // stored, on the level that is current then.
  OutputPlace out;
  out.kind = static_cast<char>(Byte());
  switch (out.kind) {
    case 'P':
      out.reg = RegisterByte();
      out.property = Symbol();
      break;
    case 'T':
      out.tag = Word();
      out.property = Symbol();
      break;
    case 'V':
      out.tag = Word();
      break;
    case 'W':
      break;
    case 'E':
      // The word is read and dropped so that the code position passes the operand; storing to this
      // kind ends in Fatal.
      Word();
      break;
    default:
      Fatal("System error at move_out_p_set4. Illigal parameter.\n");
  }
  return out;
}

// This is more than a lookup: for 'W' each call pushes a new entry, so call it once per value.
// Kinds 'P' and 'T' have no record and give null.
PropertyValue* RuleMachine::OutputRecord(const OutputPlace& out) {
  if (out.kind == 'V') return PropertyVariable(out.tag, false);
  if (out.kind == 'W') return PushWork();
  return nullptr;
}

// Hands out the new top with its old contents, so the caller must fill it at once. Since workTop_
// is the index of the top entry, the last one to be given out is kWorkStack - 1.
PropertyValue* RuleMachine::PushWork() {
  if (workTop_ + 1 >= static_cast<int>(kWorkStack)) {
    Fatal(kWorkOverflow);
    return nullptr;
  }
  return &workStack_[++workTop_];
}

void RuleMachine::StoreBufferToOutput(const OutputPlace& out) {
  if (Stopped()) return;
  switch (out.kind) {
    case 'P':
      properties_.StoreNodeProperty(RegisterNode(out.reg), out.property);
      return;
    case 'T': {
      const std::size_t v = FindNodeVariable(out.tag);
      if (!Stopped()) properties_.StoreNodeProperty(NodeAt(NodePlace{'T', 0, v}), out.property);
      return;
    }
    case 'V':
    case 'W':
      if (PropertyValue* record = OutputRecord(out)) {
        *record = Buffer();
        record->valueType = 'S';
      }
      return;
    case 'E':
      // 出力パラメータ Error. By Append_symbol_type_value.
      Fatal("\xbd\xd0\xce\xcf\xa5\xd1\xa5\xe9\xa5\xe1\xa1\xbc\xa5\xbf Error. By Append_symbol_type_value.\n");
      return;
    default:
      return;
  }
}

// For 'P' and 'T' the symbol travels through the buffer and replaces what was in it; for 'V' and
// 'W' the record is written directly and the buffer survives.
void RuleMachine::StoreSymbolToOutput(const OutputPlace& out, std::uint16_t symbol) {
  if (Stopped()) return;
  if (out.kind == 'P' || out.kind == 'T') {
    Buffer().count = 1;
    Buffer().elements[0] = symbol;
    StoreBufferToOutput(out);
    return;
  }
  if (out.kind == 'E') {
    StoreBufferToOutput(out);
    return;
  }
  if (PropertyValue* record = OutputRecord(out)) {
    record->type = 'E';
    record->valueType = 'S';
    record->elements[0] = symbol;
    record->count = 1;
  }
}

// --- backtracking ---------------------------------------------------------------------------

void RuleMachine::SaveTree(const char* overTrace) {
  // RestoreTree and DropTreeCopy each take off the newest copy, so saves can nest and each save
  // needs one of the two.
  if (treeCopies_.size() >= kTreeCopies) {
    Fatal(overTrace);
    return;
  }
  treeCopies_.push_back(nodes_.CopySubtree(CurrentEnvironment().ownNode));
}

void RuleMachine::RestoreTree(const char* emptyTrace) {
  if (treeCopies_.empty()) {
    Fatal(emptyTrace);
    return;
  }
  const std::uint16_t copy = treeCopies_.back();
  treeCopies_.pop_back();
  const std::uint16_t own = CurrentEnvironment().ownNode;
  if (!IsNode(own) || !IsNode(copy)) return;
  // The saved contents move into own, so the index held as ownNode stays in use. The changed tree
  // then sits under copy and is deleted with it.
  nodes_.SwapNodeContents(own, copy);
  nodes_.DeleteSubtree(copy);
}

void RuleMachine::DropTreeCopy() {
  if (treeCopies_.empty()) {
    Fatal("Delete when tree env is empty.\n");
    return;
  }
  const std::uint16_t copy = treeCopies_.back();
  treeCopies_.pop_back();
  if (IsNode(copy)) nodes_.DeleteSubtree(copy);
}

void RuleMachine::OpenLevel() {
  if (level_ >= kLevels - 1) {
    // 変数環境領域がオーバーしました。
    Fatal(
        "\xca\xd1\xbf\xf4\xb4\xc4\xb6\xad\xce\xce\xb0\xe8\xa4\xac\xa5\xaa\xa1\xbc\xa5\xd0\xa1\xbc\xa4\xb7\xa4"
        "\xde\xa4\xb7\xa4\xbf\xa1\xa3\n");
    return;
  }
  const Level& from = levels_[level_];
  Level& to = levels_[level_ + 1];
  // Node variables get copies of their subtrees, so changes on the new level leave the old level's
  // nodes alone. Each variable keeps its index, so the shared nodeTags_ fits both levels.
  for (std::size_t i = 0; i < from.nodeCount; ++i)
    to.nodes[i] = IsNode(from.nodes[i]) ? nodes_.CopySubtree(from.nodes[i]) : kNoNode;
  to.nodeCount = from.nodeCount;
  for (std::size_t i = 0; i < from.propertyCount; ++i) to.properties[i] = from.properties[i];
  to.propertyCount = from.propertyCount;
  ++level_;
}

// Going back needs no copying, because the level below still holds its values from before
// OpenLevel. Just the nodes of the level being left are deleted.
void RuleMachine::UndoLevel() {
  if (level_ == 0) {
    // 変数環境領域が空の時 Restore.
    Fatal("\xca\xd1\xbf\xf4\xb4\xc4\xb6\xad\xce\xce\xb0\xe8\xa4\xac\xb6\xf5\xa4\xce\xbb\xfe Restore.\n");
    return;
  }
  Level& l = levels_[level_];
  for (std::size_t i = 0; i < l.nodeCount; ++i)
    if (IsNode(l.nodes[i])) nodes_.DeleteSubtree(l.nodes[i]);
  l.nodeCount = 0;
  --level_;
}

void RuleMachine::CommitLevel() {
  if (level_ == 0) {
    // 変数環境領域が空の時 delete.
    Fatal("\xca\xd1\xbf\xf4\xb4\xc4\xb6\xad\xce\xce\xb0\xe8\xa4\xac\xb6\xf5\xa4\xce\xbb\xfe delete.\n");
    return;
  }
  Level& below = levels_[level_ - 1];
  const Level& l = levels_[level_];
  // The old nodes below are deleted before their slots are overwritten; afterwards these slots
  // would no longer lead to them.
  for (std::size_t i = 0; i < below.nodeCount; ++i)
    if (IsNode(below.nodes[i])) nodes_.DeleteSubtree(below.nodes[i]);
  // The nodes pass down by index, without a copy, and variables declared since OpenLevel come
  // along: 2 below and 3 here leave 3 below.
  for (std::size_t i = 0; i < l.nodeCount; ++i) below.nodes[i] = l.nodes[i];
  below.nodeCount = l.nodeCount;
  for (std::size_t i = 0; i < l.propertyCount; ++i) below.properties[i] = l.properties[i];
  below.propertyCount = l.propertyCount;
  levels_[level_].nodeCount = 0;
  --level_;
}

std::uint16_t RuleMachine::OpSaveTree() {
  SaveTree("Tree struc is over.\n");
  return Continuation();
}
std::uint16_t RuleMachine::OpRestoreTree() {
  RestoreTree("Restore when tree env is enpty.\n");
  return Continuation();
}
std::uint16_t RuleMachine::OpDropTree() {
  DropTreeCopy();
  return Continuation();
}
std::uint16_t RuleMachine::OpOpenLevel() {
  OpenLevel();
  return Continuation();
}
std::uint16_t RuleMachine::OpUndoLevel() {
  UndoLevel();
  return Continuation();
}
std::uint16_t RuleMachine::OpCommitLevel() {
  CommitLevel();
  return Continuation();
}
// Does the escape scope part of OpTry alone, as OpLeaveScope does for OpUndo and OpCloseScope for
// OpCommit.
std::uint16_t RuleMachine::OpEnterScope() {
  properties_.EnterEscapeScope();
  return Continuation();
}
std::uint16_t RuleMachine::OpLeaveScope() {
  properties_.LeaveEscapeScope();
  return Continuation();
}
std::uint16_t RuleMachine::OpCloseScope() {
  properties_.CloseEscapeScope();
  return Continuation();
}
// Saves the tree, the variables and the escape scope together, so it needs one OpUndo or OpCommit
// to take all three off again. A stage that stops the machine keeps the later ones from running.
std::uint16_t RuleMachine::OpTry() {
  SaveTree("Tree kouzou area over\n");
  if (!Stopped()) OpenLevel();
  if (!Stopped()) properties_.EnterEscapeScope();
  return Continuation();
}
std::uint16_t RuleMachine::OpUndo() {
  RestoreTree("Restore when tree env empty.\n");
  if (!Stopped()) UndoLevel();
  if (!Stopped()) properties_.LeaveEscapeScope();
  return Continuation();
}
std::uint16_t RuleMachine::OpCommit() {
  DropTreeCopy();
  if (!Stopped()) CommitLevel();
  if (!Stopped()) properties_.CloseEscapeScope();
  return Continuation();
}

// --- node places ----------------------------------------------------------------------------

std::uint16_t RuleMachine::OpNewNode() {
  const std::uint8_t r = RegisterByte();
  if (!Stopped()) Register(r) = nodes_.NewTreeNode();
  return Continuation();
}

std::uint16_t RuleMachine::OpCopyRegister() {
  const std::uint8_t from = RegisterByte();
  // The source is read before the targets are written, so it may stand in the list itself.
  const std::uint16_t n = Register(from);
  for (std::uint8_t r : ReadRegisterList()) Register(r) = n;
  return Continuation();
}

std::uint16_t RuleMachine::OpPushNode() {
  // ノード指定形式エラー
  const std::uint16_t n = ResolveNodeOperand(
      "\xa5\xce\xa1\xbc\xa5\xc9\xbb\xd8\xc4\xea\xb7\xc1\xbc\xb0\xa5\xa8\xa5\xe9\xa1\xbc\n");
  if (!Stopped()) {
    if (nodeStack_.size() >= kNodeStack) {
      // ノードスタック領域オーバー
      Fatal(
          "\xa5\xce\xa1\xbc\xa5\xc9\xa5\xb9\xa5\xbf\xa5\xc3\xa5\xaf\xce\xce\xb0\xe8\xa5\xaa\xa1\xbc\xa5\xd0"
          "\xa1\xbc\n");
    } else {
      // A kNoNode is pushed like any other value, so a later pop can bring back an empty place.
      nodeStack_.push_back(n);
    }
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpPopNode() {
  // ノード指定形式エラー
  const NodePlace place =
      ReadNodeOperand("\xa5\xce\xa1\xbc\xa5\xc9\xbb\xd8\xc4\xea\xb7\xc1\xbc\xb0\xa5\xa8\xa5\xe9\xa1\xbc\n");
  if (!Stopped()) {
    if (nodeStack_.empty()) {
      // ノードスタックポインタ == 0 By restore node stack.
      Fatal(
          "\xa5\xce\xa1\xbc\xa5\xc9\xa5\xb9\xa5\xbf\xa5\xc3\xa5\xaf\xa5\xdd\xa5\xa4\xa5\xf3\xa5\xbf == 0 By "
          "restore node stack.\n");
    } else {
      SetNodeAt(place, nodeStack_.back());
      nodeStack_.pop_back();
    }
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpClearNode() {
  const NodePlace place = ReadNodeOperand("*E>Node shitei Parameta Error. At set null point.\n");
  SetNodeAt(place, kNoNode);
  return Continuation();
}

std::uint16_t RuleMachine::OpIfNone() {
  const std::uint16_t n = ResolveNodeOperand("*E>Node shitei Parameta Error. At set null point.\n");
  // Both targets are read, the one for no node first. A variable whose index is no longer a node
  // counts as none, since NodeAt checks it.
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  return n == kNoNode ? first : second;
}

// --- values ---------------------------------------------------------------------------------

std::uint16_t RuleMachine::OpPush() {
  // Fetching before pushing matters for a 'W' operand: it pops the top and pushes the same value
  // back, so the depth stays the same.
  FetchOperand();
  if (!Stopped()) {
    if (PropertyValue* top = PushWork()) *top = Buffer();
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpStoreWork() {
  // Copies the top of the work stack without popping it, so one value can be stored in several
  // places; a 'W' operand, by contrast, removes it.
  const char kind = static_cast<char>(Byte());
  if (kind == 'P') {
    const std::uint8_t r = RegisterByte();
    const std::uint16_t property = Symbol();
    // ワークプロパティースタック無し
    if (!Stopped() && workTop_ < 0)
      Fatal(
          "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3"
          "\xa5\xaf\xcc\xb5\xa4\xb7\n");
    if (!Stopped()) {
      Buffer() = workStack_[workTop_];
      properties_.StoreNodeProperty(RegisterNode(r), property);
    }
  } else if (kind == 'V') {
    const std::uint16_t name = Word();
    PropertyValue* v = PropertyVariable(name, false);
    // ワークプロパティースタック無し
    if (!Stopped() && workTop_ < 0)
      Fatal(
          "\xa5\xef\xa1\xbc\xa5\xaf\xa5\xd7\xa5\xed\xa5\xd1\xa5\xc6\xa5\xa3\xa1\xbc\xa5\xb9\xa5\xbf\xa5\xc3"
          "\xa5\xaf\xcc\xb5\xa4\xb7\n");
    if (v && !Stopped()) *v = workStack_[workTop_];
  } else {
    Fatal(kBadPropertyKind);
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpVarSet() {
  const std::uint16_t name = Word();
  FetchOperand();
  if (!Stopped()) {
    if (PropertyValue* v = PropertyVariable(name, true)) *v = Buffer();
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpVarNodeSet() {
  const std::uint16_t tag = Word();
  const std::uint16_t property = Symbol();
  const std::size_t v = FindNodeVariable(tag);
  FetchOperand();
  if (!Stopped()) {
    std::uint16_t& bound = levels_[level_].nodes[v];
    // The variable serves as a node here: if it holds none, one is made on the first store and
    // stays bound for later ones.
    if (!IsNode(bound)) bound = nodes_.NewTreeNode();
    properties_.StoreNodeProperty(bound, property);
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpSet() {
  const std::uint8_t r = RegisterByte();
  const std::uint16_t property = Symbol();
  FetchOperand();
  if (!Stopped()) properties_.StoreNodeProperty(RegisterNode(r), property);
  return Continuation();
}

std::uint16_t RuleMachine::OpPropertyVariables() {
  Level& l = levels_[level_];
  // The list ends with a single 0xFF where a high byte is due, so no name can begin with 0xFF. The
  // bytes 01 2C FF declare one name, 0x012C, which is 300.
  for (std::uint8_t high = Byte(); high != 0xFF; high = Byte()) {
    const std::uint16_t name = static_cast<std::uint16_t>((high << 8) | Byte());
    if (Stopped()) break;
    // The variables of a level are fixed records: one more than they hold is refused.
    if (l.propertyCount >= kPropertyVariables) {
      diagnostics_.RuleError(kPropertyVariablesOver);
      break;
    }
    propertyTags_[l.propertyCount++] = name;
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpNodeVariables() {
  Level& l = levels_[level_];
  for (std::uint8_t high = Byte(); high != 0xFF; high = Byte()) {
    const std::uint16_t tag = static_cast<std::uint16_t>((high << 8) | Byte());
    if (Stopped()) break;
    if (l.nodeCount >= kNodeVariables) {
      diagnostics_.stopFlag = kInternalLimit;
      break;
    }
    // The slot may still hold an index from an earlier use, so a new variable is set to unbound.
    nodeTags_[l.nodeCount] = tag;
    l.nodes[l.nodeCount++] = kNoNode;
    // Filling the last slot already sets the stop flag, so a level can hold kNodeVariables - 1
    // variables without stopping.
    if (l.nodeCount == kNodeVariables) diagnostics_.stopFlag = kInternalLimit;
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpVarGet() {
  const std::size_t v = FindNodeVariable(Word());
  const std::uint8_t r = RegisterByte();
  if (!Stopped()) Register(r) = levels_[level_].nodes[v];
  return Continuation();
}

// A new binding deletes the old node with its subtree, so nothing else may still rely on that
// node. Binding from a register that holds kNoNode frees the old node and leaves the variable
// unbound.
std::uint16_t RuleMachine::OpVarBind() {
  const std::uint8_t r = RegisterByte();
  const std::size_t v = FindNodeVariable(Word());
  if (!Stopped()) {
    const std::uint16_t n = Register(r);
    std::uint16_t& bound = levels_[level_].nodes[v];
    // Binding the node that is bound already keeps it: deleting the old binding would delete it.
    if (bound != n && IsNode(bound)) nodes_.DeleteSubtree(bound);
    bound = n;
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpDeclare() {
  const std::uint16_t property = Symbol();
  // The list is gathered in a local record, and the buffer is set only after the whole of it has
  // been accepted.
  PropertyValue value;
  value.type = static_cast<char>(Byte());
  value.valueType = static_cast<char>(Byte());
  std::size_t count = 0;
  bool over = false;
  for (std::uint16_t s = Symbol(); s != 0xFFFF && !Stopped(); s = Symbol()) {
    if (count >= kValueElements) {
      // Reading goes on to the 0xFFFF so that the code position ends behind the list.
      over = true;
      continue;
    }
    value.elements[count++] = s;
  }
  value.count = static_cast<std::uint8_t>(count);
  // The buffer holds 80 elements: a longer list is refused before anything is written past it.
  if (over) diagnostics_.RuleError(23);
  if (!Stopped()) {
    Buffer() = value;
    properties_.DefineProperty(property);
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpDeclareLocal() {
  const std::uint16_t property = Symbol();
  PropertyValue value;
  value.type = static_cast<char>(Byte());
  value.valueType = static_cast<char>(Byte());
  std::size_t count = 0;
  bool over = false;
  for (std::uint16_t s = Symbol(); s != 0xFFFF && !Stopped(); s = Symbol()) {
    // The limit is one lower than in OpDeclare: with room for 80, 79 elements pass and the 80th
    // sets over.
    if (count >= kValueElements - 1) {
      over = true;
      continue;
    }
    value.elements[count++] = s;
  }
  value.count = static_cast<std::uint8_t>(count);
  if (over) diagnostics_.RuleError(23);
  if (!Stopped()) {
    Buffer() = value;
    properties_.DeclareLocalProperty(property);
  }
  return Continuation();
}

std::uint16_t RuleMachine::OpPropDelete() {
  const std::uint16_t property = Symbol();
  if (!Stopped()) properties_.PropDelete(property);
  return Continuation();
}

std::uint16_t RuleMachine::OpEscape() {
  const std::uint16_t property = Symbol();
  if (!Stopped()) properties_.EscapeProperty(property);
  return Continuation();
}

std::uint16_t RuleMachine::OpReleaseEscaped() {
  // This runs without asking Stopped(), unlike OpEscape and OpPropDelete, which first have an
  // operand to read.
  properties_.ReleaseEscapedProperties();
  return Continuation();
}

}  // namespace classic
