// The rule machine of the classic transfer engine: it runs the compiled grammar's rule code over
// the sentence tree. An instruction is an opcode byte and its operands, ended (for most) by a
// continuation: one byte >= 0x80 (249 goes on, any other ends the run with that code) or two
// bytes, a 15-bit jump from the rule's code base. Rules call rules; each call depth has its own
// environment of node registers, lengths and structs; node and property variables live on
// backtracking levels.
//
// Rule code comes from a file, so every operand that indexes a fixed area (registers, length
// slots, structs, variables, element counts) is checked, and a bad one is a numbered rule error.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classic/transfer/rules/phase_dictionaries.h"
#include "classic/transfer/rules/property_table.h"
#include "classic/transfer/rules/rom_files.h"

namespace classic {

// What the machine needs of the program around it: the clock, the message pump, the busy
// cursor and message boxes. The defaults do nothing and keep the time still.
class MachineHost {
 public:
  virtual ~MachineHost() = default;
  virtual std::uint32_t NowMilliseconds() { return 0; }
  // Takes one waiting window message, if any, and dispatches it.
  virtual void PumpOneMessage() {}
  // True when the busy cursor is animated (not clipboard mode, main window active).
  virtual bool AnimatesCursor() { return false; }
  virtual std::pair<int, int> CursorPosition() { return {0, 0}; }
  virtual void ShowCursorImage(int image) { (void)image; }
  virtual void MessageBox(const std::string& text, const std::string& title) {
    (void)text;
    (void)title;
  }
};

class RuleMachine {
 public:
  static constexpr std::size_t kEnvironments = 100;
  static constexpr std::size_t kRegisters = 100;
  static constexpr std::size_t kActiveLengths = 50;
  static constexpr std::size_t kStructs = 50;
  static constexpr std::size_t kLevels = 30;
  static constexpr std::size_t kNodeVariables = 130;
  static constexpr std::size_t kPropertyVariables = 100;
  static constexpr std::size_t kNodeStack = 30;
  static constexpr std::size_t kTreeCopies = 29;
  static constexpr std::size_t kWorkStack = 28;
  static constexpr std::size_t kLabels = 200;
  static constexpr std::uint8_t kNoLabel = 0xFF;
  static constexpr std::uint8_t kNext = 249;
  // Nested runs (blocks, loops, calls) deeper than this are refused: rule code from a file could
  // otherwise jump back into its own block until the stack runs out.
  static constexpr int kDeepestRuns = 1000;
  // Rule errors of the checks on operands that the compiled grammar never gives.
  static constexpr int kBadIndexOperand = 28;
  static constexpr int kNoNodeOperand = 29;
  static constexpr int kStructNumberOver = 19;
  static constexpr int kPropertyVariablesOver = 23;
  static constexpr int kLengthListOver = 24;
  static constexpr int kArithmeticError = 66;

  struct Struct {
    std::uint16_t parent = kNoNode;
    std::uint16_t left = kNoNode;
    std::uint16_t first = kNoNode;
    std::uint16_t right = kNoNode;
    std::uint16_t last = kNoNode;
  };

  struct Environment {
    std::uint16_t ownNode = kNoNode;
    std::array<std::uint16_t, kRegisters> registers{};
    std::array<std::uint8_t, kRegisters> lengthHeads{};
    std::vector<std::uint8_t> activeLengths;
    std::array<Struct, kStructs> structs{};
    std::vector<std::uint8_t> activeStructs;
  };

  struct Level {
    std::array<std::uint16_t, kNodeVariables> nodes{};
    std::size_t nodeCount = 0;
    std::array<PropertyValue, kPropertyVariables> properties{};
    std::size_t propertyCount = 0;
  };

  struct Label {
    std::uint16_t node = kNoNode;
    std::uint8_t next = kNoLabel;
  };

  RuleMachine(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols, const RuleImage& image,
              const WellKnownSymbols& known, RuleDiagnostics& diagnostics, MachineHost& host);
  RuleMachine(const RuleMachine&) = delete;
  RuleMachine& operator=(const RuleMachine&) = delete;

