/*
 * Measures instructions of compiled rule code without running them and uses the lengths to tell
 * whether an image was cut short. InstructionLength looks up the layout of an opcode and lets
 * OperandWalk step over one operand for each letter of it. CheckRuleImage finds the rule that
 * starts last in the file and measures its way from there to the end. Each step tests the limit
 * before it moves, and after a failed step the position of the walk has no meaning.
 */
#include "classic/transfer/machine/rule_code_check.h"

#include <algorithm>

#include "classic/transfer/machine/opcode_layout.h"

namespace classic {

namespace {

// Steps over the operands of one instruction, as the layout of its opcode gives them.
class OperandWalk {
 public:
  OperandWalk(const std::vector<std::uint8_t>& code, std::size_t at, std::size_t end)
      : code_(code), at_(at), end_(end) {}

  std::size_t At() const { return at_; }

  bool Operand(char kind) {
    switch (kind) {
      case 'c':
        if (!Take(1)) return false;
        // A first byte with its top bit set is the whole continuation, such as 249; a lower one is
        // the first half of a two-byte value.
        return code_[at_ - 1] >= 0x80 || Take(1);
      case 'b':
      case 'r':
      case 'l':
        return Take(1);
      case 's':
      case 'q':
        return Symbol(true);
      case 't':
      case 'u':
        return Take(2);
      case 'n':
        if (!Has(1)) return false;
        if (code_[at_] == 'N') return Take(2);
        if (code_[at_] == 'T') return Take(3);
        return Take(1);
      case 'i':
        return Input();
      case 'o':
        return Output();
      case 'v':
        if (!Has(1)) return false;
        // Here 'N' stands alone, without the register byte that follows it in a node operand.
        return code_[at_] == 'N' ? Take(1) : Input();
      case 'z':
        return Text();
      case 'R':
      case 'B':
        return ByteList([this] { return Take(1); });
      case 'S':
        return Symbols();
      case 'T':
        return ByteList([this] { return Take(2); });
      case 'I':
        // ByteList has already made sure that the first byte of the item exists, so it can be read
        // here. An 'L' item is the letter, a slot byte and a symbol.
        return ByteList([this] { return code_[at_] == 'L' ? Take(2) && Symbol(true) : Input(); });
      case 'J':
        return ByteList([this] { return Input(); });
      default:
        return false;
    }
  }

 private:
  bool Has(std::size_t n) const { return at_ + n <= end_; }
  bool Take(std::size_t n) {
    if (!Has(n)) return false;
    at_ += n;
    return true;
  }
  bool Text() {
    while (at_ < end_ && code_[at_] != 0) ++at_;
    return Take(1);
  }
  // The bytes FF FE announce a name written in the code: FF FE 'A' 'B' 00 takes five bytes, a
  // plain symbol two.
  bool Symbol(bool inlineAllowed) {
    if (!Has(2)) return false;
    const bool inlined = code_[at_] == 0xFF && code_[at_ + 1] == 0xFE;
    at_ += 2;
    return !(inlined && inlineAllowed) || Text();
  }
  bool Symbols() {
    for (;;) {
      if (!Has(2)) return false;
      // The end mark must be looked for first, because Symbol would step over it as an ordinary
      // symbol.
      if (code_[at_] == 0xFF && code_[at_ + 1] == 0xFF) return Take(2);
      if (!Symbol(true)) return false;
    }
  }
  bool Input() {
    if (!Take(1)) return false;
    switch (code_[at_ - 1]) {
      case 'E':
        return Symbol(true);
      case 'S':
        return Symbols();
      case 'P':
        return Take(1) && Symbol(true);
      case 'T':
        return Take(2) && Symbol(true);
      case 'V':
        return Take(2);
      default:
        return true;
    }
  }
  bool Output() {
    if (!Take(1)) return false;
    switch (code_[at_ - 1]) {
      case 'P':
        return Take(1) && Symbol(true);
      case 'T':
        return Take(2) && Symbol(true);
      case 'V':
      // In an output 'E' is followed by two plain bytes, whereas in an input it is a symbol that
      // may carry an inline name.
      case 'E':
        return Take(2);
      default:
        return true;
    }
  }
  // Only the first byte of an item is compared with 0xFF, so that value may occur further inside
  // one. The loop must end, since each item moves the position on by at least one byte.
  template <typename F>
  bool ByteList(F&& item) {
    for (;;) {
      if (!Has(1)) return false;
      if (code_[at_] == 0xFF) return Take(1);
      if (!item()) return false;
    }
  }

  const std::vector<std::uint8_t>& code_;
  std::size_t at_;
  std::size_t end_;
};

}  // namespace

std::optional<std::size_t> InstructionLength(const std::vector<std::uint8_t>& code, std::size_t at,
                                             std::size_t end) {
  if (at >= end || at >= code.size()) return std::nullopt;
  const OpcodeLayout* layout = FindOpcode(code[at]);
  if (!layout) return std::nullopt;
  end = std::min(end, code.size());
  OperandWalk walk(code, at + 1, end);
  char firstLetter = 0;
  for (std::size_t k = 0; k < layout->operands.size(); ++k) {
    const char kind = layout->operands[k];
    // A word-form that begins with 'V' or 'A' has no bytes for this operand, so nothing may be
    // stepped over.
    if (kind == 'q' && firstLetter != 'N') continue;
    if (k == 0 && kind == 'l' && walk.At() < end) firstLetter = static_cast<char>(code[walk.At()]);
    if (!walk.Operand(kind)) return std::nullopt;
  }
  // The length includes the opcode byte: a goto with a one-byte continuation gives 2.
  return walk.At() - at;
}

std::optional<std::string> CheckRuleImage(const RuleImage& image) {
  // The image carries ten zero bytes after the file.
  const std::size_t fileSize = image.code.size() >= 10 ? image.code.size() - 10 : image.code.size();
  // The greatest offset decides which rule is last, so the index may be in any order.
  std::size_t last = 0;
  bool any = false;
  for (const RuleIndexEntry& e : image.index) {
    if (e.symbol == 0xFFFF) continue;
    if (e.offset >= fileSize) return "GROM.ROM is shorter than its rule index says (cut short?)";
    last = std::max<std::size_t>(last, e.offset);
    any = true;
  }
  if (!any) return std::nullopt;
  // The last rule's code runs to the end of the file: an instruction that does not end inside
  // it was cut. A byte that is no opcode ends the look (what follows is not ours to judge).
  for (std::size_t at = last + 1; at < fileSize;) {
    if (!FindOpcode(image.code[at])) break;
    const auto length = InstructionLength(image.code, at, fileSize);
    if (!length) return "GROM.ROM ends inside an instruction of its last rule (cut short?)";
    at += *length;
  }
  return std::nullopt;
}

}  // namespace classic
