/*
 * Checks the comparison of first words and the fixed list of part-of-speech labels.
 */
#include "engine/analysis/grammar/grammar_text.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

// A word ends at a blank, tab or line break, and what follows is ignored. The second argument must
// already be lower case: "STREET" matches "street", but "street" does not match "Street". A null
// pointer counts as an empty word.
TEST(WordEqualNoCaseTest, ComparesTheFirstWords) {
  struct Case {
    const char* a;
    const char* b;
    bool expected;
  };
  const Case cases[] = {
      {"Street 5", "street", true},
      {"Streets", "street", false},
      {"street", "Street", false},  // only a is lowered
      {"STREET\tx", "street y", true},
      {"", "", true},
      {"a", "", false},
      {"", "a", false},
      {"ab", "abc", false},
      {"\x82\xA0", "\x82\xA0", true},
      {"\x82\xA0 x", "\x82\xA1", false},
      {"A\nB", "a", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WordEqualNoCase(c.a, c.b), c.expected) << c.a << "|" << c.b;
  EXPECT_TRUE(WordEqualNoCase(nullptr, ""));
}

// Sampling positions 0, 5, 9 and 13 catches a shifted label.
TEST(PartOfSpeechLabelsTest, FourteenInOrder) {
  const auto labels = PartOfSpeechLabels();
  ASSERT_EQ(labels.size(), 14u);
  EXPECT_STREQ(labels[0], "(n)");
  EXPECT_STREQ(labels[5], "(special)");
  EXPECT_STREQ(labels[9], "(vi)");
  EXPECT_STREQ(labels[13], "(preferred POS)");
}

}  // namespace
}  // namespace ej