  // The phase dictionaries the lookup instruction reads; none: every lookup finds nothing.
  void SetPhaseDictionaries(PhaseDictionaries* dictionaries) { dictionaries_ = dictionaries; }

  // The sentence driver's reset before a top rule runs: levels, save stacks, work stack, labels,
  // stop flag and stage counter back to their start.
  void ResetForSentence(std::uint32_t startTime);
  // Looks the rule up by name and runs it on the tree root: 0 when there is no such rule.
  std::uint8_t RunRuleByName(std::string_view name);
  std::uint8_t CallRule(std::uint16_t rule, std::uint16_t node);
  // Runs from the current instruction position until an end code.
  std::uint8_t ExecuteRuleCode();

  // The time limit in seconds (the profile's TRANS_TIME).
  std::uint32_t transTime = 60;

  // State the tests and the driver look at.
  std::uint32_t Steps() const { return steps_; }
  std::uint8_t StageCounter() const { return stageCounter_; }
  int CallDepth() const { return depth_; }
  std::size_t InstructionPosition() const { return position_; }
  std::size_t CodeBase() const { return base_; }
  std::uint16_t ReturnValue() const { return returnValue_; }
  std::size_t LevelNumber() const { return level_; }
  const Level& CurrentLevel() const { return levels_[level_]; }
  Environment& CurrentEnvironment() { return environments_[depth_ < 0 ? 0 : depth_]; }
  Environment& EnvironmentAt(std::size_t depth) { return environments_[depth]; }
  std::size_t WorkStackSize() const { return workTop_ + 1; }
  const PropertyValue& WorkTop() const { return workStack_[workTop_ < 0 ? 0 : workTop_]; }
  std::size_t FreeLabels() const;
  std::size_t TreeCopies() const { return treeCopies_.size(); }
  std::size_t NodeStackSize() const { return nodeStack_.size(); }
  const PropertyValue& BtPat() const { return btPat_; }
  // The rule the machine is in, by where it started (for the disassembler's listings).
  std::size_t CountLengthNodes(std::uint8_t slot) const;

 private:
  using Handler = std::uint16_t (RuleMachine::*)();
  static const std::array<Handler, 256>& Handlers();

  // Operand reading. Past the end of the code image every read is a fatal error and gives
  // 0xFF, which also ends every list.
  // Every operand is read through these, so they stand here to be inlined.
  std::uint8_t Byte() {
    if (position_ < codeSize_) [[likely]]
      return code_[position_++];
    return CodeOverrun();
  }
  std::uint16_t Word() {
    const std::uint16_t high = Byte();
    return static_cast<std::uint16_t>((high << 8) | Byte());
  }
  std::uint16_t Continuation() {
    const std::uint8_t c = Byte();
    if (c >= 0x80) return c;
    return static_cast<std::uint16_t>(0x8000 | (c << 8) | Byte());
  }
  std::uint8_t CodeOverrun();
  // A symbol operand: its id, or 0xFFFE and the text of a symbol to intern.
  std::uint16_t Symbol() {
    const std::uint16_t id = Word();
    return id != 0xFFFE ? id : InternedSymbol();
  }
  std::uint16_t InternedSymbol();
  std::string Text();
  // A register byte checked against the 100 registers; kRegisters when it is bad.
  std::uint8_t RegisterByte() {
    const std::uint8_t r = Byte();
    if (r < kRegisters) [[likely]]
      return r;
    return BadRegister();
  }
  std::uint8_t BadRegister();
  std::uint8_t StructByte();
  std::uint16_t& Register(std::uint8_t r) {
    static std::uint16_t sink;
    if (r >= kRegisters) [[unlikely]] {
      sink = kNoNode;
      return sink;
    }
    return CurrentEnvironment().registers[r];
  }
  std::uint16_t RegisterNode(std::uint8_t r) {
    const std::uint16_t n = Register(r);
    return IsNode(n) ? n : kNoNode;
  }
  // True when n is a node of the area; false, with a numbered rule error, otherwise.
  bool NeedNode(std::uint16_t n);
  bool IsNode(std::uint16_t n) const { return n != kNoNode && n < nodes_.NodeCapacity(); }
  bool Stopped() const { return diagnostics_.stopFlag != kRunning; }
  void Fatal(const std::string& trace);
  std::string Name(std::uint16_t symbol) { return symbols_.IdentStringXfer(symbol); }
  std::uint16_t Nil() const { return known_.Nil(); }
  std::uint16_t Known(std::size_t i) const { return known_.ids[i]; }
  std::uint8_t RunNested(std::size_t at);

