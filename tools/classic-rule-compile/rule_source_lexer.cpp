/*
 * Cuts a rule source into tokens in one forward pass over its bytes. Each turn of the loop picks a
 * branch by the byte at hand and moves the index past what it took, so the order of the branches
 * settles which reading wins. Blanks and // comments leave no token, but line ends do. The first
 * fault ends the pass, with the tokens found so far left in the caller's vector.
 */
#include "tools/classic-rule-compile/rule_source_lexer.h"

namespace classic {

namespace {

// Digits and '-' count too, so 254 and set-equal are each one name.
bool NameChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '*' || c == '-' || c == '#' || c == '!';
}

}  // namespace

bool TokenizeRuleSource(std::string_view source, std::vector<RuleToken>& tokens, std::string& error,
                        std::size_t& errorLine) {
  std::size_t line = 1;
  std::size_t i = 0;
  auto push = [&](RuleToken::Kind kind, std::string text) {
    tokens.push_back({kind, std::move(text), line});
  };
  while (i < source.size()) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    if (c == '\n') {
      // Pushed before the line count goes up, so the token belongs to the line it ends.
      push(RuleToken::Kind::kEndOfLine, "");
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      while (i < source.size() && source[i] != '\n') ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      bool closed = false;
      while (i < source.size() && source[i] != '\n') {
        const char d = source[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < source.size() && (source[i] == '"' || source[i] == '\\')) {
          text += source[i++];
          continue;
        }
        text += d;
      }
      if (!closed) {
        error = "text not closed";
        errorLine = line;
        return false;
      }
      push(RuleToken::Kind::kText, std::move(text));
    } else if ((c == '=' || c == '!' || c == '>') && i + 1 < source.size() && source[i + 1] == '=') {
      // Tested ahead of single punctuation and names: otherwise "==" would split in two and "!="
      // would start a name, '!' being a name character.
      push(RuleToken::Kind::kPunct, std::string(source.substr(i, 2)));
      i += 2;
    } else if (c == '{' || c == '}' || c == '(' || c == ')' || c == '[' || c == ']' || c == ',' || c == '.' ||
               c == '=' || c == ':' || c == ';') {
      push(RuleToken::Kind::kPunct, std::string(1, static_cast<char>(c)));
      ++i;
    } else if (NameChar(c)) {
      std::size_t j = i;
      while (j < source.size() && NameChar(static_cast<unsigned char>(source[j]))) ++j;
      push(RuleToken::Kind::kName, std::string(source.substr(i, j - i)));
      i = j;
    } else {
      error = c < 0x80 ? std::string("unexpected character '") + static_cast<char>(c) + "'"
                       : "Japanese outside a quoted text";
      errorLine = line;
      return false;
    }
  }
  push(RuleToken::Kind::kEndOfLine, "");
  push(RuleToken::Kind::kEnd, "");
  return true;
}

}  // namespace classic
