/*
 * Turns a text notation into linked ParseNode trees and back. The parser is recursive descent over
 * one cursor, pos_: ParseAll reads the sibling trees, ParseNodeAt one node with its brackets,
 * ParseBody the symbol and then texts, fields and children in free order. Nodes come from the
 * caller's pool, and a failure throws TreeNotationError after the nodes made so far are released.
 * Printing writes fields in one fixed order and leaves out defaults, so its output is the
 * canonical form.
 */
#include "engine/transfer/tree/tree_notation.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"

namespace ej {

TreeNotationError::TreeNotationError(const std::string& message, std::size_t offset)
    : std::runtime_error(message + " at byte " + std::to_string(offset)), offset_(offset) {}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLead(char c) { return platform::text::IsCp932LeadByte(static_cast<unsigned char>(c)); }

class NotationParser {
 public:
  NotationParser(std::string_view text, ParseNodePool& pool) : text_(text), pool_(pool) {}

  ParseNode* ParseAll() {
    ParseNode* first = nullptr;
    ParseNode** link = &first;
    try {
      SkipBlanks();
      while (pos_ < text_.size()) {
        *link = ParseNodeAt(1);
        link = &(*link)->next;
        SkipBlanks();
      }
    } catch (...) {
      // Frees the trees finished before the error; the one that failed was released in ParseNodeAt
      // and is not linked here.
      FreeParseTree(first, pool_);
      throw;
    }
    return first;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw TreeNotationError(message, pos_); }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  bool AtDelimiter() const {
    // Reads without a bounds check: callers test pos_ against the size first.
    const char c = text_[pos_];
    return IsBlank(c) || c == '(' || c == ')' || c == '"' || c == '=';
  }

  std::string_view Word() {
    const std::size_t start = pos_;
    // Steps over a double-byte character whole. The word is empty if the cursor stands on a
    // delimiter, which ParseField and Number reject.
    while (pos_ < text_.size() && !AtDelimiter())
      pos_ += (IsLead(text_[pos_]) && pos_ + 1 < text_.size()) ? 2 : 1;
    return text_.substr(start, pos_ - start);
  }

  // The node is linked into its parent as soon as it exists, so that a failure frees it too.
  ParseNode* ParseNodeAt(int depth) {
    // Top-level nodes have depth 1. The limit bounds the recursion between ParseNodeAt and
    // ParseBody, and so the call stack.
    if (depth > kMaxNotationDepth) Fail("tree nested too deeply");
    if (text_[pos_] != '(') Fail("expected \"(\"");
    ++pos_;
    ParseNode* node = pool_.NewParseNode();
    try {
      ParseBody(*node, depth);
    } catch (...) {
      // Takes the finished children along. A child that failed has released itself and was not
      // linked, so no node is freed twice.
      FreeParseTree(node, pool_);
      throw;
    }
    return node;
  }

  void ParseBody(ParseNode& node, int depth) {
    SkipBlanks();
    // The delimiter test also ensures that the symbol has at least one character, which
    // ParseSymbol reads unchecked.
    if (pos_ >= text_.size() || AtDelimiter()) Fail("expected a symbol");
    node.grammarCode = ParseSymbol(Word());
    ParseNode** childLink = &node.firstChild;
    for (;;) {
      SkipBlanks();
      if (pos_ >= text_.size()) Fail("missing \")\"");
      const char c = text_[pos_];
      if (c == ')') {
        ++pos_;
        return;
      }
      if (c == '(') {
        *childLink = ParseNodeAt(depth + 1);
        childLink = &(*childLink)->next;
      } else if (c == '"') {
        node.text = QuotedText();
      } else {
        ParseField(node);
      }
    }
  }

  std::int32_t ParseSymbol(std::string_view name) {
    // A code that has no name is written as a number, such as %15003.
    if (name[0] == '%') return static_cast<std::int32_t>(Number(name.substr(1), 0, 0x7FFFFFFF));
    const auto code = FindGrammarSymbol(name);
    if (!code) Fail("unknown grammar symbol \"" + std::string(name) + "\"");
    return *code;
  }

