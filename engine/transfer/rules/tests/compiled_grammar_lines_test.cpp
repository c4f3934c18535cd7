/*
 * Checks on a small hand-built table how labels index the compiled grammar's lines and how ranges
 * outside its tables are refused.
 */
#include "engine/transfer/rules/compiled_grammar_lines.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

TEST(CompiledGrammarLinesTest, ReadsLinesByLabelAndLeavesOutBrokenOnes) {
  CompiledGrammar g;
  g.lines.resize(4);
  g.lines[1] = {101, 3, 0, 2, 0};  // S0 -> NP VP, a Nom after the NP
  // Its one conversion would start at index 5 of a table of two, while its elements 3 and 4 exist.
  g.lines[2] = {102, 2, 3, 1, 5};  // its entry runs past the table
  g.lines[3] = {103, 1, 9, 0, 0};  // its elements run past the table
  g.elements = {{0, 21, 0, 0}, {0, 21, 1, 0}, {0, 21, 0, 1}, {0, 21, 0, 1}, {0, 21, 0, 1}};
  g.templateNodes = {{25, 22, 0}};
  g.conversions = {{1, 0}, {ConversionEntry::kSeparator, 0}};
  const CompiledGrammarLines lines(g);
  const GrammarLineConversions* c = lines.Line(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->lineNumber, 101);
  ASSERT_EQ(c->entries.size(), 2u);
  EXPECT_EQ(c->entries[1].code, ConversionEntry::kSeparator);
  const GrammarTemplate* t = lines.Template(1);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->elements.size(), 3u);
  ASSERT_EQ(t->elements[1].inserts.size(), 1u);
  EXPECT_EQ(t->elements[1].inserts[0].grammarCode, 25u);
  EXPECT_EQ(t->elements[1].inserts[0].kind, 22);
  EXPECT_EQ(lines.Line(2), nullptr);
  // The two lookups check their ranges separately: label 2 loses its conversions but keeps its
  // template.
  EXPECT_NE(lines.Template(2), nullptr);
  EXPECT_EQ(lines.Template(3), nullptr);
  EXPECT_EQ(lines.Line(0), nullptr);
  // One past the last of the four lines.
  EXPECT_EQ(lines.Line(4), nullptr);
}

}  // namespace
}  // namespace ej
