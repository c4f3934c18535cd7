/*
 * Turns a readable UTF-8 rule source into the bytes of a splitter rule file, one line at a time. A
 * line is first checked as text, then built up piece by piece from converted text and class codes,
 * and the finished entry is checked once more as bytes. A refused line adds a diagnostic and no
 * bytes, and reading goes on with the next line, so one run reports the bad lines together. The
 * bytes are complete only when the diagnostics are empty.
 */
#include "data/splitter/rule_source.h"

#include <array>
#include <utility>

#include "platform/text/cp932.h"

namespace splitter::rules {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 6> kClassNames = {{
    {"digit", '\x01'},
    {"wide-digit", '\x02'},
    {"letter", '\x03'},
    {"wide-letter", '\x04'},
    {"alnum", '\x05'},
    {"wide-alnum", '\x06'},
}};

// Limits of the splitter's tables: longer entries would be skipped when loaded.
constexpr size_t kMaxDelimiter = 10;
constexpr size_t kMaxPattern = 30;

}  // namespace

CompiledRules compileRuleSource(std::string_view source, RuleKind kind, std::string_view name) {
  CompiledRules out;
  out.bytes = "// Generated from " + std::string(name) + "; edit the source, not this file.\r\n";
  int lineNo = 0;
  auto fail = [&](const std::string& message) {
    out.diagnostics.push_back(std::string(name) + ":" + std::to_string(lineNo) + ": " + message);
  };
  // Takes one line off the front per pass. The last line needs no line feed: with none found,
  // substr takes the rest and the source becomes empty.
  while (!source.empty()) {
    ++lineNo;
    const size_t nl = source.find('\n');
    std::string_view line = source.substr(0, nl);
    source.remove_prefix(nl == std::string_view::npos ? source.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line.back() == ' ' || line.back() == '\t') {
      fail("blank at the end of the entry");
      continue;
    }
    if (line.substr(0, 2) == "//") {
      fail("an entry beginning with // would be read as a comment");
      continue;
    }
    std::string entry;
    bool ok = true;
    for (size_t i = 0; i < line.size() && ok;) {
      if (line[i] != '{') {
        const size_t next = line.find('{', i);
        const std::string_view text =
            line.substr(i, next == std::string_view::npos ? line.size() - i : next - i);
        size_t replaced = 0;
        entry += platform::text::Utf8ToCp932(text, &replaced);
        if (replaced != 0) {
          fail("text with no code page 932 form");
          ok = false;
        }
        // Advances by the UTF-8 length, not by what was appended: "。" moves i by 3 while the entry
        // grows by 2.
        i += text.size();
        continue;
      }
      const size_t close = line.find('}', i);
      // An unclosed brace yields an empty name, which matches no class and so ends in the same
      // diagnostic as an unknown one.
      const std::string_view className =
          close == std::string_view::npos ? "" : line.substr(i + 1, close - i - 1);
      char code = 0;
      for (const auto& [n, c] : kClassNames) {
        if (n == className) code = c;
      }
      if (code == 0) {
        fail("unknown class name in braces");
        ok = false;
      } else if (kind == RuleKind::Delimiters) {
        fail("class names are for abbreviations only");
        ok = false;
      }
      entry.push_back(code);
      // Without a closing brace this wraps round to 0, but ok is already false, so the loop ends.
      i = close + 1;
    }
    if (!ok) continue;
    const bool lineBreak = entry == "CRLF";
    if (!lineBreak && entry.substr(0, 4) == "CRLF") {
      fail("an entry beginning with CRLF would be read as a line break");
      continue;
    }
    const size_t limit = kind == RuleKind::Delimiters ? kMaxDelimiter : kMaxPattern;
    // The limit counts converted bytes: "{wide-digit}．{wide-digit}" is 1 + 2 + 1 = 4.
    if (!lineBreak && entry.size() > limit) {
      fail("entry of " + std::to_string(entry.size()) + " bytes; the limit is " + std::to_string(limit));
      continue;
    }
    out.bytes += entry;
    out.bytes += "\r\n";
    ++out.entries;
  }
  return out;
}

}  // namespace splitter::rules
