/*
 * Translates rule text to byte code in one pass over the lines, with jumps to labels filled in
 * when their rule ends. Each line is cut into tokens, and the operand letters of the opcode's
 * layout choose the methods that consume tokens and append bytes. These methods share the token
 * position and a flag that an error clears to stop the work on the current instruction. Errors are
 * collected while later lines are still read, and the grammar is handed out only when the error
 * list is empty at the end.
 */
#include "tools/classic-rule-asm/rule_assembler.h"

#include <charconv>
#include <map>

#include "classic/transfer/machine/opcode_layout.h"
#include "classic/transfer/rules/rom_files.h"

namespace classic {

namespace {

// A piece of a line with its quotes and escapes already resolved.
struct Token {
  std::string text;
  // Keeps a quoted text apart from syntax: "(" in quotes does not open a list, and "#5" in quotes
  // is a symbol name instead of the number 5.
  bool quoted = false;
  // Written "!name": the name goes inline into the code.
  bool inlined = false;
};

// Splits one line into tokens; false with the reason when a quote is not closed or an escape is
// bad.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& why) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == ';') {
      break;
    } else if (c == '(' || c == ')') {
      tokens.push_back({std::string(1, c), false, false});
      ++i;
    } else if (c == '"' || (c == '!' && i + 1 < line.size() && line[i + 1] == '"')) {
      // Inside quotes blanks, parentheses and ";" are plain text. The opening takes two characters
      // when "!" stands before the quote.
      std::string text;
      const bool inlined = c == '!';
      i += inlined ? 2 : 1;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          text += d;
          continue;
        }
        // A backslash as the last character leaves closed false, so the line is reported as a
        // quote that is not closed.
        if (i >= line.size()) break;
        const char e = line[i++];
        if (e == 'x') {
          unsigned value = 0;
          // Exactly two hex digits are needed: \x41 gives "A". The length is tested first so that
          // the conversion stays inside the line, and the end pointer shows whether both digits
          // were used.
          if (i + 2 > line.size() ||
              std::from_chars(line.data() + i, line.data() + i + 2, value, 16).ptr != line.data() + i + 2) {
            why = "bad \\x escape";
            return false;
          }
          text += static_cast<char>(value);
          i += 2;
        } else if (e == '"' || e == '\\') {
          text += e;
        } else {
          why = std::string("unknown escape \\") + e;
          return false;
        }
      }
      if (!closed) {
        why = "quote not closed";
        return false;
      }
      tokens.push_back({text, true, inlined});
    } else {
      // The first character is none of the stop characters, so the word has at least one character
      // and the outer loop moves on. A quote ends the word without a blank, so a"b" gives two
      // tokens.
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != ';' &&
             line[j] != '(' && line[j] != ')' && line[j] != '"')
        ++j;
      std::string text(line.substr(i, j - i));
      // A lone "!" stays an ordinary word, since there is no name after it to write inline.
      const bool inlined = text.size() > 1 && text[0] == '!';
      if (inlined) text.erase(0, 1);
      tokens.push_back({text, false, inlined});
      i = j;
    }
  }
  return true;
}

