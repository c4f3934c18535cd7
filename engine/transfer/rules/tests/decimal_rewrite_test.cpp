/*
 * Checks how English decimal numbers are rewritten with Japanese units, first as plain text and
 * then on parse trees. Two table tests call the text functions, one for a number with a scale word
 * and one for a bare number with separators; an empty result there means that the number is not
 * converted. Two tree tests run RunDecimalPass over small notation trees and read the changed
 * nodes in place. Engine text is CP932, so table inputs go through Sjis and converted results come
 * back through Cp932ToUtf8 for comparison.
 */
#include "engine/transfer/rules/decimal_rewrite.h"

#include <gtest/gtest.h>

#include "engine/transfer/tree/testing/transfer_fixtures.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

TEST(JapaneseScaledNumberTest, Cases) {
  struct Case {
    const char* number;  // UTF-8
    const char* scale;
    const char* result;
  };
  const Case cases[] = {
      {"1.5", "million", "150万"},
      {"12345.6", "billion", "12兆3456億"},
      {"12345", "thousand", "1234万5千"},
      {"1,000", "thousand", "100万"},
      {"2.5", "thousand", "2.5千"},
      // Zero groups go with their unit.
      {"100", "million", "1億"},
      {"10", "thousand", "1万"},
      {"1000", "billion", "1兆"},
      {"1.5", "billion", "15億"},
      {"10000", "billion", "10兆"},
      {"100.05", "million", "1億5万"},
      {"100.5", "million", "1億50万"},
      {"１．５", "million", "１５０万"},
      {"1、000", "thousand", "100万"},
      {"abc", "million", ""},
      {"1.5", "trillion", ""},
      {"", "million", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::text::Cp932ToUtf8(JapaneseScaledNumber(Sjis(c.number), c.scale)), c.result)
        << c.number << " " << c.scale;
}

// A number converts when it is a whole count of ten-thousands: 1,300,000 is 130 times 10,000,
// while 15,500 leaves 5,500 over and gives an empty result.
TEST(JapaneseRoundNumberTest, Cases) {
  struct Case {
    const char* number;  // UTF-8
    const char* result;
  };
  const Case cases[] = {
      {"50,000", "5万"},
      {"200,000", "20万"},
      {"100,000", "10万"},
      {"1,300,000", "130万"},
      {"120,000,000", "1億2000万"},
      {"10,000", "1万"},
      {"５０,０００", "５万"},
      // Numbers a reader writes as they are: below 10,000, not whole ten-thousands, no separators,
      // a fraction, a leading zero, anything that is no number.
      {"3,500", ""},
      {"12,345", ""},
      {"15,500", ""},
      {"50000", ""},
      {"50,000.5", ""},
      {"0,010,000", ""},
      // Separators not in groups of three: no single number.
      {"5,0000", ""},
      {"50,00,000", ""},
      {"1,2345,0000", ""},
      {"10,20,000", ""},
      {",50,000", ""},
      {"50,000,", ""},
      {"50,,000", ""},
      {"５０,０００,０００", "５０００万"},
      {"1-2", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::text::Cp932ToUtf8(JapaneseRoundNumber(Sjis(c.number))), c.result) << c.number;
}

TEST(DecimalPassTest, WritesRoundNumbersWithUnitsAndLeavesOthers) {
  ParseNodePool pool;
  ParseNode* root = ParseTreeNotation(
      "(NP (DECINUMBER \"50,000\" f=0x8) (DECINUMBER \"3,500\" f=0x8) (N \"50,000\" f=0x8))", pool);
  RunDecimalPass(root);
  const ParseNode* first = root->firstChild;
  EXPECT_EQ(platform::text::Cp932ToUtf8(first->text), "5万");
  EXPECT_EQ(first->next->text, "3,500");
  EXPECT_EQ(first->next->next->text, "50,000");  // only numbers are rewritten
  FreeParseTree(root, pool);
}

TEST(DecAdjustMatcherActorTest, RewritesTheNumberAndEmptiesTheScaleWord) {
  testing::TestReadings readings;
  ParseNodePool pool;
  struct Case {
    const char* headword;
    const char* scale;
    const char* number;
    const char* word;
  };
  const Case cases[] = {
      {"1.5", "million", "150万", ""},
      {"1-2", "million", "1-2", "hyaku-maN"},                                      // a range is left alone
      {"1.5", "trillion", "1.5", "hyaku-maN"},                                     // trillion keeps both
      {"123456789012345678901", "million", "123456789012345678901", "hyaku-maN"},  // headword too long
  };
  for (const Case& c : cases) {
    ParseNode* root = ParseTreeNotation(
        std::string("(NP (DECINUMBER \"") + c.headword + "\" f=0x8) (N \"hyaku-maN\" f=0x8))", pool);
    root->firstChild->reading = readings.AddReading(c.headword, "DECINUMBER", {{"x"}});
    // The second node has the same text in every case, so only the headword of this reading tells
    // million from trillion.
    root->firstChild->next->reading = readings.AddReading(c.scale, "N", {{"x"}});
    RunDecimalPass(root);
    EXPECT_EQ(platform::text::Cp932ToUtf8(root->firstChild->text), c.number) << c.headword << " " << c.scale;
    // Number and scale word must change together: 150万 already contains the million, and a number
    // left as it was needs its scale word to keep its size.
    EXPECT_EQ(root->firstChild->next->text, c.word) << c.headword << " " << c.scale;
    FreeParseTree(root, pool);
  }
}

}  // namespace
}  // namespace ej