  std::string QuotedText() {
    ++pos_;
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) Fail("unterminated text");
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      // Both bytes are copied together so that a trail byte of 0x5C is not taken for an escape.
      if (IsLead(c) && pos_ + 1 < text_.size()) {
        out.append(text_.substr(pos_, 2));
        pos_ += 2;
      } else if (c == '\\') {
        if (pos_ + 1 >= text_.size()) Fail("unterminated text");
        const char e = text_[pos_ + 1];
        if (e == '"' || e == '\\') {
          out.push_back(e);
          pos_ += 2;
        } else if (e == 'x' && pos_ + 3 < text_.size()) {
          // Needs two hex digits: \x0A gives one byte of value 10.
          out.push_back(static_cast<char>(Number(text_.substr(pos_ + 2, 2), 16, 255)));
          pos_ += 4;
        } else {
          Fail("unknown escape");
        }
      } else {
        out.push_back(c);
        ++pos_;
      }
    }
  }

  // base 0: decimal, or hexadecimal after "0x".
  std::uint32_t Number(std::string_view digits, int base, std::uint32_t max) {
    if (base == 0) {
      base = 10;
      // "0x" with no digits after it is left as decimal and then rejected at the x.
      if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
      }
    }
    // 64 bits wide, so that a value just past 32 bits is still read and then fails against max.
    std::uint64_t value = 0;
    // An unsigned target takes no minus sign, so "-1" fails; end must reach the last digit, so
    // "12a" fails too.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > max)
      Fail("bad number \"" + std::string(digits) + "\"");
    return static_cast<std::uint32_t>(value);
  }

  std::uint16_t Short(std::string_view digits) {
    return static_cast<std::uint16_t>(Number(digits, 0, 0xFFFF));
  }

  void Pair(std::string_view value, std::uint16_t& a, std::uint16_t& b) {
    // Splits at the first colon: "1:2:3" leaves "2:3" for the second number, which Short rejects.
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) Fail("expected two numbers \"a:b\"");
    a = Short(value.substr(0, colon));
    b = Short(value.substr(colon + 1));
  }

  void ParseField(ParseNode& node) {
    const std::string_view key = Word();
    if (key.empty() || pos_ >= text_.size() || text_[pos_] != '=') Fail("expected a field \"key=value\"");
    ++pos_;
    if (key == "second" || key == "feat0" || key == "feat1" || key == "feat2") {
      if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected a quoted text");
      std::string text = QuotedText();
      if (key == "second") {
        node.secondText = std::move(text);
      } else {
        // The keys let through above end in 0, 1 or 2, so the index fits the three slots.
        node.features[static_cast<std::size_t>(key[4] - '0')] = std::move(text);
      }
      return;
    }
    // The value must follow "=" directly: after a blank it is empty, and Number or Pair refuses
    // it.
    const std::string_view value = Word();
    if (key == "jp") {
      node.jpPos = static_cast<std::int32_t>(Number(value, 0, 0x7FFFFFFF));
    } else if (key == "jpp") {
      node.jpPosOfParaphrase = static_cast<std::int32_t>(Number(value, 0, 0x7FFFFFFF));
    } else if (key == "f") {
      node.flags = Short(value);
    } else if (key == "marks") {
      node.ruleMarks = Short(value);
    } else if (key == "label") {
      node.ruleLabel = Short(value);
    } else if (key == "span") {
      Pair(value, node.spanBefore, node.spanEnd);
    } else if (key == "src") {
      Pair(value, node.sourceStart, node.sourceEnd);
    } else if (key == "tgt") {
      Pair(value, node.targetStart, node.targetEnd);
    } else {
      Fail("unknown field \"" + std::string(key) + "\"");
    }
  }

  std::string_view text_;
  ParseNodePool& pool_;
  std::size_t pos_ = 0;
};

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsLead(c) && i + 1 < text.size()) {
      out.append(text.substr(i, 2));
      ++i;
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20 || IsLead(c)) {
      // Reached for control characters and for a lead byte at the very end, which would otherwise
      // swallow the closing quote on reading: a final 0x83 becomes \x83.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      out.append(hex);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

std::string SymbolText(std::int32_t code) {
  if (code >= 0 && code < kFirstInnerNodeCode) {
    const char* name = GrammarSymbolName(static_cast<GrammarCode>(code));
    // The name is used only if it leads back to the same code; otherwise parsing would yield a
    // different one, so "%" with the number is written.
    if (*name && FindGrammarSymbol(name) == code) return name;
  }
  return "%" + std::to_string(code);
}

std::string Hex(unsigned value) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", value);
  return hex;
}