// The whole text must be one decimal number: "12x", an empty text and a value too large for long
// give nothing. Negative numbers pass, so the callers test the range.
std::optional<long> Number(std::string_view text) {
  long value = 0;
  if (text.empty()) return std::nullopt;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes the source line by line through Line, in order, and is closed by one call of Finish, which
// moves the grammar out. The error list belongs to the caller and must outlive the object.
class Assembler {
 public:
  Assembler(std::string_view fileName, std::vector<std::string>& errors)
      : fileName_(fileName), errors_(errors) {
    // The well-known names are entered before any name of the source, so their ids do not depend
    // on the rule text.
    for (const char* name : WellKnownSymbols::kNames) Intern(name);
  }

  void Line(std::string_view line, std::size_t number) {
    line_ = number;
    tokens_.clear();
    at_ = 0;
    std::string why;
    if (!Tokenize(line, tokens_, why)) return Error(why);
    if (tokens_.empty()) return;
    // Tested before labels and instructions, and for an unquoted word only. The name after it may
    // be quoted.
    if (!tokens_[0].quoted && tokens_[0].text == "rule") {
      if (tokens_.size() != 2) return Error("rule takes one name");
      StartRule(tokens_[1].text);
      return;
    }
    if (!tokens_[0].quoted && tokens_[0].text.size() > 1 && tokens_[0].text.back() == ':') {
      if (!inRule_) return Error("label outside a rule");
      const std::string label = tokens_[0].text.substr(0, tokens_[0].text.size() - 1);
      // The label's value is the distance from the rule's base to the next byte to be written:
      // with the base at 21 and 25 bytes of code it is 4. A label alone on its line therefore
      // names the instruction on a later line.
      if (!labels_.emplace(label, grammar_.code.size() - base_).second)
        Error("label defined twice: " + label);
      at_ = 1;
      if (tokens_.size() == 1) return;
    }
    if (!inRule_) return Error("instruction outside a rule");
    const Token& mnemonic = tokens_[at_++];
    if (!mnemonic.quoted && mnemonic.text == "bytes") {
      // Raw bytes, for code that no instruction writes (damaged code in tests).
      while (ok_ && at_ < tokens_.size()) ByteOperand("byte");
      ok_ = true;
      return;
    }
    const OpcodeLayout* layout = FindMnemonic(mnemonic.text);
    if (!layout) {
      // An opcode can also be given by number: "op200" means opcode 200. It still needs a known
      // layout, because the layout tells how to read the operands.
      const auto n = mnemonic.text.size() > 2 && mnemonic.text.compare(0, 2, "op") == 0
                         ? Number(std::string_view(mnemonic.text).substr(2))
                         : std::nullopt;
      if (n && *n >= 0 && *n < 256) layout = FindOpcode(static_cast<std::uint8_t>(*n));
      if (!layout) return Error("unknown instruction " + mnemonic.text);
    }
    Emit(layout->opcode);
    char firstLetter = 0;
    // The letters of the layout are handled in order, and a failed operand ends the loop. An
    // operand of kind "q" exists only when the first operand is the letter N, so it is skipped
    // otherwise.
    for (std::size_t k = 0; k < layout->operands.size() && ok_; ++k) {
      const char kind = layout->operands[k];
      if (kind == 'q' && firstLetter != 'N') continue;
      const std::size_t before = grammar_.code.size();
      Operand(kind);
      // The letter is read back from the emitted code and not from the token, so "#78" counts as N
      // just as "N" does. The size test covers an operand that failed and wrote nothing.
      if (k == 0 && kind == 'l' && grammar_.code.size() > before)
        firstLetter = static_cast<char>(grammar_.code[before]);
    }
    if (ok_ && at_ < tokens_.size()) Error("too many operands at " + tokens_[at_].text);
    // The flag is raised again so that a fault in this instruction does not stop the operands of
    // the next one.
    ok_ = true;
  }

  std::optional<AssembledGrammar> Finish() {
    // No further "rule" line closes the last rule, so its jumps are filled in here, and labels
    // missing there are reported before the error list is tested.
    EndRule();
    if (!errors_.empty()) return std::nullopt;
    return std::move(grammar_);
  }

 private:
  // Records the message with the current line and clears ok_, which ends the operand and list
  // loops.
  void Error(const std::string& message) {
    errors_.push_back(std::string(fileName_) + ":" + std::to_string(line_) + ": " + message);
    ok_ = false;
  }

  // Gives the id of a name and enters it when it is new. An id is the name's index in
  // grammar_.symbols, so the two containers must grow together. The words 0xFFFE and 0xFFFF mark
  // inline names and list ends in the code, so ids have to stay below them.
  std::uint16_t Intern(const std::string& name) {
    auto [it, added] = ids_.emplace(name, static_cast<std::uint16_t>(grammar_.symbols.size()));
    if (added) grammar_.symbols.push_back(name);
    return it->second;
  }

  void StartRule(const std::string& name) {
    // The previous rule must be closed first, because its jumps need its own labels and base.
    EndRule();
    inRule_ = true;
    ruleLine_ = line_;
    for (const auto& r : grammar_.rules)
      if (r.name == name) Error("rule defined twice: " + name);
    Intern(name);
    // The recorded offset is that of the leading zero byte, while jumps count from the byte after
    // it: a rule at offset 20 has its base at 21.
    grammar_.rules.push_back({name, static_cast<std::uint32_t>(grammar_.code.size())});
    grammar_.code.push_back(0);
    base_ = grammar_.code.size();
  }

  // Fills the two-byte gaps left by jumps to labels and forgets the labels, so different rules can
  // use the same label names. Missing labels are reported with the line of the jump, as line_ has
  // moved on by then, and the loop goes on to the remaining jumps.
  void EndRule() {
    if (!inRule_) return;
    for (const auto& fix : fixups_) {
      auto it = labels_.find(fix.label);
      if (it == labels_.end()) {
        errors_.push_back(std::string(fileName_) + ":" + std::to_string(fix.line) + ": no label " +
                          fix.label);
        continue;
      }
      // The high byte of a jump must stay below 0x80, since a first byte from 0x80 up is a
      // one-byte continuation code.
      if (it->second > 0x7FFF) {
        errors_.push_back(std::string(fileName_) + ":" + std::to_string(fix.line) + ": jump too far");
        continue;
      }
      grammar_.code[fix.at] = static_cast<std::uint8_t>(it->second >> 8);
      grammar_.code[fix.at + 1] = static_cast<std::uint8_t>(it->second);
    }
    fixups_.clear();
    labels_.clear();
    inRule_ = false;
  }

  void Emit(std::uint8_t b) { grammar_.code.push_back(b); }
  void Emit16(std::uint16_t w) {
    Emit(static_cast<std::uint8_t>(w >> 8));
    Emit(static_cast<std::uint8_t>(w));
  }

  // Hands out the next token, or null with the error already recorded, so callers just return. The
  // pointer is good until the next line replaces the tokens.
  const Token* Next(const char* what) {
    if (at_ >= tokens_.size()) {
      Error(std::string("missing ") + what);
      return nullptr;
    }
    return &tokens_[at_++];
  }
  // Looks at the next token without consuming it. A quoted text does not match, so ")" in quotes
  // is a list item and not the end of the list.
  bool Peek(std::string_view text) const {
    return at_ < tokens_.size() && !tokens_[at_].quoted && tokens_[at_].text == text;
  }

  // Writes one byte from 0x80 up for a code, or a two-byte offset, high byte first, for a jump:
  // "@300" becomes 01 2C. A target that reads as a number is taken as an offset, so a label made
  // of digits cannot be reached by name.
  void Continuation() {
    const Token* t = Next("continuation");
    if (!t) return;
    if (!t->quoted && t->text.size() > 1 && t->text[0] == '@') {
      const std::string target = t->text.substr(1);
      if (auto n = Number(target)) {
        if (*n < 0 || *n > 0x7FFF) return Error("jump out of range: " + t->text);
        Emit16(static_cast<std::uint16_t>(*n));
        return;
      }
      // The position is noted before the two zero bytes are written, so it points at the high
      // byte. Backward jumps wait for the end of the rule in the same way as forward ones.
      fixups_.push_back({grammar_.code.size(), target, line_});
      Emit16(0);
      return;
    }
    if (auto code = ContinuationCode(t->text)) return Emit(*code);
    // A number below 0x80 is refused here, because it would be read as the first half of a jump.
    if (auto n = Number(t->text); n && *n >= 0x80 && *n <= 0xFF) return Emit(static_cast<std::uint8_t>(*n));
    Error("bad continuation " + t->text);
  }

  void ByteOperand(const char* what) {
    const Token* t = Next(what);
    if (!t) return;
    const auto n = Number(t->text);
    if (!n || *n < 0 || *n > 255) return Error(std::string("bad ") + what + " " + t->text);
    Emit(static_cast<std::uint8_t>(*n));
  }

  void RegisterOperand() {
    const Token* t = Next("register");
    if (!t) return;
    const auto n =
        t->text.size() > 1 && t->text[0] == 'r' ? Number(std::string_view(t->text).substr(1)) : std::nullopt;
    if (!n || *n < 0 || *n > 255) return Error("bad register " + t->text);
    Emit(static_cast<std::uint8_t>(*n));
  }

  void LetterOperand() {
    const Token* t = Next("letter");
    if (!t) return;
    // One character stands for its own byte, "#" included. The "#number" form serves for
    // characters the tokenizer takes away, such as "#59" for the semicolon that would start a
    // comment.
    if (t->text.size() == 1) return Emit(static_cast<std::uint8_t>(t->text[0]));
    if (t->text.size() > 1 && t->text[0] == '#')
      if (auto n = Number(std::string_view(t->text).substr(1)); n && *n >= 0 && *n <= 255)
        return Emit(static_cast<std::uint8_t>(*n));
    Error("bad letter " + t->text);
  }

  // Writes a symbol as a two-byte word, high byte first. With "#number" the word is that number
  // and no name is entered in the table. An inline name becomes 0xFFFE, its bytes and a zero: !AB
  // gives FF FE 41 42 00. Other names are interned and written as their id.
  void SymbolOperand(bool inlineAllowed) {
    const Token* t = Next("symbol");
    if (!t) return;
    if (t->text.empty()) return Error("empty symbol");
    if (!t->quoted && t->text[0] == '#') {
      if (auto n = Number(std::string_view(t->text).substr(1)); n && *n >= 0 && *n <= 0xFFFF)
        return Emit16(static_cast<std::uint16_t>(*n));
      return Error("bad number " + t->text);
    }
    if (t->inlined) {
      if (!inlineAllowed) return Error("no inline name here: " + t->text);
      // A zero byte ends an inline name in the code and also a name in the stored symbol table, so
      // a name cannot contain one.
      if (t->text.find('\0') != std::string::npos) return Error("NUL in a symbol");
      Emit16(0xFFFE);
      for (char c : t->text) Emit(static_cast<std::uint8_t>(c));
      Emit(0);
      return;
    }
    if (t->text.find('\0') != std::string::npos) return Error("NUL in a symbol");
    Emit16(Intern(t->text));
  }

  bool Open() {
    const Token* t = Next("(");
    if (!t) return false;
    if (t->quoted || t->text != "(") {
      Error("expected ( at " + t->text);
      return false;
    }
    return true;
  }
  // Runs item until ")".
  template <typename F>
  void List(F&& item) {
    // The item must consume a token or report an error on each call, as the loop has no other way
    // to advance. The closing parenthesis is consumed only after a list without errors.
    if (!Open()) return;
    while (ok_ && !Peek(")")) {
      if (at_ >= tokens_.size()) return Error("list not closed");
      item();
    }
    if (ok_) ++at_;
  }

  // The kind letter goes into the code and decides what follows it. A symbol list after S is
  // closed by the word 0xFFFF, because its items are themselves words.
  void InputOperand() {
    const Token* t = Next("input operand");
    if (!t) return;
    if (t->quoted || t->text.size() != 1) return Error("bad input operand " + t->text);
    const char kind = t->text[0];
    Emit(static_cast<std::uint8_t>(kind));
    switch (kind) {
      case 'E':
        return SymbolOperand(true);
      case 'S':
        List([this] { SymbolOperand(true); });
        return Emit16(0xFFFF);
      case 'P':
        RegisterOperand();
        return SymbolOperand(true);
      case 'T':
        SymbolOperand(false);
        return SymbolOperand(true);
      case 'V':
        return SymbolOperand(false);
      case 'W':
        return;
      default:
        // Other kinds are written as they are, so that tests can give the machine a bad one.
        return;
    }
  }

  // Differs from the input operands in that E takes no inline name, and that S and W have no case
  // of their own and write just their letter.
  void OutputOperand() {
    const Token* t = Next("output operand");
    if (!t) return;
    if (t->quoted || t->text.size() != 1) return Error("bad output operand " + t->text);
    const char kind = t->text[0];
    Emit(static_cast<std::uint8_t>(kind));
    switch (kind) {
      case 'P':
        RegisterOperand();
        return SymbolOperand(true);
      case 'T':
        SymbolOperand(false);
        return SymbolOperand(true);
      case 'V':
      case 'E':
        return SymbolOperand(false);
      default:
        return;
    }
  }

  void NodeOperand() {
    const Token* t = Next("node operand");
    if (!t) return;
    if (t->quoted || t->text.size() != 1) return Error("bad node operand " + t->text);
    Emit(static_cast<std::uint8_t>(t->text[0]));
    if (t->text[0] == 'N') return RegisterOperand();
    if (t->text[0] == 'T') return SymbolOperand(false);
  }

  // Maps a layout letter to its byte form. Decoder::Operand in the disassembler reads the same
  // letters, so a change to a form here needs the matching change there.
  void Operand(char kind) {
    switch (kind) {
      case 'c':
        return Continuation();
      case 'b':
        return ByteOperand("byte");
      case 'r':
        return RegisterOperand();
      case 'l':
        return LetterOperand();
      case 's':
      case 'q':
        return SymbolOperand(true);
      case 't':
      case 'u':
        return SymbolOperand(false);
      case 'n':
        return NodeOperand();
      case 'i':
        return InputOperand();
      case 'o':
        return OutputOperand();
      case 'v':
        // A bare N is complete in this kind. It is tested first because InputOperand would accept
        // the letter as an unknown kind.
        if (Peek("N")) {
          ++at_;
          return Emit('N');
        }
        return InputOperand();
      case 'z': {
        const Token* t = Next("text");
        if (!t) return;
        if (t->text.find('\0') != std::string::npos) return Error("NUL in a text");
        // The text goes into the code as it is, closed by a zero byte, and does not enter the
        // symbol table.
        for (char c : t->text) Emit(static_cast<std::uint8_t>(c));
        return Emit(0);
      }
      case 'R':
        List([this] { RegisterOperand(); });
        return Emit(0xFF);
      case 'B':
        List([this] { ByteOperand("byte"); });
        return Emit(0xFF);
      case 'S':
        List([this] { SymbolOperand(true); });
        return Emit16(0xFFFF);
      case 'T':
        // The items are words but the end mark is a single byte, unlike kind "S". A reader tests
        // the first byte of each item, so its high byte has to differ from 0xFF.
        List([this] { SymbolOperand(false); });
        return Emit(0xFF);
      case 'I':
        List([this] {
          // L has a slot byte and a symbol after it in this list kind. InputOperand would write
          // the letter alone and leave those operands behind.
          if (Peek("L")) {
            ++at_;
            Emit('L');
            ByteOperand("length slot");
            SymbolOperand(true);
          } else {
            InputOperand();
          }
        });
        return Emit(0xFF);
      case 'J':
        List([this] { InputOperand(); });
        return Emit(0xFF);
      default:
        return Error(std::string("unknown operand kind ") + kind);
    }
  }

  // A jump to a label waiting for its offset: at is the index of its high byte in the whole code,
  // and line serves the error message.
  struct Fixup {
    std::size_t at;
    std::string label;
    std::size_t line;
  };

  std::string_view fileName_;
  std::vector<std::string>& errors_;
  AssembledGrammar grammar_;
  std::map<std::string, std::uint16_t> ids_;
  // Offsets from base_, for the current rule only.
  std::map<std::string, std::size_t> labels_;
  std::vector<Fixup> fixups_;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  std::size_t line_ = 0;
  std::size_t ruleLine_ = 0;
  std::size_t base_ = 0;
  bool inRule_ = false;
  // False after an error, until the end of an instruction line raises it again.
  bool ok_ = true;
};

}  // namespace

std::optional<AssembledGrammar> AssembleRules(std::string_view source, std::string_view fileName,
                                              std::vector<std::string>& errors) {
  Assembler assembler(fileName, errors);
  std::size_t number = 0;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    assembler.Line(source.substr(0, end), ++number);
    // A last line without a line break has been handled by now. A text that ends in a line break
    // gives no extra empty line.
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  return assembler.Finish();
}

}  // namespace classic
