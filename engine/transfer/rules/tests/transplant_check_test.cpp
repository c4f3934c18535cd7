/*
 * Checks the test of second= texts in a lexicon by counting errors and warnings and comparing the
 * line of the first one. Broken or oversized texts are errors, while unknown symbol or part of
 * speech names are only warnings.
 */
#include "engine/transfer/rules/transplant_check.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

TEST(TransplantCheckTest, SecondTextsOfALexicon) {
  struct Case {
    const char* lexicon;
    int errors;
    int warnings;
    // Stays 0 when no diagnostic is expected, and is then not compared.
    int line;  // of the first diagnostic
  };
  const Case cases[] = {
      {"give VT01\n  = \"{与}e-\" :VV second=\"PRN:@Dat_ni\"\n", 0, 0, 0},
      {"give VT01\n  = \"{与}e-\" :VV second=\"?ADV ??N:#:VV\"\n", 0, 0, 0},
      {"give VT01\n  = \"{与}e-\" :VV second=\"N:!\"\n", 1, 0, 2},
      {"a N\n  = \"a\"\nb N\n  = \"b\" second=\"A B C D E F G H I J K\"\n", 1, 0, 4},
      {"a N\n  = \"a\" second=\"N{0123456789012345678901234567890123456789012345678901234567890123456789"
       "012345678901234}\"\n",
       1, 0, 2},
      {"a N\n  = \"a\" second=\"N:@NoSuchSymbol\"\n", 0, 1, 2},
      {"a N\n  = \"a\" second=\"N:#Nom:NoSuchPos\"\n", 0, 1, 2},
      // A comment or a quoted text that only mentions second= is no instruction.
      {"a N\n  = \"a second=??\"  # second=\"!!\"\n", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TransplantCheck check = CheckLexiconTransplants("x.lex", c.lexicon);
    EXPECT_EQ(static_cast<int>(check.errors.size()), c.errors) << c.lexicon;
    EXPECT_EQ(static_cast<int>(check.warnings.size()), c.warnings) << c.lexicon;
    if (!check.errors.empty()) {
      EXPECT_EQ(check.errors[0].line, c.line) << c.lexicon;
      EXPECT_EQ(
          check.errors[0].ToString().rfind("x.lex:" + std::to_string(c.line) + ": error: second text", 0),
          0u);
    } else if (!check.warnings.empty()) {
      EXPECT_EQ(check.warnings[0].line, c.line) << c.lexicon;
    }
  }
}

}  // namespace
}  // namespace ej