void PrintNode(std::string& out, const ParseNode& node) {
  // Leaves the bracket open; PrintTreeNotation closes it after the children.
  out += "(" + SymbolText(node.grammarCode);
  if (!node.text.empty()) {
    out.push_back(' ');
    AppendQuoted(out, node.text);
  }
  if (!node.secondText.empty()) {
    out += " second=";
    AppendQuoted(out, node.secondText);
  }
  for (std::size_t i = 0; i < node.features.size(); ++i) {
    if (node.features[i].empty()) continue;
    out += " feat" + std::to_string(i) + "=";
    AppendQuoted(out, node.features[i]);
  }
  if (node.jpPos) out += " jp=" + std::to_string(node.jpPos);
  if (node.jpPosOfParaphrase) out += " jpp=" + std::to_string(node.jpPosOfParaphrase);
  if (node.flags) out += " f=" + Hex(node.flags);
  if (node.ruleMarks) out += " marks=" + Hex(node.ruleMarks);
  if (node.ruleLabel) out += " label=" + std::to_string(node.ruleLabel);
  if (node.spanBefore || node.spanEnd)
    out += " span=" + std::to_string(node.spanBefore) + ":" + std::to_string(node.spanEnd);
  if (node.sourceStart != kNoTextPosition || node.sourceEnd != kNoTextPosition)
    out += " src=" + std::to_string(node.sourceStart) + ":" + std::to_string(node.sourceEnd);
  if (node.targetStart != kNoTextPosition || node.targetEnd != kNoTextPosition)
    out += " tgt=" + std::to_string(node.targetStart) + ":" + std::to_string(node.targetEnd);
}

}  // namespace

ParseNode* ParseTreeNotation(std::string_view text, ParseNodePool& pool) {
  // The caller owns the result and frees it to the same pool; blank text gives null.
  return NotationParser(text, pool).ParseAll();
}

std::string PrintTreeNotation(const ParseNode* node) {
  std::string out;
  // Explicit stack: each entry is a node to open, or null to close the node opened last.
  std::vector<const ParseNode*> stack;
  for (const ParseNode* n = node; n; n = n->next) {
    stack.clear();
    stack.push_back(n);
    // True just for the first node of the whole output, which gets no leading blank.
    bool firstAtLevel = out.empty();
    while (!stack.empty()) {
      const ParseNode* top = stack.back();
      stack.pop_back();
      if (!top) {
        out.push_back(')');
        continue;
      }
      if (!firstAtLevel) out.push_back(' ');
      firstAtLevel = false;
      PrintNode(out, *top);
      // Lies under the children on the stack, so it surfaces once they are done. For (S (A) (B)),
      // A and B are printed and closed before this null closes S.
      stack.push_back(nullptr);
      std::vector<const ParseNode*> children;
      for (const ParseNode* c = top->firstChild; c; c = c->next) children.push_back(c);
      // Pushed in reverse so that the first child is on top and printed first.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

std::string TreeTexts(const ParseNode* node) {
  std::string out;
  // ForEachNode takes a non-const node; the lambda only reads, so the cast changes nothing in the
  // tree.
  ForEachNode(const_cast<ParseNode*>(node), [&](ParseNode& n) {
    if (n.text.empty()) return;
    if (!out.empty()) out.push_back('|');
    out += n.text;
  });
  return out;
}

}  // namespace ej
