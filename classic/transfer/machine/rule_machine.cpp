/*
 * Interprets compiled rules: a loop reads an opcode at position_, calls its handler, and lets the
 * value the handler returns decide where to go on. RunRuleByName finds a rule and hands it to
 * CallRule, which prepares an environment and starts the loop; blocks start nested runs of the
 * same loop. The runs share the code position, the base of branches, the levels and the stop flag,
 * and once that flag is set each of them ends with 255. ResetForSentence puts this shared state
 * back to its start.
 */
#include "classic/transfer/machine/rule_machine.h"

namespace classic {

RuleMachine::RuleMachine(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols,
                         const RuleImage& image, const WellKnownSymbols& known, RuleDiagnostics& diagnostics,
                         MachineHost& host)
    : nodes_(nodes),
      properties_(properties),
      symbols_(symbols),
      image_(image),
      known_(known),
      diagnostics_(diagnostics),
      host_(host),
      environments_(kEnvironments),
      levels_(kLevels) {
  for (Environment& env : environments_) {
    env.registers.fill(kNoNode);
    env.lengthHeads.fill(kNoLabel);
  }
  handlers_ = &Handlers();
  code_ = image_.code.data();
  codeSize_ = image_.code.size();
  // Lets the struct records be brought up to date before a node goes away. The callback holds
  // `this`, so no node may be freed through it after the machine is gone.
  nodes_.beforeFree = [this](std::uint16_t n) { StructUpkeep(n); };
  ResetForSentence(0);
}

void RuleMachine::ResetForSentence(std::uint32_t startTime) {
  diagnostics_.stopFlag = kRunning;
  stageCounter_ = 0;
  startTime_ = startTime;
  steps_ = 0;
  depth_ = 0;
  runs_ = 0;
  level_ = 0;
  for (Level& l : levels_) l.nodeCount = l.propertyCount = 0;
  nodeStack_.clear();
  treeCopies_.clear();
  workTop_ = -1;
  // Chains all labels into one free list, 0 to 1 to 2 and so on, with kNoLabel after the last. The
  // length heads below must be cleared along with it, or they would point into labels that are
  // free again.
  for (std::size_t i = 0; i < kLabels; ++i)
    labels_[i] = Label{kNoNode, static_cast<std::uint8_t>(i + 1 < kLabels ? i + 1 : kNoLabel)};
  freeLabel_ = 0;
  for (Environment& env : environments_) {
    env.lengthHeads.fill(kNoLabel);
    env.activeLengths.clear();
    env.activeStructs.clear();
  }
}

void RuleMachine::Fatal(const std::string& trace) {
  diagnostics_.Trace(trace);
  diagnostics_.FatalTranslationError();
}

// --- operands -------------------------------------------------------------------------------

std::uint8_t RuleMachine::CodeOverrun() {
  if (!Stopped()) Fatal("Rule code overrun.\n");
  return 0xFF;
}

std::string RuleMachine::Text() {
  std::string text;
  for (;;) {
    if (position_ >= image_.code.size()) {
      // Called for its overrun report alone; the text read so far is still returned.
      Byte();
      break;
    }
    const char c = static_cast<char>(image_.code[position_++]);
    if (c == '\0') break;
    text += c;
  }
  return text;
}

std::uint16_t RuleMachine::InternedSymbol() {
  const std::string name = Text();
  if (name.size() > SymbolTable::kLongestName) {
    diagnostics_.stopFlag = kInternalLimit;
    return Nil();
  }
  return symbols_.InternSymbol(name);
}

std::uint8_t RuleMachine::BadRegister() {
  // Reports only while nothing has stopped the run, so that the first error is not replaced by
  // ones that follow from it.
  if (!Stopped()) diagnostics_.RuleError(kBadIndexOperand);
  return kRegisters;
}

std::uint8_t RuleMachine::StructByte() {
  const std::uint8_t s = Byte();
  if (s >= kStructs) {
    if (!Stopped()) diagnostics_.RuleError(kStructNumberOver);
    return kStructs;
  }
  return s;
}

bool RuleMachine::NeedNode(std::uint16_t n) {
  if (IsNode(n)) return true;
  if (!Stopped()) diagnostics_.RuleError(kNoNodeOperand);
  return false;
}

// --- the loop -------------------------------------------------------------------------------

std::uint8_t RuleMachine::ExecuteRuleCode() {
  // Blocks and rule calls both recurse through this function, so this count bounds the native
  // stack; depth_ counts rule calls alone.
  if (runs_ >= kDeepestRuns) {
    Fatal("Rule runs nested too deep.\n");
    return 255;
  }
  ++runs_;
  code_ = image_.code.data();
  codeSize_ = image_.code.size();
  const std::array<Handler, 256>& handlers = *handlers_;
  const std::size_t start = position_;
  std::uint8_t result = 255;
  for (;;) {
    ++steps_;
    // Messages, the clock and the time limit get a turn once in 256 instructions.
    if ((steps_ & 0xFF) == 0) {
      host_.PumpOneMessage();
      const std::uint32_t now = host_.NowMilliseconds();
      if (host_.AnimatesCursor() && steps_ % 4096 == 0) {
        const auto cursor = host_.CursorPosition();
        if (cursor != lastCursor_) {
          lastCursor_ = cursor;
          // The cursor must rest for two seconds before its pictures start to change.
          nextAnimation_ = now + 2000;
        } else if (static_cast<std::int32_t>(now - nextAnimation_) >= 0) {
          // Cycles through 1 to 4: after 4 comes 4 % 4 + 1 = 1.
          cursorImage_ = cursorImage_ % 4 + 1;
          host_.ShowCursorImage(cursorImage_);
        }
      }
      // The signed difference stays right when the millisecond counter wraps: a start of
      // 0xFFFFFFFB and a present of 5 are 10 ms apart.
      if (static_cast<std::int32_t>(now - startTime_) > static_cast<std::int32_t>(transTime * 1000))
        diagnostics_.stopFlag = kTimeOver;
    }
    if (Stopped()) break;
    const std::uint8_t op = Byte();
    const std::uint16_t v = (this->*handlers[op])();
    if (Stopped()) break;
    if (v == kNext) continue;
    // Values under 256 are result codes that end this run, and position_ returns to where the run
    // began.
    if (v < 256) {
      result = static_cast<std::uint8_t>(v);
      position_ = start;
      break;
    }
    // Branches count from the start of the rule, even inside a block. The top bit keeps short
    // offsets apart from result codes: 0x8010 goes to base_ + 16, while 0x0010 would end the run.
    position_ = base_ + (v & 0x7FFF);
  }
  --runs_;
  return Stopped() ? 255 : result;
}

std::uint8_t RuleMachine::RunNested(std::size_t at) {
  position_ = at;
  return ExecuteRuleCode();
}

std::uint16_t RuleMachine::OpBadOpcode() {
  Fatal("No Fix Module.\n");
  return 255;
}

// Runs the code after its continuations as a nested run, again and again while it ends with 250 or
// 253. Results 254 and 255 choose the first or second continuation.
std::uint16_t RuleMachine::OpBlock() {
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  const std::size_t body = position_;
  std::uint8_t r;
  do {
    r = RunNested(body);
  } while ((r == 250 || r == 253) && !Stopped());
  switch (r) {
    case 251:
      // Handed on unchanged, so that the enclosing run ends with it too, and so on outward up to
      // CallRule.
      return 251;
    case 254:
      return first;
    case 255:
      return second;
    case 252:
      diagnostics_.RuleError(22);
      return second;
    default:
      Fatal("System error .\n");
      return second;
  }
}

// Like OpBlock, except that 250 does not repeat the body: it takes the third continuation, as 252
// does.
std::uint16_t RuleMachine::OpBlock3() {
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  const std::uint16_t third = Continuation();
  const std::size_t body = position_;
  std::uint8_t r;
  do {
    r = RunNested(body);
  } while (r == 253 && !Stopped());
  switch (r) {
    case 251:
      return 251;
    case 254:
      return first;
    case 255:
      return second;
    case 250:
    case 252:
      return third;
    default:
      Fatal("System error .\n");
      return second;
  }
}

std::uint16_t RuleMachine::OpGoto() { return Continuation(); }

std::uint16_t RuleMachine::OpSetFlag() {
  branchFlag_ = Byte();
  return Continuation();
}

std::uint16_t RuleMachine::OpBranchFlag() {
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  if (branchFlag_ == 'T') return first;
  if (branchFlag_ == 'F') return second;
  // BRANCH FLAG 異常
  Fatal("BRANCH FLAG \xb0\xdb\xbe\xef\n");
  return second;
}

std::uint16_t RuleMachine::OpBranchLength() {
  const std::uint8_t slot = RegisterByte();
  const std::uint16_t first = Continuation();
  const std::uint16_t second = Continuation();
  // The first continuation is the one for an empty slot.
  return CountLengthNodes(slot) > 0 ? second : first;
}

std::uint16_t RuleMachine::OpStage() {
  ++stageCounter_;
  // The two operand bytes are not used, but must be read so that the continuation is found.
  Byte();
  Byte();
  return Continuation();
}

// --- calls ----------------------------------------------------------------------------------

std::uint8_t RuleMachine::CallRule(std::uint16_t rule, std::uint16_t node) {
  // Raised before use, so rules started by RunRuleByName occupy environments from 1 up, and each
  // early return below has to lower it again.
  ++depth_;
  if (depth_ >= static_cast<int>(kEnvironments)) {
    // ルールの環境スタックオーバー / 和英翻訳
    host_.MessageBox(
        "\xa5\xeb\xa1\xbc\xa5\xeb\xa4\xce\xb4\xc4\xb6\xad\xa5\xb9\xa5\xbf\xa5\xc3\xa5\xaf\xa5\xaa\xa1\xbc\xa5"
        "\xd0\xa1\xbc",
        "\xcf\xc2\xb1\xd1\xcb\xdd\xcc\xf5");
    --depth_;
    diagnostics_.stopFlag = kInternalLimit;
    return 255;
  }
  const auto offset = image_.FindRule(rule);
  if (!offset) {
    diagnostics_.Trace("IN Rule :" + Name(rule) + " Not exist.\n");
    --depth_;
    // A missing rule does not stop the run; the caller sees 0, which is why a rule that returns 0
    // itself is reported as error 21.
    return 0;
  }
  returnValue_ = 0;
  Environment& env = environments_[depth_];
  env.ownNode = node;
  env.activeLengths.clear();
  env.activeStructs.clear();
  position_ = *offset + 1;
  // Both positions now belong to the called rule and are not put back here, so an instruction that
  // calls a rule must save them to go on in its own.
  base_ = position_;
  // Remembers how much the level had recorded, so that what the rule adds can be dropped when it
  // ends.
  const std::size_t propertyCount = levels_[level_].propertyCount;
  const std::size_t nodeCount = levels_[level_].nodeCount;
  std::uint8_t result = ExecuteRuleCode();
  if (result == 251 && !Stopped()) {
    result = static_cast<std::uint8_t>(returnValue_ & 0xFF);
    if (result == 0) diagnostics_.RuleError(21);
  }
  ReleaseEnvironmentLengths(environments_[depth_]);
  Level& l = levels_[level_];
  l.propertyCount = propertyCount;
  if (l.nodeCount > nodeCount) {
    for (std::size_t i = nodeCount; i < l.nodeCount; ++i) {
      const std::uint16_t n = l.nodes[i];
      l.nodes[i] = kNoNode;
      // The test is needed because deleting an earlier subtree may already have freed this node.
      if (IsNode(n)) nodes_.DeleteSubtree(n);
    }
    l.nodeCount = nodeCount;
  }
  --depth_;
  return result;
}

// Starts from the root node with fresh step and depth counts, so it must not be called while a
// rule is running. The time limit still counts from ResetForSentence. An unknown name gives 0,
// like a missing rule.
std::uint8_t RuleMachine::RunRuleByName(std::string_view name) {
  const std::uint16_t id = symbols_.LookupSymbol(name);
  if (id == kNoSymbol) return 0;
  steps_ = 0;
  depth_ = 0;
  return CallRule(id, nodes_.root);
}

}  // namespace classic