  // Operands naming nodes and values.
  struct NodePlace {
    char kind = 0;
    std::uint8_t reg = 0;
    std::size_t variable = 0;
  };
  NodePlace ReadNodeOperand(const char* badKindTrace);
  std::uint16_t NodeAt(const NodePlace& place);
  void SetNodeAt(const NodePlace& place, std::uint16_t n);
  std::uint16_t ResolveNodeOperand(const char* badKindTrace);
  struct OutputPlace {
    char kind = 0;
    std::uint8_t reg = 0;
    std::uint16_t tag = 0;
    std::uint16_t property = 0;
  };
  OutputPlace ReadOutputOperand();
  void StoreSymbolToOutput(const OutputPlace& out, std::uint16_t symbol);
  void StoreBufferToOutput(const OutputPlace& out);
  PropertyValue* OutputRecord(const OutputPlace& out);
  void FetchOperand();
  void FetchOperandOfKind(char kind);
  // Fetches two operands, then the two continuations: the first when `test` holds for the
  // operands, the second otherwise or once the machine has stopped (the test is not run then).
  template <typename Test>
  std::uint16_t BranchOnOperands(const Test& test);
  // Index of the tag among the current level's node (or property) variables, newest first;
  // rule error 27 when there is none.
  std::size_t FindNodeVariable(std::uint16_t tag);
  std::size_t FindPropertyVariable(std::uint16_t name);
  PropertyValue* PropertyVariable(std::uint16_t name, bool btPatFirst);
  PropertyValue& Buffer() { return properties_.valueBuffer; }
  PropertyValue* PushWork();

  // Backtracking.
  void SaveTree(const char* overTrace);
  void RestoreTree(const char* emptyTrace);
  void DropTreeCopy();
  void OpenLevel();
  void UndoLevel();
  void CommitLevel();

  // Lengths and structs.
  std::uint8_t AllocLengthLabel();
  void ReleaseLengthChain(std::uint8_t first);
  bool IsActiveLength(std::uint8_t slot) const;
  void SaveRegisters(const std::vector<std::uint8_t>& regs);
  bool RestoreRegisters(const std::vector<std::uint8_t>& regs);
  std::vector<std::uint8_t> ReadRegisterList();
  // The operands of a length loop (extend, reduce): where its next and gata sequences start.
  struct LengthLoop {
    std::size_t minCount = 0, maxCount = 0;
    std::vector<std::uint8_t> regs;
    std::uint16_t first = 0, second = 0;
    std::size_t next = 0, gata = 0;
  };
  // Reads a length loop's operands and empties the length chains of its registers; false, with
  // the second continuation to answer, once stopped or when the operands are bad.
  bool StartLengthLoop(LengthLoop& loop);
  void ActivateStruct(std::uint8_t number);
  void StructUpkeep(std::uint16_t deleted);
  void UpdateStructsForLeaving(std::uint16_t n);
  std::uint16_t ChildBefore(std::uint16_t n) const;
  // True when a is n or one of n's ancestors: linking a below or beside n would make a cycle.
  bool IsAncestorOrSelf(std::uint16_t a, std::uint16_t n) const;
  std::uint16_t LastChild(std::uint16_t parent) const;
  void ReleaseEnvironmentLengths(Environment& env);
  // Appends the texts of a length item to the buffer; false at the 100-byte limit (stop flag 1).
  bool JoinLengthProperty(std::string& text);

  // Calls.
  std::uint8_t CallRepeating(std::uint16_t rule, std::uint16_t node);
  std::uint16_t MapCallResult(std::uint8_t result, std::uint16_t first, std::uint16_t second,
                              std::uint16_t third);
  std::uint16_t CallDictionaryRule(bool callIt);
  // The node a call works on: the register's node, or the calling rule's own node for 0xFF;
  // false, with the rule error, for a register outside the machine.
  bool CallNode(std::uint8_t r, std::uint16_t* node);
  // The rule of that name in the loaded rule files, or kNoSymbol.
  std::uint16_t CallableRule(const std::string& name);

