// The pattern tables' shape, the mended rows, and the token kinds.
#include "engine/analysis/boundaries/boundary_pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/analysis/boundaries/boundary_token.h"

namespace ej {
namespace {

TEST(BoundaryPatternTest, MainTableShapeAndMendedRows) {
  const std::vector<BoundaryPattern>& rows = MainBoundaryPatterns();
  ASSERT_EQ(rows.size(), 639u);
  EXPECT_EQ(&rows, &MainBoundaryPatterns());  // cut once
  EXPECT_EQ(rows[0].tokens, (std::vector<std::string>{":"}));
  EXPECT_EQ(rows[1].flags, BoundaryPattern::kBefore);
  EXPECT_EQ(rows[130].text, ")");
  EXPECT_EQ(rows[130].flags, BoundaryPattern::kAfter);
  // The contractions keep their "'t" and the row cuts after ", and" like its siblings.
  EXPECT_EQ(rows[609].tokens, (std::vector<std::string>{",", "and", "those", "haven", "'t"}));
  EXPECT_EQ(rows[613].tokens, (std::vector<std::string>{",", "and", "those", "shouldn", "'t"}));
  EXPECT_EQ(rows[603].text, ", and those will");
  EXPECT_EQ(rows[603].cutOffset, 2);
  // The repeated rows stay where they are.
  EXPECT_EQ(rows[228].text, rows[232].text);
  EXPECT_EQ(rows[229].text, rows[233].text);
  EXPECT_EQ(rows[638].text, "and we");
  for (const BoundaryPattern& row : rows) {
    EXPECT_EQ(row.value, 0);
    for (const std::string& token : row.tokens) EXPECT_NE(token, "'") << row.text;
  }
}

TEST(BoundaryPatternTest, RefusesRowsThatBreakTheShape) {
  const std::vector<std::vector<BoundaryPatternRow>> bad = {
      {{"which", 2, 0}},                              // a condition before any main row
      {{", and", 0, 0}},                              // main row without a cut
      {{", and", 0, 6}},                              // cut too far
      {{", and", 0, 2}, {"which", 4, 1}},             // condition with a cut
      {{"a b c d e f g", 0, 1}},                      // seven tokens
      {{"abcdefghijklmnopqrstuvwxyz abcdef", 0, 1}},  // 33 characters
      {{"   ", 0, 1}},                                // no token
      {{", and", 1, 2}},                              // unknown flags
  };
  for (const auto& table : bad) EXPECT_THROW(CutBoundaryTable(table), std::logic_error) << table[0].text;
  EXPECT_EQ(CutBoundaryTable({{", and  he", 0, 2}, {"which", 2, 0}})[0].tokens.size(), 3u);
}

TEST(BoundaryTokenTest, TokenKinds) {
  struct Case {
    const char* token;
    const char* text;
    bool nounLike;
    bool matches;
  } cases[] = {
      {"*", "anything", false, true},
      {"NN", "John", true, true},
      {"NN", "John", false, false},
      {"HASDIGIT", "a1b", false, true},
      {"HASDIGIT", "abc", false, false},
      {"*ING", "RUNNING", false, true},
      {"*ING", "sIng", false, false},
      {"*ING", "bringing", false, true},
      {"*ING", "stinG", false, false},
      {"*ING", "thinGs", false, false},
      {"*ING", "blessing", false, true},
      {"MONTH", "sePTember", false, true},
      {"MONTH", "Sept", false, false},
      {"DAYOFWEEK", "FRIDAY", false, true},
      {"DAYOFWEEK", "Fridays", false, false},
      {"But", "bUT", false, true},
      {"'t", "'T", false, true},
      {"Mr.", "Mr", false, false},
      {"and", "", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoundaryTokenMatches(c.token, {c.text, c.nounLike}), c.matches) << c.token << " " << c.text;
    // The boundary finder files the rows of a literal first token under its key.
    if (IsLiteralBoundaryToken(c.token)) {
      EXPECT_EQ(BoundaryTokenKey(c.token) == BoundaryTokenKey(c.text), c.matches) << c.token << " " << c.text;
    }
  }
  for (const char* wildcard : {"*", "NN", "HASDIGIT", "*ING", "MONTH", "DAYOFWEEK"})
    EXPECT_FALSE(IsLiteralBoundaryToken(wildcard)) << wildcard;
}

}  // namespace
}  // namespace ej
