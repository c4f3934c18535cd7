// The tokens of the rule language (see LANGUAGE.md): names, quoted texts in UTF-8, punctuation
// and the ends of lines, each with the line it starts on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

struct RuleToken {
  enum class Kind { kName, kText, kPunct, kEndOfLine, kEnd };
  Kind kind = Kind::kEnd;
  // The name, the text without its quotes and escapes, or the punctuation ("==", "{", ...).
  std::string text;
  std::size_t line = 0;

  bool Is(std::string_view punct) const { return kind == Kind::kPunct && text == punct; }
  bool IsName(std::string_view name) const { return kind == Kind::kName && text == name; }
};

// The tokens of a whole source, ending in one kEnd; false with "line: reason" in errors for a
// character that starts no token or a text left open.
bool TokenizeRuleSource(std::string_view source, std::vector<RuleToken>& tokens, std::string& error,
                        std::size_t& errorLine);

}  // namespace classic
