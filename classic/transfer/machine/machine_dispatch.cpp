// The dispatch table: one handler per opcode byte; bytes that are no opcode get the handler
// that stops the sentence.
#include "classic/transfer/machine/rule_machine.h"

namespace classic {

// The index is the opcode byte itself. With 256 entries each byte value has a slot, so a lookup
// needs no range check.
const std::array<RuleMachine::Handler, 256>& RuleMachine::Handlers() {
  // Built once, on the first call; the language makes that safe when several threads come first
  // together. It holds member pointers and no machine's state, so one table serves all RuleMachine
  // objects.
  static const std::array<Handler, 256> table = [] {
    std::array<Handler, 256> t{};
    // Has to come before the assignments, which overwrite it. Numbers without a line below, such
    // as 0 or 6, keep this handler, so no entry is a null pointer.
    t.fill(&RuleMachine::OpBadOpcode);
    // Each number is assigned once, so the order of these lines has no effect. The numbers
    // themselves must match the bytes in the rule code.
    t[1] = &RuleMachine::OpWalk;
    t[2] = &RuleMachine::OpEachChild;
    t[3] = &RuleMachine::OpEachSibling;
    t[10] = &RuleMachine::OpChildStep;
    t[11] = &RuleMachine::OpSiblingStep;
    t[12] = &RuleMachine::OpChildCount;
    t[50] = &RuleMachine::OpSetEqual;
    t[51] = &RuleMachine::OpMember;
    t[55] = &RuleMachine::OpSuperset;
    t[56] = &RuleMachine::OpIntersects;
    t[59] = &RuleMachine::OpIntersection;
    t[60] = &RuleMachine::OpUnion;
    t[61] = &RuleMachine::OpDifference;
    t[62] = &RuleMachine::OpAdd;
    t[63] = &RuleMachine::OpSubtract;
    t[64] = &RuleMachine::OpMultiply;
    t[65] = &RuleMachine::OpDivide;
    t[66] = &RuleMachine::OpSubset;
    // The lines are not in numeric order: 4 and 5 stand after 66. Look through the whole table
    // before giving a number to a new handler, as a second assignment would silently replace the
    // first.
    t[4] = &RuleMachine::OpBlock;
    t[5] = &RuleMachine::OpBlock3;
    t[30] = &RuleMachine::OpSaveTree;
    t[31] = &RuleMachine::OpRestoreTree;
    t[32] = &RuleMachine::OpDropTree;
    t[33] = &RuleMachine::OpOpenLevel;
    t[34] = &RuleMachine::OpUndoLevel;
    t[35] = &RuleMachine::OpCommitLevel;
    t[36] = &RuleMachine::OpEnterScope;
    t[37] = &RuleMachine::OpLeaveScope;
    t[38] = &RuleMachine::OpCloseScope;
    t[39] = &RuleMachine::OpTry;
    t[40] = &RuleMachine::OpUndo;
    t[41] = &RuleMachine::OpCommit;
    t[52] = &RuleMachine::OpDeclare;
    t[53] = &RuleMachine::OpPropDelete;
    t[54] = &RuleMachine::OpEscape;
    t[57] = &RuleMachine::OpPush;
    t[58] = &RuleMachine::OpStoreWork;
    t[67] = &RuleMachine::OpDeclareLocal;
    t[68] = &RuleMachine::OpReleaseEscaped;
    t[100] = &RuleMachine::OpSet;
    t[101] = &RuleMachine::OpInsertAfter;
    t[102] = &RuleMachine::OpInsertFirst;
    t[105] = &RuleMachine::OpDetach;
    t[106] = &RuleMachine::OpDelete;
    t[107] = &RuleMachine::OpStructSet;
    t[108] = &RuleMachine::OpStructDefine;
    t[109] = &RuleMachine::OpStructInsert;
    t[110] = &RuleMachine::OpAttachAfter;
    t[111] = &RuleMachine::OpAttachStruct;
    t[112] = &RuleMachine::OpAttachUnder;
    t[113] = &RuleMachine::OpStructDelete;
    t[114] = &RuleMachine::OpStructCut;
    t[115] = &RuleMachine::OpCopyProperties;
    t[116] = &RuleMachine::OpCopyTree;
    t[117] = &RuleMachine::OpStructCopy;
    t[104] = &RuleMachine::OpDeleteChildren;
    t[122] = &RuleMachine::OpSwap;
    t[124] = &RuleMachine::OpFillProperties;
    t[125] = &RuleMachine::OpOverwriteProperties;
    t[126] = &RuleMachine::OpCopyAllProperties;
    t[128] = &RuleMachine::OpRaise;
    t[129] = &RuleMachine::OpExpand;
    t[135] = &RuleMachine::OpExpandHead;
    t[138] = &RuleMachine::OpKeepProperties;
    t[159] = &RuleMachine::OpReorder;
    t[162] = &RuleMachine::OpSort;
    // Handlers read their own operands from the rule code: this one a register, a property and a
    // value, OpLengthCopy two registers. A number pointed at the wrong handler would therefore
    // misread the bytes that follow it too.
    t[118] = &RuleMachine::OpLengthSet;
    t[119] = &RuleMachine::OpVarSet;
    t[121] = &RuleMachine::OpVarNodeSet;
    t[123] = &RuleMachine::OpStructFromLength;
    t[127] = &RuleMachine::OpNewNode;
    t[130] = &RuleMachine::OpStructFromNode;
    t[131] = &RuleMachine::OpLengthCopy;
    t[132] = &RuleMachine::OpForgetStructs;
    t[133] = &RuleMachine::OpLengthLink;
    t[201] = &RuleMachine::OpCall;
    t[202] = &RuleMachine::OpReturnValue;
    t[203] = &RuleMachine::OpSaveRegisters;
    t[204] = &RuleMachine::OpRestoreRegisters;
    // Reads the same operands as 211, through StartLengthLoop. This one tries the shortest length
    // first, 211 the longest.
    t[205] = &RuleMachine::OpExtend;
    t[206] = &RuleMachine::OpPropertyVariables;
    t[207] = &RuleMachine::OpNodeVariables;
    t[208] = &RuleMachine::OpVarGet;
    t[209] = &RuleMachine::OpVarBind;
    // Shares its operand layout with 215, as both go through CallDictionaryRule, so a change to
    // that reader affects both opcodes.
    t[210] = &RuleMachine::OpDictionaryNames;
    t[211] = &RuleMachine::OpReduce;
    t[212] = &RuleMachine::OpCopyRegister;
    t[213] = &RuleMachine::OpBranchLength;
    t[214] = &RuleMachine::OpGoto;
    t[215] = &RuleMachine::OpCallDictionary;
    t[216] = &RuleMachine::OpPushNode;
    t[217] = &RuleMachine::OpPopNode;
    t[218] = &RuleMachine::OpSetFlag;
    t[219] = &RuleMachine::OpBranchFlag;
    t[220] = &RuleMachine::OpClearNode;
    t[221] = &RuleMachine::OpIfNone;
    t[222] = &RuleMachine::OpStage;
    return t;
  }();
  return table;
}

}  // namespace classic
