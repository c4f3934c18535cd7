/*
 * Checks the target symbol and conjugation category tables and the functions that classify symbols
 * or convert between the two. Target turns a readable name into a symbol number, so most cases do
 * not depend on table positions. The table tests fix counts and chosen positions, and the later
 * ones rely on those names being present.
 */
#include "engine/analysis/grammar/target_symbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace ej {
namespace {

TargetSymbol Target(const char* name) {
  const auto table = TargetSymbolTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (std::strcmp(table[i], name) == 0) return static_cast<TargetSymbol>(i);
  }
  // Records a failure without stopping the test; the caller goes on with symbol 0.
  ADD_FAILURE() << "no target symbol " << name;
  return 0;
}

TEST(TargetSymbolTableTest, CountsAndNamedPositions) {
  const auto table = TargetSymbolTable();
  ASSERT_EQ(table.size(), 230u);
  // The array has a null pointer after its 230 names, which the span does not count.
  EXPECT_EQ(table.data()[230], nullptr);
  EXPECT_STREQ(table[0], "<<BAD>>");
  EXPECT_STREQ(table[1], "<<UNKNOWN>>");
  EXPECT_STREQ(table[2], "ADJ");
  // Positions the generation and the lookup service file parts of speech under.
  EXPECT_STREQ(table[134], "N");
  EXPECT_STREQ(table[151], "PostP");
  EXPECT_STREQ(table[186], "VCr");
  EXPECT_STREQ(table[192], "VV");
  EXPECT_STREQ(table[194], "Vsu");
  EXPECT_STREQ(table[228], " <\x81\x46>");  // blank, "<", full-width colon, ">"
  EXPECT_STREQ(table[229], "S");
  // The pointers are copied into strings, so uniqueness is judged by text and not by address.
  std::set<std::string> names(table.begin(), table.end());
  EXPECT_EQ(names.size(), 230u);
  EXPECT_STREQ(TargetSymbolName(230), "");
}

// Codes are stored values, not positions: entry 20 has code 47, and the last entry, at index 83,
// has 174.
TEST(ConjugationCategoryTableTest, CountsAndEnds) {
  const auto table = ConjugationCategoryTable();
  ASSERT_EQ(table.size(), 84u);
  EXPECT_EQ(table.front().code, 1u);
  EXPECT_STREQ(table.front().name, "OTHER");
  EXPECT_EQ(table[1].code, 2u);
  EXPECT_STREQ(table[1].name, "SUPPRESS");
  EXPECT_EQ(table[20].code, 47u);
  EXPECT_STREQ(table[20].name, "Vzu");
  EXPECT_EQ(table.back().code, 174u);
  EXPECT_STREQ(table.back().name, "NAzero");
  // Every category but OTHER and SUPPRESS names a target symbol.
  for (std::size_t i = 2; i < table.size(); ++i)
    EXPECT_NE(TargetSymbolOfCategory(table[i].code), 0) << table[i].name;
}

TEST(TargetSymbolWordClassTest, ByName) {
  struct Case {
    const char* name;
    int wordClass;
  };
  // Several rows guard the order and exactness of the name tests: "VADJcb" is an adjective despite
  // its V, "N1" is not the noun "N", and "AdvPostP" matches no prefix because of its case and its
  // start.
  const Case cases[] = {{"VADJcb", 3}, {"VCb", 2}, {"NAno", 3},    {"Nom", 5},       {"N1", 6},
                        {"N", 1},      {"ADJ", 3}, {"ADV", 4},     {"PostPwith", 5}, {"Accwith", 5},
                        {"S", 6},      {"Vsu", 2}, {"AdvPostP", 6}};
  for (const Case& c : cases) EXPECT_EQ(TargetSymbolWordClass(Target(c.name)), c.wordClass) << c.name;
  EXPECT_EQ(TargetSymbolWordClass(9999), target_class::kOther);
}

// Any name containing "DUMMY" takes the code of "SUPPRESS", which is 2. "PostP" is a symbol
// without a category and gives 0.
TEST(TargetSymbolCategoryCodeTest, DummySymbolsAreSuppressed) {
  EXPECT_EQ(TargetSymbolCategoryCode(Target("DUMMY_gawo")), 2u);
  EXPECT_EQ(TargetSymbolCategoryCode(Target("DUMMY")), 2u);
  EXPECT_EQ(TargetSymbolCategoryCode(Target("Dummy")), 0u);  // case sensitive
  EXPECT_EQ(TargetSymbolCategoryCode(Target("VCw")), 40u);
  EXPECT_EQ(TargetSymbolCategoryCode(Target("NAzero")), 174u);
  EXPECT_EQ(TargetSymbolCategoryCode(Target("PostP")), 0u);
}

TEST(TargetSymbolOfCategoryTest, FindsTheCategorysSymbol) {
  EXPECT_EQ(TargetSymbolOfCategory(11), Target("N"));
  EXPECT_EQ(TargetSymbolOfCategory(40), Target("VCw"));
  EXPECT_EQ(TargetSymbolOfCategory(1), 0);  // OTHER is no target symbol
  EXPECT_EQ(TargetSymbolOfCategory(999), 0);
  // The round trip from symbol to code and back holds for symbols that have a category under their
  // own name.
  for (const char* name : {"ADJ", "VV", "NAbeki", "ADJTAtecik2"}) {
    EXPECT_EQ(TargetSymbolOfCategory(TargetSymbolCategoryCode(Target(name))), Target(name)) << name;
  }
}

}  // namespace
}  // namespace ej
