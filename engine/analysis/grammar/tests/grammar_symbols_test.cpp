/*
 * Checks the grammar symbol table, the separate table of symbol codes, and the functions that
 * translate between them. A symbol's number is its position in the first table, while its code is
 * a value stored in the second, and the two tables are joined by name. The tests fix sizes, order
 * and chosen positions first, then lookups by name, and finally the mapping from number to code
 * and back. A shifted or misspelt row therefore fails near its cause.
 */
#include "engine/analysis/grammar/grammar_symbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace ej {
namespace {

TEST(GrammarSymbolTableTest, HoldsUniqueNamesEndedByANullPointer) {
  const auto table = GrammarSymbolTable();
  ASSERT_EQ(table.size(), 1580u);
  // Reads one element past the span on purpose: the array holds 1581 pointers, and the span leaves
  // out the closing null.
  EXPECT_EQ(table.data()[1580], nullptr);  // the end mark the program counts up to
  std::set<std::string> names;
  for (const char* name : table) {
    // Must stop the test, since building a std::string from a null pointer is undefined.
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
  }
}

TEST(GrammarSymbolTableTest, NamedPositions) {
  struct Case {
    GrammarCode code;
    const char* name;
  };
  const Case cases[] = {
      {0, "<<BAD>>"},
      {sym::kCapSeq, "CAPSEQ"},
      {sym::kCloseQ, "CLOSEQ"},
      {sym::kCma, "CMA"},
      {sym::kGlomTop, "GLOMTOP"},
      {sym::kN, "N"},
      {sym::kNp, "NP"},
      {sym::kPp, "PP"},
      {sym::kS, "S"},
      {sym::kVp, "VP"},
      {sym::kCloseParen, "CLOSEPAREN"},
      {sym::kEtc, "ETC"},
      {sym::kPrd, "PRD"},
      {sym::kAbout, "ABOUT"},
      {sym::kDash, "DASH"},
      {sym::kColon, "COLON"},
      {sym::kQMark, "QMARK"},
      {sym::kSemicolon, "SEMICOLON"},
      {sym::kExMrk, "EXMRK"},
      {sym::kCrPeriod, "CRPERIOD"},
      // The first and last of each hundred, to catch a shifted row.
      {99, "DAY_SG"},
      {100, "DAY_PL"},
      {199, "VT07"},
      {200, "PRT"},
      {999, "would_you_like_to"},
      {1000, "VPcome"},
      {1199, "EXCLAMSEXMRK"},
      {1300, "VI03c"},
      {1500, "CAUSE"},
      {1579, "5CMAdummy"},
      {1400, "@TEMPVT05b"},
      {1401, "VT16*that"},
  };
  for (const Case& c : cases) EXPECT_STREQ(GrammarSymbolName(c.code), c.name) << c.code;
}

// The expected bytes are written as escapes, so the comparison does not depend on the encoding of
// this source file.
TEST(GrammarSymbolTableTest, TwoNamesHoldCodePage932Characters) {
  EXPECT_STREQ(GrammarSymbolName(1462), "J{<\x81\x45>]");  // middle dot
  EXPECT_STREQ(GrammarSymbolName(1486), "\x81\x40");       // ideographic space
}

// 1580 is the first number past the table. The result must be an empty string rather than null, so
// that callers can use it as text without a check.
TEST(GrammarSymbolTableTest, CodesOutsideTheTableHaveTheEmptyName) {
  for (GrammarCode c : {GrammarCode{1580}, GrammarCode{14999}, kFirstInnerNodeCode, GrammarCode{65535}}) {
    ASSERT_NE(GrammarSymbolName(c), nullptr);
    EXPECT_STREQ(GrammarSymbolName(c), "") << c;
  }
}

// Number 0 is a real find for "<<BAD>>", so absence is reported as nullopt and callers must test
// the optional, not its value.
TEST(GrammarSymbolTableTest, FindsSymbolsByName) {
  EXPECT_EQ(FindGrammarSymbol("S"), sym::kS);
  EXPECT_EQ(FindGrammarSymbol("<<BAD>>"), 0);
  EXPECT_EQ(FindGrammarSymbol("VI11"), std::nullopt);
  EXPECT_EQ(FindGrammarSymbol(""), std::nullopt);
}

// Strictly rising strcmp order also rules out duplicate names. With 610 distinct codes, a lowest
// of 2 and a highest of 611, no code in between can be missing.
TEST(SymbolCodeTableTest, IsSortedByteWiseAndUsesEveryCodeOnce) {
  const auto table = SymbolCodeTable();
  ASSERT_EQ(table.size(), 610u);
  std::set<std::uint32_t> codes;
  for (std::size_t i = 0; i < table.size(); ++i) {
    codes.insert(table[i].code);
    if (i > 0) {
      EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0) << table[i].name;
    }
  }
  EXPECT_EQ(codes.size(), 610u);
  EXPECT_EQ(*codes.begin(), 2u);
  EXPECT_EQ(*codes.rbegin(), 611u);
}