  std::uint16_t Arithmetic(char op);

  // Iteration.
  std::uint16_t MapLoopResult(std::uint8_t result, std::uint16_t first, std::uint16_t second);
  std::uint8_t Walk(std::uint16_t n, int depth, int minDepth, int maxDepth, bool postOrder,
                    std::uint8_t loopReg, std::size_t body, int& visits);

  // Word builders.
  std::string ValueText();
  void StoreTextToOutput(const OutputPlace& out, const std::string& text);
  bool AppendItems(std::string& text, bool& stopped);

  // Handlers, by the opcode's effect.
  std::uint16_t OpBadOpcode();
  std::uint16_t OpBlock();
  std::uint16_t OpBlock3();
  std::uint16_t OpGoto();
  std::uint16_t OpSetFlag();
  std::uint16_t OpBranchFlag();
  std::uint16_t OpBranchLength();
  std::uint16_t OpStage();
  std::uint16_t OpSaveTree();
  std::uint16_t OpRestoreTree();
  std::uint16_t OpDropTree();
  std::uint16_t OpOpenLevel();
  std::uint16_t OpUndoLevel();
  std::uint16_t OpCommitLevel();
  std::uint16_t OpEnterScope();
  std::uint16_t OpLeaveScope();
  std::uint16_t OpCloseScope();
  std::uint16_t OpTry();
  std::uint16_t OpUndo();
  std::uint16_t OpCommit();
  std::uint16_t OpNewNode();
  std::uint16_t OpCopyRegister();
  std::uint16_t OpPushNode();
  std::uint16_t OpPopNode();
  std::uint16_t OpClearNode();
  std::uint16_t OpIfNone();
  std::uint16_t OpPush();
  std::uint16_t OpStoreWork();
  std::uint16_t OpVarSet();
  std::uint16_t OpVarNodeSet();
  std::uint16_t OpSet();
  std::uint16_t OpPropertyVariables();
  std::uint16_t OpNodeVariables();
  std::uint16_t OpVarGet();
  std::uint16_t OpVarBind();
  std::uint16_t OpDeclare();
  std::uint16_t OpDeclareLocal();
  std::uint16_t OpPropDelete();
  std::uint16_t OpEscape();
  std::uint16_t OpReleaseEscaped();
  std::uint16_t OpCall();
  std::uint16_t OpReturnValue();
  std::uint16_t OpCallDictionary();
  std::uint16_t OpDictionaryNames();
  std::uint16_t OpStructFromLength();
  std::uint16_t OpStructFromNode();
  std::uint16_t OpLengthCopy();
  std::uint16_t OpForgetStructs();
  std::uint16_t OpLengthLink();
  std::uint16_t OpSaveRegisters();
  std::uint16_t OpRestoreRegisters();
  std::uint16_t OpExtend();
  std::uint16_t OpReduce();
  std::uint16_t OpLengthSet();
  std::uint16_t OpSetEqual();
  std::uint16_t OpMember();
  std::uint16_t OpSuperset();
  std::uint16_t OpSubset();
  std::uint16_t OpIntersects();
  std::uint16_t OpIntersection();
  std::uint16_t OpUnion();
  std::uint16_t OpDifference();
  std::uint16_t OpAdd();
  std::uint16_t OpSubtract();
  std::uint16_t OpMultiply();
  std::uint16_t OpDivide();
  std::uint16_t OpWalk();
  std::uint16_t OpEachChild();
  std::uint16_t OpEachSibling();
  std::uint16_t OpChildStep();
  std::uint16_t OpSiblingStep();
  std::uint16_t OpChildCount();
  std::uint16_t OpDictionary();
  std::uint16_t OpDeleteChildren();
  std::uint16_t OpSwap();
  std::uint16_t OpFillProperties();
  std::uint16_t OpOverwriteProperties();
  std::uint16_t OpCopyAllProperties();
  std::uint16_t OpRaise();
  std::uint16_t OpExpand();
  std::uint16_t OpExpandHead();
  std::uint16_t OpKeepProperties();
  std::uint16_t OpReorder();
  std::uint16_t OpSort();
  std::uint16_t OpInsertAfter();
  std::uint16_t OpInsertFirst();
  std::uint16_t OpDetach();
  std::uint16_t OpDelete();
  std::uint16_t OpCopyProperties();
  std::uint16_t OpCopyTree();
  std::uint16_t OpStructSet();
  std::uint16_t OpStructDefine();
  std::uint16_t OpStructInsert();
  std::uint16_t OpAttachAfter();
  std::uint16_t OpAttachStruct();
  std::uint16_t OpAttachUnder();
  std::uint16_t OpStructDelete();
  std::uint16_t OpStructCut();
  std::uint16_t OpStructCopy();
  std::uint16_t OpCompare();
  std::uint16_t OpWordForm();
  std::uint16_t OpJoin();
  std::uint16_t OpGreatest();
  std::uint16_t OpEnds();
  std::uint16_t OpDecimal();
  std::uint16_t OpWide();
  std::uint16_t OpOrdinal();
  std::uint16_t OpWideDash();
  std::uint16_t OpCapital();
  std::uint16_t OpRemovePart();
  std::uint16_t OpKatakana();
  std::uint16_t OpLetters();
  std::uint16_t OpCommas();
  std::uint16_t OpOneCharacter();
  std::uint16_t OpSpaces();
  std::uint16_t OpSplit();
  std::uint16_t OpFirst();
  std::uint16_t OpTail();
  std::uint16_t OpNumberForm();

