/*
 * Ties each opcode byte to its mnemonic and to the kinds of operands that follow it in rule code,
 * and translates the continuation codes 249 to 255 to names and back. FindOpcode serves code that
 * starts from bytes, as InstructionLength does, and FindMnemonic code that starts from text. Both
 * search one constant table from the top and return a pointer into it, which stays valid for the
 * whole program, or null when nothing matches.
 */
#include "classic/transfer/machine/opcode_layout.h"

#include <array>

namespace classic {

namespace {

// Each operand string must list the kinds in the order in which the handler reads them: "llnsssqc"
// is two letters, a node, three symbols, the noun-only symbol and the continuation, just as
// OpWordForm takes them. A string that disagrees makes whoever walks the code look for the next
// instruction at the wrong byte. Numbers and mnemonics must stay unique, since the searches stop
// at the first match.
constexpr OpcodeLayout kLayouts[] = {
    {1, "walk", "rbbcc"},
    {2, "each-child", "rrlRcc"},
    {3, "each-sibling", "rrlRcc"},
    {4, "block", "cc"},
    {5, "block3", "ccc"},
    {10, "child", "rrlbcc"},
    {11, "sibling", "rrlbcc"},
    {12, "child-count", "rblcc"},
    {30, "save-tree", "c"},
    {31, "restore-tree", "c"},
    {32, "drop-tree", "c"},
    {33, "open-level", "c"},
    {34, "undo-level", "c"},
    {35, "commit-level", "c"},
    {36, "enter-scope", "c"},
    {37, "leave-scope", "c"},
    {38, "close-scope", "c"},
    {39, "try", "c"},
    {40, "undo", "c"},
    {41, "commit", "c"},
    {50, "set-equal", "iicc"},
    {51, "member", "iicc"},
    {52, "declare", "sllSc"},
    {53, "prop-delete", "sc"},
    {54, "escape", "sc"},
    {55, "superset", "iicc"},
    {56, "intersects", "iicc"},
    {57, "push", "ic"},
    {58, "store-work", "oc"},
    {59, "intersection", "ic"},
    {60, "union", "ic"},
    {61, "difference", "ic"},
    {62, "add", "ic"},
    {63, "subtract", "ic"},
    {64, "multiply", "ic"},
    {65, "divide", "ic"},
    {66, "subset", "iicc"},
    {67, "declare-local", "sllSc"},
    {68, "release-escaped", "c"},
    {69, "compare", "lliicc"},
    {100, "set", "rsic"},
    {101, "insert-after", "rrlc"},
    {102, "insert-first", "rrllc"},
    {104, "delete-children", "rc"},
    {105, "detach", "rc"},
    {106, "delete", "rc"},
    {107, "struct-set", "bsic"},
    {108, "struct", "brbbc"},
    {109, "struct-insert", "brlc"},
    {110, "attach-after", "rbc"},
    {111, "attach-struct", "bbc"},
    {112, "attach-under", "rblc"},
    {113, "struct-delete", "bc"},
    {114, "struct-cut", "bc"},
    {115, "copy-props", "rrlc"},
    {116, "copy-tree", "rrc"},
    {117, "struct-copy", "bbc"},
    {118, "length-set", "rsic"},
    {119, "var-set", "tic"},
    {120, "dict", "rsbsscc"},
    {121, "var-node-set", "tsic"},
    {122, "swap", "rrc"},
    {123, "struct-length", "bblc"},
    {124, "fill-props", "nnc"},
    {125, "overwrite-props", "nnc"},
    {126, "copy-all-props", "nnc"},
    {127, "new", "rc"},
    {128, "raise", "rc"},
    {129, "expand", "rssssc"},
    {130, "struct-node", "rbc"},
    {131, "length-copy", "bbc"},
    {132, "forget", "Bc"},
    {133, "length-link", "blc"},
    {134, "word-form", "llnsssqc"},
    {135, "expand-head", "rsssssc"},
    {138, "keep-props", "nSc"},
    {150, "join", "oIc"},
    {151, "greatest", "oJc"},
    {152, "ends", "oiic"},
    {153, "decimal", "oIIc"},
    {154, "wide", "oic"},
    {155, "ordinal", "oic"},
    {156, "wide-dash", "oic"},
    {157, "capital", "oic"},
    {158, "remove-part", "oiilc"},
    {159, "reorder", "rnsSc"},
    {160, "katakana", "oic"},
    {161, "letters", "oic"},
    {162, "sort", "rnslc"},
    {163, "commas", "oic"},
    {164, "one-char", "oic"},
    {165, "spaces", "oic"},
    {166, "split", "oic"},
    {167, "first", "oic"},
    {168, "tail", "oiic"},
    {169, "number-form", "oic"},
    {201, "call", "srccc"},
    {202, "return-value", "bc"},
    {203, "save", "Rc"},
    {204, "restore", "Rcc"},
    {205, "extend", "bbRccc"},
    {206, "prop-vars", "Tc"},
    {207, "node-vars", "Tc"},
    {208, "var-get", "trc"},
    {209, "var-bind", "rtc"},
    {210, "dict-names", "lzvrccc"},
    {211, "reduce", "bbRccc"},
    {212, "copy-reg", "rRc"},
    {213, "if-length", "bcc"},
    {214, "goto", "c"},
    {215, "call-dict", "lzvrccc"},
    {216, "push-node", "nc"},
    {217, "pop-node", "nc"},
    {218, "flag", "lc"},
    {219, "if-flag", "cc"},
    {220, "clear", "nc"},
    {221, "if-none", "ncc"},
    {222, "stage", "bbc"},
};

// The order is fixed: the index is the code minus 250, so "return" is 251 and "second" is 255, the
// values that OpBlock and OpBlock3 switch on.
constexpr std::array<std::string_view, 6> kCodeNames = {"go", "return", "third", "repeat", "first", "second"};

}  // namespace

const OpcodeLayout* FindOpcode(std::uint8_t opcode) {
  for (const OpcodeLayout& l : kLayouts)
    if (l.opcode == opcode) return &l;
  return nullptr;
}

const OpcodeLayout* FindMnemonic(std::string_view mnemonic) {
  for (const OpcodeLayout& l : kLayouts)
    if (l.mnemonic == mnemonic) return &l;
  return nullptr;
}

// "next" is handled apart because 249 lies below the codes of the array. "third" is found at index
// 2 and gives 252; an unknown name gives nothing.
std::optional<std::uint8_t> ContinuationCode(std::string_view name) {
  if (name == "next") return 249;
  for (std::size_t i = 0; i < 6; ++i)
    if (kCodeNames[i] == name) return static_cast<std::uint8_t>(250 + i);
  return std::nullopt;
}

std::string_view ContinuationName(std::uint8_t code) {
  if (code == 249) return "next";
  // The index cannot pass 5, because a byte ends at 255. Codes below 249 have no name and give an
  // empty view.
  if (code >= 250) return kCodeNames[code - 250];
  return {};
}

}  // namespace classic