TEST(SymbolCodeTableTest, FourteenNamesAreNoGrammarSymbols) {
  std::set<std::string> outside;
  for (const SymbolCodeEntry& e : SymbolCodeTable()) {
    // The test is for an empty optional; a name found at number 0 would not be collected.
    if (!FindGrammarSymbol(e.name)) outside.insert(e.name);
  }
  const std::set<std::string> expected = {"ADVP'", "N'",   "N2'",   "NP'",   "SI'",   "VI11",  "VI11a",
                                          "VI11b", "VI12", "VT27a", "VT27b", "VT27c", "VT27d", "ago"};
  EXPECT_EQ(outside, expected);
}

TEST(GrammarSymbolCodeTest, NamedCodes) {
  struct Case {
    const char* name;
    std::uint32_t code;
  };
  // Codes do not follow the name order: "CONJas" sorts before "CONJbefore" but has 611 against 88.
  const Case cases[] = {{"ABOUT", 2}, {"ADJ", 3}, {"ADJ01", 4}, {"CONJas", 611}, {"CONJbefore", 88}};
  for (const Case& c : cases) {
    const auto g = FindGrammarSymbol(c.name);
    ASSERT_TRUE(g) << c.name;
    EXPECT_EQ(GrammarSymbolCode(*g), c.code) << c.name;
    EXPECT_EQ(GrammarSymbolIndexOfCode(c.code), *g) << c.name;
  }
}

// A valid symbol may lack a code, as "5SKIP" does, and gets the same kNoSymbolCode as a number
// outside the table.
TEST(GrammarSymbolCodeTest, SymbolsWithoutACodeGiveOne) {
  EXPECT_EQ(GrammarSymbolCode(0), kNoSymbolCode);  // "<<BAD>>"
  EXPECT_EQ(GrammarSymbolCode(*FindGrammarSymbol("5SKIP")), kNoSymbolCode);
  EXPECT_EQ(GrammarSymbolCode(1580), kNoSymbolCode);
  EXPECT_EQ(GrammarSymbolCode(kFirstInnerNodeCode), kNoSymbolCode);
}

// Walks all symbol numbers and skips those without a code. Counting the rest guards against a
// mapping that passes merely because too many symbols were skipped.
TEST(GrammarSymbolCodeTest, EveryCodedSymbolMapsBackToItself) {
  int coded = 0;
  for (std::size_t g = 0; g < kGrammarSymbolCount; ++g) {
    const std::uint32_t code = GrammarSymbolCode(static_cast<GrammarCode>(g));
    if (code == kNoSymbolCode) continue;
    ++coded;
    EXPECT_EQ(GrammarSymbolIndexOfCode(code), g) << GrammarSymbolName(static_cast<GrammarCode>(g));
  }
  EXPECT_EQ(coded, 596);  // 610 codes less the 14 names outside the symbol table
}

// 0, 1 and 612 lie outside the codes 2 to 611 and give 0. A code whose name is no grammar symbol,
// such as that of "VI11", comes back unchanged, so that result is a code and not a symbol number.
TEST(GrammarSymbolIndexOfCodeTest, UnknownCodesAndNamesOutsideTheTable) {
  EXPECT_EQ(GrammarSymbolIndexOfCode(2), sym::kAbout);
  EXPECT_EQ(GrammarSymbolIndexOfCode(0), 0);
  EXPECT_EQ(GrammarSymbolIndexOfCode(1), 0);
  EXPECT_EQ(GrammarSymbolIndexOfCode(612), 0);
  for (const SymbolCodeEntry& e : SymbolCodeTable()) {
    if (std::strcmp(e.name, "VI11") == 0) {
      EXPECT_EQ(GrammarSymbolIndexOfCode(e.code), e.code);
    }
  }
}

}  // namespace
}  // namespace ej