  TreeNodes& nodes_;
  PropertyTable& properties_;
  SymbolTable& symbols_;
  const RuleImage& image_;
  const WellKnownSymbols& known_;
  RuleDiagnostics& diagnostics_;
  MachineHost& host_;
  PhaseDictionaries* dictionaries_ = nullptr;
  // The record of the last dictionary lookup, kept for its room.
  std::vector<RecordProperty> dictionaryRecord_;

  // The code image where the running rules read it, taken again at the start of every run (a
  // reload between sentences may move it), so that an operand read is one compare and one load.
  const std::uint8_t* code_ = nullptr;
  std::size_t codeSize_ = 0;
  const std::array<Handler, 256>* handlers_ = nullptr;
  std::size_t position_ = 0;
  std::size_t base_ = 0;
  std::uint32_t steps_ = 0;
  int depth_ = 0;
  int runs_ = 0;
  std::uint16_t returnValue_ = 0;
  std::uint8_t branchFlag_ = 0;
  std::uint8_t stageCounter_ = 0;
  std::uint32_t startTime_ = 0;
  std::pair<int, int> lastCursor_{-1, -1};
  std::uint32_t nextAnimation_ = 0;
  int cursorImage_ = 1;

  std::vector<Environment> environments_;
  std::vector<Level> levels_;
  std::size_t level_ = 0;
  std::array<std::uint16_t, kNodeVariables> nodeTags_{};
  std::array<std::uint16_t, kPropertyVariables> propertyTags_{};
  PropertyValue btPat_;
  std::vector<std::uint16_t> nodeStack_;
  std::vector<std::uint16_t> treeCopies_;
  // Node lists of the loops and the sort, kept for their room: a loop's body may run another
  // loop, so each takes a list of its own from here and gives it back.
  std::vector<std::vector<std::uint16_t>> spareLists_;
  std::vector<std::uint16_t> TakeNodeList();
  void GiveNodeList(std::vector<std::uint16_t>&& list);
  // A list taken for the length of a scope.
  struct LentList {
    explicit LentList(RuleMachine& machine) : machine(machine), list(machine.TakeNodeList()) {}
    LentList(const LentList&) = delete;
    LentList& operator=(const LentList&) = delete;
    ~LentList() { machine.GiveNodeList(std::move(list)); }
    RuleMachine& machine;
    std::vector<std::uint16_t> list;
  };
  std::array<PropertyValue, kWorkStack> workStack_{};
  int workTop_ = -1;
  std::array<Label, kLabels> labels_{};
  std::uint8_t freeLabel_ = 0;
};

}  // namespace classic
