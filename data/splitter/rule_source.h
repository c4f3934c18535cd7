// Compiles the readable source of a splitter rule file into the code page 932 file the splitter
// reads.
//
// Source format (UTF-8): one entry a line. Lines that are empty or begin with "#" are the
// source's own and are dropped. A class name in braces stands for its class-code byte:
// {digit} 1, {wide-digit} 2, {letter} 3, {wide-letter} 4, {alnum} 5, {wide-alnum} 6. "CRLF"
// is passed on as the rule files' own word for a line break. Blanks are kept, so a blank at the
// end of a line is refused as a likely slip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace splitter::rules {

enum class RuleKind { Delimiters, Abbreviations };

struct CompiledRules {
  std::string bytes;                     // the rule file, CR LF line ends
  std::vector<std::string> diagnostics;  // "<name>:<line>: <message>"; empty on success
  int entries = 0;
};

CompiledRules compileRuleSource(std::string_view source, RuleKind kind, std::string_view name);

}  // namespace splitter::rules
