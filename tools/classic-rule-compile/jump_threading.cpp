#include "tools/classic-rule-compile/jump_threading.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "classic/transfer/machine/opcode_layout.h"

namespace classic {

namespace {

// Instructions that run the code after them as a nested body (blocks, loops, length loops):
// their "next" is not a plain step to the following instruction, so it is left alone.
const std::set<std::string_view>& NestingMnemonics() {
  static const std::set<std::string_view> names = [] {
    std::set<std::string_view> s;
    for (std::uint8_t op : {1, 2, 3, 4, 5, 205, 211})
      if (const OpcodeLayout* layout = FindOpcode(op)) s.insert(layout->mnemonic);
    return s;
  }();
  return names;
}

bool IsContinuation(std::string_view token) {
  if (token.size() > 1 && token[0] == '@') return true;
  if (ContinuationCode(token)) return true;
  return !token.empty() &&
         std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct Instruction {
  std::string head;                    // the mnemonic and the operands before the continuations
  std::vector<std::string> continues;  // the continuations, in order
  bool nesting = false;
  bool Goto() const { return head == "goto" && continues.size() == 1; }
};

struct Line {
  enum class Kind { kOther, kRule, kLabel, kInstruction } kind = Kind::kOther;
  std::string text;
  std::string label;
  Instruction instruction;
};

Line ParseLine(std::string_view text) {
  Line line;
  line.text = std::string(text);
  if (text.starts_with("rule ")) {
    line.kind = Line::Kind::kRule;
    return line;
  }
  if (!text.empty() && text.back() == ':' && text.find(' ') == std::string_view::npos) {
    line.kind = Line::Kind::kLabel;
    line.label = std::string(text.substr(0, text.size() - 1));
    return line;
  }
  const std::string_view mnemonic = text.substr(0, text.find(' '));
  const OpcodeLayout* layout = FindMnemonic(mnemonic);
  // A comment could hide the continuations; the compiler writes none, and such a line is kept.
  if (!layout || text.find(';') != std::string_view::npos) return line;
  const auto count =
      static_cast<std::size_t>(std::count(layout->operands.begin(), layout->operands.end(), 'c'));
  // The continuations are the last operands of every layout, and none holds a blank.
  std::vector<std::string> continues(count);
  std::string_view rest = text;
  for (std::size_t i = count; i-- > 0;) {
    const std::size_t blank = rest.rfind(' ');
    if (blank == std::string_view::npos) return line;
    const std::string_view token = rest.substr(blank + 1);
    if (!IsContinuation(token)) return line;
    continues[i] = std::string(token);
    rest = rest.substr(0, blank);
  }
  line.kind = Line::Kind::kInstruction;
  line.instruction.head = std::string(rest);
  line.instruction.continues = std::move(continues);
  line.instruction.nesting = NestingMnemonics().count(mnemonic) > 0;
  return line;
}

// Threads the jumps of one rule, lines [from, to).
std::size_t ThreadRule(std::vector<Line>& lines, std::size_t from, std::size_t to) {
  // The instruction each label names: the first one after it.
  const auto instructionFrom = [&](std::size_t i) {
    while (i < to && lines[i].kind != Line::Kind::kInstruction) {
      if (lines[i].kind == Line::Kind::kOther) return to;  // something the pass does not know
      ++i;
    }
    return i;
  };
  std::map<std::string, std::size_t> labels;
  for (std::size_t i = from; i < to; ++i)
    if (lines[i].kind == Line::Kind::kLabel) labels[lines[i].label] = instructionFrom(i + 1);
  // Where a continuation leads, past every goto on the way; "next" of a goto is where the goto
  // stands, which a label would have to name, so a chain stops before one.
  const auto resolve = [&](std::string target) {
    for (std::size_t steps = 0; steps < lines.size() && target.size() > 1 && target[0] == '@'; ++steps) {
      const auto label = labels.find(target.substr(1));
      if (label == labels.end() || label->second >= to) break;
      const Instruction& at = lines[label->second].instruction;
      if (!at.Goto() || at.continues[0] == "next") break;
      target = at.continues[0];
    }
    return target;
  };
  std::size_t changed = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (lines[i].kind != Line::Kind::kInstruction) continue;
    Instruction& instruction = lines[i].instruction;
    bool rewritten = false;
    for (std::string& c : instruction.continues) {
      std::string target = c;
      if (c == "next" && !instruction.nesting) {
        const std::size_t following = instructionFrom(i + 1);
        if (following < to && lines[following].instruction.Goto() &&
            lines[following].instruction.continues[0] != "next")
          target = lines[following].instruction.continues[0];
      }
      target = resolve(target);
      if (target != c) {
        c = target;
        rewritten = true;
        ++changed;
      }
    }
    if (rewritten) {
      std::string text = instruction.head;
      for (const std::string& c : instruction.continues) text += " " + c;
      lines[i].text = text;
    }
  }
  return changed;
}

}  // namespace

std::size_t ThreadJumps(CompiledRuleText& text) {
  std::vector<Line> lines;
  std::string_view rest = text.assembly;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.push_back(ParseLine(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  std::size_t changed = 0;
  for (std::size_t from = 0; from < lines.size();) {
    std::size_t to = from + 1;
    while (to < lines.size() && lines[to].kind != Line::Kind::kRule) ++to;
    changed += ThreadRule(lines, from, to);
    from = to;
  }
  if (changed == 0) return 0;
  std::string assembly;
  assembly.reserve(text.assembly.size());
  for (const Line& line : lines) {
    assembly += line.text;
    assembly += '\n';
  }
  text.assembly = std::move(assembly);
  return changed;
}

}  // namespace classic
