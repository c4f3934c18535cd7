// The rule-file generator: what it writes, and every entry it refuses.
#include "data/splitter/rule_source.h"

#include <gtest/gtest.h>

#include <string>

namespace splitter::rules {
namespace {

// Holds the name "t.rules" that both tests pass in; the two must agree, since the compiler writes
// its name argument into this line.
const std::string kHeader = "// Generated from t.rules; edit the source, not this file.\r\n";

// Seven source lines give five entries, as the comment and the empty line are dropped. One line
// ends in CR LF and the last has no line end, yet each entry comes out with CR LF.
TEST(RuleSource, WritesEntriesInCodePage932WithClassCodes) {
  const auto r = compileRuleSource(
      "# a comment of the source\n"
      "\n"
      "Mr.\n"
      "{wide-digit}．{wide-digit}\r\n"
      "{digit}{letter}{alnum}{wide-letter}{wide-alnum}\n"
      "。」と\n"
      "CRLF",
      RuleKind::Abbreviations, "t.rules");
  ASSERT_TRUE(r.diagnostics.empty());
  EXPECT_EQ(r.entries, 5);
  // The wide full stop becomes 81 44 between two class bytes 02, and "。」と" becomes 81 42, 81 76,
  // 82 C6.
  EXPECT_EQ(
      r.bytes,
      kHeader + "Mr.\r\n\x02\x81\x44\x02\r\n\x01\x03\x05\x04\x06\r\n\x81\x42\x81\x76\x82\xC6\r\nCRLF\r\n");
}

// Each source holds one bad entry. The length cases sit just above the limits, at 11 and 31 bytes,
// while six "。" make 12 bytes in code page 932. The "#x" case shows that dropped lines still count
// in the line number.
TEST(RuleSource, RefusesEntriesTheSplitterWouldSkipOrMisread) {
  const struct {
    const char* name;
    RuleKind kind;
    const char* source;
    const char* diagnostic;
  } cases[] = {
      {"trailing blank", RuleKind::Delimiters, ". ", "t.rules:1: blank at the end of the entry"},
      {"looks like a comment", RuleKind::Abbreviations, "#x\n//x",
       "t.rules:2: an entry beginning with // would be read as a comment"},
      {"too long delimiter", RuleKind::Delimiters, "12345678901",
       "t.rules:1: entry of 11 bytes; the limit is 10"},
      {"double-byte counts two", RuleKind::Delimiters, "。。。。。。",
       "t.rules:1: entry of 12 bytes; the limit is 10"},
      {"too long pattern", RuleKind::Abbreviations, "1234567890123456789012345678901",
       "t.rules:1: entry of 31 bytes; the limit is 30"},
      {"unknown class", RuleKind::Abbreviations, "{digits}.", "t.rules:1: unknown class name in braces"},
      {"unclosed brace", RuleKind::Abbreviations, "{digit", "t.rules:1: unknown class name in braces"},
      {"class in a delimiter", RuleKind::Delimiters, "{digit}",
       "t.rules:1: class names are for abbreviations only"},
      {"no code page 932 form", RuleKind::Delimiters, "\xF0\x9F\x98\x80",
       "t.rules:1: text with no code page 932 form"},
      {"prefix CRLF", RuleKind::Delimiters, "CRLFX",
       "t.rules:1: an entry beginning with CRLF would be read as a line break"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = compileRuleSource(c.source, c.kind, "t.rules");
    // Must stop the test on a mismatch, because the next check reads element 0.
    ASSERT_EQ(r.diagnostics.size(), 1u);
    EXPECT_EQ(r.diagnostics[0], c.diagnostic);
    EXPECT_EQ(r.entries, 0);
  }
}

}  // namespace
}  // namespace splitter::rules
