/*
 * Turns a loaded rule image back into rule text. The index gives no code lengths, so the rules are
 * sorted by offset and each one ends where the next begins. The decoder first produces all
 * instructions of a rule with their jump targets left out, because a label can be given only once
 * it is known where instructions start. The targets are then inserted and the lines written. Code
 * that cannot be decoded leaves a comment line in the output, and the work goes on with the next
 * rule.
 */
#include "tools/classic-rule-asm/rule_disassembler.h"

#include <algorithm>
#include <map>
#include <set>

#include "classic/transfer/machine/opcode_layout.h"

namespace classic {

namespace {

// Tells whether the assembler's tokenizer would give the name back unchanged without quotes. A
// leading "!", "#" or "@" would make it an inline name, a number or a jump, and a trailing ":"
// could make it a label.
bool IsBare(const std::string& name) {
  if (name.empty() || name == "(" || name == ")") return false;
  if (name[0] == '!' || name[0] == '#' || name[0] == '@') return false;
  if (name.back() == ':') return false;
  for (unsigned char c : name)
    if (c <= ' ' || c >= 0x7F || c == '(' || c == ')' || c == '"' || c == ';' || c == '\\') return false;
  return true;
}

// Writes the escapes that the assembler's tokenizer undoes: byte 9 becomes \x09. A line break is
// escaped too, which keeps an instruction on one line. Bytes from 0x80 up pass unchanged.
std::string Quote(const std::string& name) {
  std::string out = "\"";
  for (unsigned char c : name) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Decodes the instructions of one rule; stops at the end of the rule's bytes or at the first
// byte that is no opcode.
class Decoder {
 public:
  // The base is the first byte after the one that the machine skips, and jumps count from it. The
  // code is held by reference and must have at least end bytes.
  Decoder(const std::vector<std::uint8_t>& code, std::size_t base, std::size_t end, SymbolTable& symbols)
      : code_(code), base_(base), end_(end), symbols_(symbols) {}

  // One decoded line. The vectors jumps and jumpSpots run in parallel, and the spots rise from
  // left to right.
  struct Instruction {
    std::size_t at;
    std::string text;
    std::vector<std::size_t> jumps;      // offsets from the base
    std::vector<std::size_t> jumpSpots;  // where in text the jump's placeholder stands
  };

  // False when decoding stopped at a bad byte.
  bool Run(std::vector<Instruction>& out, std::string& why) {
    // Instructions decoded before a bad byte stay in out, so the caller can still print them.
    position_ = base_;
    while (position_ < end_) {
      Instruction ins;
      ins.at = position_ - base_;
      const OpcodeLayout* layout = FindOpcode(code_[position_]);
      if (!layout) {
        why = "no opcode " + std::to_string(code_[position_]) + " at " + std::to_string(ins.at);
        return false;
      }
      ++position_;
      // Put and Continuation write through this pointer. It refers to the local instruction and is
      // set anew for each one.
      current_ = &ins;
      ins.text = std::string(layout->mnemonic);
      char firstLetter = 0;
      for (std::size_t k = 0; k < layout->operands.size(); ++k) {
        const char kind = layout->operands[k];
        if (kind == 'q' && firstLetter != 'N') continue;
        // The letter is looked at before Operand consumes it, because a later "q" operand is
        // present only after N. The assembler follows the same rule.
        if (k == 0 && kind == 'l' && position_ < end_) firstLetter = static_cast<char>(code_[position_]);
        if (!Operand(kind)) {
          why = "operands run past the rule at " + std::to_string(ins.at);
          return false;
        }
      }
      out.push_back(std::move(ins));
    }
    return true;
  }

 private:
  // Byte and Word read without a test, so callers ask here first. The limit is the end of the
  // rule, which keeps a damaged operand from running into the next rule.
  bool Has(std::size_t n) const { return position_ + n <= end_; }
  std::uint8_t Byte() { return code_[position_++]; }
  std::uint16_t Word() {
    // The high byte is read in a statement of its own, which fixes the order of the two reads: 01
    // 2C gives 300.
    const std::uint16_t high = Byte();
    return static_cast<std::uint16_t>((high << 8) | Byte());
  }
  void Put(const std::string& s) { current_->text += " " + s; }

  std::string SymbolName(std::uint16_t id) {
    // An id beyond the table has no name. As "#number" it assembles to the same word again.
    if (id >= symbols_.SymbolCount()) return "#" + std::to_string(id);
    const std::string name = symbols_.IdentStringXfer(id);
    return IsBare(name) ? name : Quote(name);
  }

  bool Symbol(bool inlineAllowed) {
    if (!Has(2)) return false;
    const std::uint16_t id = Word();
    // The inline name runs to its zero byte, which is skipped. Without one before the end of the
    // rule the operand fails.
    if (id == 0xFFFE && inlineAllowed) {
      std::string name;
      while (position_ < end_ && code_[position_] != 0) name += static_cast<char>(code_[position_++]);
      if (position_ >= end_) return false;
      ++position_;
      Put(IsBare(name) ? "!" + name : "!" + Quote(name));
      return true;
    }
    // The two marker words are written as numbers, 65534 and 65535, and are not looked up as
    // symbols.
    Put(id == 0xFFFE || id == 0xFFFF ? "#" + std::to_string(id) : SymbolName(id));
    return true;
  }

  bool Register() {
    if (!Has(1)) return false;
    Put("r" + std::to_string(Byte()));
    return true;
  }

  bool Letter() {
    if (!Has(1)) return false;
    const std::uint8_t c = Byte();
    // Characters with a meaning in the rule text are written by number, so a semicolon becomes
    // "#59" and does not start a comment.
    if (c > ' ' && c < 0x7F && c != '(' && c != ')' && c != '"' && c != ';' && c != '#' && c != '!')
      Put(std::string(1, static_cast<char>(c)));
    else
      Put("#" + std::to_string(c));
    return true;
  }

  bool Continuation() {
    if (!Has(1)) return false;
    const std::uint8_t c = Byte();
    if (c >= 0x80) {
      const std::string_view name = ContinuationName(c);
      Put(name.empty() ? std::to_string(c) : std::string(name));
      return true;
    }
    if (!Has(1)) return false;
    // The first byte is below 0x80 and is the high half of the offset. The text gets just a blank,
    // and the place after it is noted for the target that DisassembleRules inserts.
    const std::size_t offset = static_cast<std::size_t>((c << 8) | Byte());
    current_->text += " ";
    current_->jumpSpots.push_back(current_->text.size());
    current_->jumps.push_back(offset);
    return true;
  }

  bool Input() {
    if (!Has(1)) return false;
    const char kind = static_cast<char>(Byte());
    Put(std::string(1, kind));
    switch (kind) {
      case 'E':
        return Symbol(true);
      case 'S':
        Put("(");
        for (;;) {
          if (!Has(2)) return false;
          // The end mark is tested before the item, since Symbol would take 0xFFFF for a symbol
          // number.
          if (code_[position_] == 0xFF && code_[position_ + 1] == 0xFF) {
            position_ += 2;
            break;
          }
          if (!Symbol(true)) return false;
        }
        Put(")");
        return true;
      case 'P':
        return Register() && Symbol(true);
      case 'T':
        return Symbol(false) && Symbol(true);
      case 'V':
        return Symbol(false);
      default:
        return true;
    }
  }

  bool Output() {
    if (!Has(1)) return false;
    const char kind = static_cast<char>(Byte());
    Put(std::string(1, kind));
    switch (kind) {
      case 'P':
        return Register() && Symbol(true);
      case 'T':
        return Symbol(false) && Symbol(true);
      case 'V':
      case 'E':
        return Symbol(false);
      default:
        return true;
    }
  }

  // Reads items up to a single 0xFF byte. At least one byte is left when item is called, so an
  // item may read its first byte without a test, and it must read one for the loop to advance.
  template <typename F>
  bool ByteList(F&& item) {
    Put("(");
    for (;;) {
      if (!Has(1)) return false;
      if (code_[position_] == 0xFF) {
        ++position_;
        break;
      }
      if (!item()) return false;
    }
    Put(")");
    return true;
  }

  // The counterpart of Assembler::Operand: each letter must read the bytes that the assembler
  // writes for it. False means that the operand is incomplete or its kind is unknown.
  bool Operand(char kind) {
    switch (kind) {
      case 'c':
        return Continuation();
      case 'b':
        if (!Has(1)) return false;
        Put(std::to_string(Byte()));
        return true;
      case 'r':
        return Register();
      case 'l':
        return Letter();
      case 's':
      case 'q':
        return Symbol(true);
      case 't':
      case 'u':
        return Symbol(false);
      case 'n':
        if (!Has(1)) return false;
        if (code_[position_] == 'N') {
          ++position_;
          Put("N");
          return Register();
        }
        if (code_[position_] == 'T') {
          ++position_;
          Put("T");
          return Symbol(false);
        }
        return Letter();
      case 'i':
        return Input();
      case 'o':
        return Output();
      case 'v':
        if (!Has(1)) return false;
        if (code_[position_] == 'N') {
          ++position_;
          Put("N");
          return true;
        }
        return Input();
      case 'z': {
        std::string text;
        while (position_ < end_ && code_[position_] != 0) text += static_cast<char>(code_[position_++]);
        if (position_ >= end_) return false;
        ++position_;
        // The text is quoted even when it is plain, so an empty one still appears as a token.
        Put(Quote(text));
        return true;
      }
      case 'R':
        return ByteList([this] { return Register(); });
      case 'B':
        return ByteList([this] {
          Put(std::to_string(Byte()));
          return true;
        });
      case 'S':
        Put("(");
        for (;;) {
          if (!Has(2)) return false;
          if (code_[position_] == 0xFF && code_[position_ + 1] == 0xFF) {
            position_ += 2;
            break;
          }
          if (!Symbol(true)) return false;
        }
        Put(")");
        return true;
      case 'T':
        return ByteList([this] { return Has(2) && Symbol(false); });
      case 'I':
        return ByteList([this] {
          if (code_[position_] == 'L') {
            ++position_;
            Put("L");
            if (!Has(1)) return false;
            Put(std::to_string(Byte()));
            return Symbol(true);
          }
          return Input();
        });
      case 'J':
        return ByteList([this] { return Input(); });
      default:
        return false;
    }
  }

  const std::vector<std::uint8_t>& code_;
  std::size_t base_;
  std::size_t end_;
  SymbolTable& symbols_;
  std::size_t position_ = 0;
  Instruction* current_ = nullptr;
};

}  // namespace

std::string DisassembleRules(const RuleImage& image, SymbolTable& symbols) {
  std::vector<std::pair<std::uint32_t, std::uint16_t>> rules;
  // Index entries with symbol 0xFFFF name no rule and are left out.
  for (const RuleIndexEntry& e : image.index)
    if (e.symbol != 0xFFFF) rules.emplace_back(e.offset, e.symbol);
  std::sort(rules.begin(), rules.end());
  // The image carries ten zero bytes after the file.
  const std::size_t codeEnd = image.code.size() >= 10 ? image.code.size() - 10 : image.code.size();
  std::string out;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::size_t start = rules[i].first;
    const std::size_t end = i + 1 < rules.size() ? rules[i + 1].first : codeEnd;
    const std::string name = symbols.IdentStringXfer(rules[i].second);
    out += "rule " + (IsBare(name) ? name : Quote(name)) + "\n";
    // A bad offset in the index is caught here. After this test start + 1 is at most end, and end
    // lies within the code.
    if (start >= end || end > codeEnd) {
      out += "; the rule's code lies outside the image\n";
      continue;
    }
    Decoder decoder(image.code, start + 1, end, symbols);
    std::vector<Decoder::Instruction> instructions;
    std::string why;
    const bool whole = decoder.Run(instructions, why);
    std::set<std::size_t> starts;
    for (const auto& ins : instructions) starts.insert(ins.at);
    std::set<std::size_t> targets;
    // A jump gets a label only when it lands on the start of a decoded instruction. One into the
    // middle of an instruction, or outside the decoded part, keeps its number.
    for (const auto& ins : instructions)
      for (std::size_t j : ins.jumps)
        if (starts.count(j)) targets.insert(j);
    for (auto& ins : instructions) {
      // The targets go in from right to left, because an insertion shifts the text behind it and
      // would make the later spots wrong.
      for (std::size_t k = ins.jumps.size(); k-- > 0;) {
        const std::size_t j = ins.jumps[k];
        // A jump to offset 12 becomes "@L12" with a line "L12:" before its target, or plain "@12"
        // when no instruction starts there.
        const std::string text = targets.count(j) ? "@L" + std::to_string(j) : "@" + std::to_string(j);
        ins.text.insert(ins.jumpSpots[k], text);
      }
      if (targets.count(ins.at)) out += "L" + std::to_string(ins.at) + ":\n";
      out += "  " + ins.text + "\n";
    }
    if (!whole) out += "; " + why + "\n";
  }
  return out;
}

}  // namespace classic
