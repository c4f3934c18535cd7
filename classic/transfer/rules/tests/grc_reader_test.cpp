// GRC.INI: the property declarations, the tree figure, and the errors the reader reports.
#include "classic/transfer/rules/grc_reader.h"

#include <gtest/gtest.h>

#include "rule_areas_fixture.h"

namespace classic {
namespace {

using testing::RuleAreas;

TEST(GrcReader, DeclaresEveryEntryWithItsTypesAndValues) {
  RuleAreas a;
  // The entries spell the same kinds of declaration in different ways: type_E or E, symbol or
  // k_symbol, and blanks, colons or slashes between the fields. Two entries share a line, and one
  // runs over two lines with a comment in between.
  ASSERT_EQ(a.ReadGrc("; the grammar's properties\n"
                      "#prop_def\n"
                      "[CAT type_E symbol N V ADJ]\n"
                      "[SEM S:k_symbol]  [NUM/E/number]\n"
                      "[TENSE E symbol PAST ; the rest of this line is cut\n"
                      "  PRESENT]\n"
                      "#end\n"),
            1);
  EXPECT_TRUE(a.diagnostics.errors.empty());
  // Each load overwrites the shared valueBuffer, so its checks must come before the next load.
  ASSERT_TRUE(a.properties.LoadPropertyDefinition("CAT"));
  EXPECT_EQ(a.properties.valueBuffer.type, 'E');
  EXPECT_EQ(a.properties.valueBuffer.valueType, 'S');
  EXPECT_EQ(a.properties.valueBuffer.count, 3);
  ASSERT_TRUE(a.properties.LoadPropertyDefinition("SEM"));
  EXPECT_EQ(a.properties.valueBuffer.type, 'S');
  // A declaration may list no values at all.
  EXPECT_EQ(a.properties.valueBuffer.count, 0);
  ASSERT_TRUE(a.properties.LoadPropertyDefinition("NUM"));
  EXPECT_EQ(a.properties.valueBuffer.valueType, 'N');
  ASSERT_TRUE(a.properties.LoadPropertyDefinition("TENSE"));
  // PAST and PRESENT: the words after the semicolon are not taken as values, and the entry goes on
  // in the next line.
  EXPECT_EQ(a.properties.valueBuffer.count, 2);
}

TEST(GrcReader, HeadersStandInTheFirstColumnAndASectionEndTakesItsLine) {
  RuleAreas a;
  // The indented header is passed over; "#tree_fig" right after the last entry ends the section
  // and is not read as a header, so no tree is read.
  ASSERT_EQ(a.ReadGrc(" #prop_def\n#prop_def\n[CAT E S]\n#tree_fig\n[(CAT,N)]\n"), 1);
  EXPECT_EQ(a.nodes.root, kNoNode);
  RuleAreas b;
  // Here a bare "#" ends the section and uses up its own line, which leaves "#tree_fig" to be read
  // as a header.
  ASSERT_EQ(b.ReadGrc("#prop_def\n[CAT E S]\n#\n#tree_fig\n[(CAT,N)]<[(CAT,V)]>\n"), 1);
  ASSERT_NE(b.nodes.root, kNoNode);
  // The root takes the value written before the "<", not the V of the node inside.
  EXPECT_EQ(b.Values(b.nodes.root, b.symbols.LookupSymbol("CAT")), std::vector<std::string>{"N"});
}

TEST(GrcReader, SeventyNineValuesFitAndTheEightiethIsFatal) {
  // Gives the values v0 to v(n-1), so that only their number differs between the two runs.
  auto entry = [](int values) {
    std::string text = "#prop_def\n[P E S";
    for (int i = 0; i < values; ++i) text += " v" + std::to_string(i);
    return text + "]\n#\n";
  };
  RuleAreas a;
  EXPECT_EQ(a.ReadGrc(entry(79)), 1);
  EXPECT_TRUE(a.diagnostics.errors.empty());
  RuleAreas b;
  // Error 23 is fatal, and the reader then returns 0 instead of 1.
  EXPECT_EQ(b.ReadGrc(entry(80)), 0);
  EXPECT_EQ(b.diagnostics.errors, std::vector<int>{23});
  EXPECT_EQ(b.diagnostics.stopFlag, kAborted);
}

TEST(GrcReader, TheErrorsOfTheFile) {
  // The warnings 10 and 12 must leave the sentence running; the other numbers must abort it.
  struct Case {
    const char* what;
    const char* text;
    std::vector<int> errors;
    bool fatal;
  } cases[] = {
      {"an entry without a type", "#prop_def\n[CAT]\n#\n", {10}, false},
      {"an unknown type", "#prop_def\n[CAT type_X S]\n#\n", {12}, false},
      {"values of a number kind", "#prop_def\n[N S N 1 2 3]\n#\n", {114}, true},
      {"a header of neither kind", "#props\n", {13}, true},
      {"the end of the file inside the section", "#prop_def\n[CAT E S]\n", {3}, true},
      {"the end of the file inside an entry", "#prop_def\n[CAT E S", {3}, true},
  };
  for (const Case& c : cases) {
    // New areas for each case, since errors and the stop flag would carry over.
    RuleAreas a;
    a.ReadGrc(c.text);
    // Compares the whole list, so a second error following from the first would fail the case too.
    EXPECT_EQ(a.diagnostics.errors, c.errors) << c.what;
    EXPECT_EQ(a.diagnostics.stopFlag == kAborted, c.fatal) << c.what;
  }
}

}  // namespace
}  // namespace classic
