/*
 * Checks the stored word class lists, the membership test that adds name patterns to them, and the
 * derived classes 27 to 35. Code turns a symbol name into its grammar code, so the cases stay
 * readable and also depend on the grammar symbol table. The list tests come first because
 * membership relies on sorted lists, and derived classes rely on membership.
 */
#include "engine/analysis/grammar/word_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ej {
namespace {

GrammarCode Code(const char* name) {
  const auto code = FindGrammarSymbol(name);
  // A misspelt name is reported here, but the test goes on with code 0.
  EXPECT_TRUE(code) << name;
  return code.value_or(0);
}

TEST(WordClassListsTest, CountsAreAsStoredAndListsSorted) {
  const std::size_t counts[kWordClassCount] = {30, 10, 7,  3,  38, 8, 8, 4, 6, 3, 8, 0, 86,
                                               43, 1,  36, 1,  1,  2, 1, 1, 1, 5, 1, 1, 1,
                                               1,  9,  9,  15, 1,  1, 0, 0, 0, 0, 0, 3, 2};
  for (int k = 0; k < kWordClassCount; ++k) {
    const auto list = WordClassMembers(k);
    EXPECT_EQ(list.size(), counts[k]) << "class " << k;
    EXPECT_LE(list.size(), kWordClassCapacity);
    // Membership uses a binary search, so an unsorted list would miss codes. Equal neighbours are
    // allowed, as class 4 needs.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << "class " << k;
  }
  EXPECT_TRUE(WordClassMembers(39).empty());
  EXPECT_TRUE(WordClassMembers(-1).empty());
}

TEST(WordClassListsTest, MembersByName) {
  const auto class4 = WordClassMembers(4);
  // The repeated entry is part of the stored data; removing it would also change the expected
  // count of 38 for class 4.
  EXPECT_EQ(std::count(class4.begin(), class4.end(), Code("RC1Human")), 2);  // listed twice
  EXPECT_EQ(WordClassMembers(14)[0], Code("VT01"));
  EXPECT_EQ(WordClassMembers(12).front(), Code("CAPSEQ"));
  EXPECT_EQ(WordClassMembers(12).back(), Code("NEG-WHQ"));
  EXPECT_EQ(WordClassMembers(0).back(), Code("S0themore2"));
  EXPECT_EQ(WordClassMembers(38)[1], Code("IF"));
}

TEST(IsCodeInWordClassTest, ListsAndNamePatterns) {
  struct Case {
    int k;
    const char* name;
    bool expected;
  };
  // The digit patterns need two digits right after the prefix, so "VT003" passes while "VT1left"
  // and "ADJ1" fail. "ADJP", "BE" and "IF" fit no pattern and pass through their lists. Class 20
  // lists "ADJ" but has no pattern, so "ADJ01" is not in it.
  const Case cases[] = {
      {14, "VT01", true},  {14, "VI03", true},     {14, "VT16d", true},    {14, "VI03c", true},
      {19, "VT20", true},  {14, "VT1left", false}, {14, "VT003", true},    {14, "VP", false},
      {15, "ADJ12", true}, {15, "ADJ1", false},    {15, "HOWADJ09", true}, {15, "HOW2ADJ01b", true},
      {15, "ADJP", true},  {15, "ADJb", true},     {37, "AUXCAN", true},   {37, "BE", true},
      {37, "AUX2", true},  {38, "CONJwhen", true}, {38, "IF", true},       {38, "XCONJ", false},
      {16, "LOC", true},   {16, "LOC1", false},    {11, "N", false},       {27, "WKDAY", true},
      {0, "RC1", true},    {0, "RC2dash", false},  {22, "NPgr", true},     {20, "ADJ01", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsCodeInWordClass(c.k, Code(c.name)), c.expected) << c.k << " " << c.name;
}

// 65535 is the largest value a 16-bit code can hold, so both ends of the inner node range are
// tried against each class.
TEST(IsCodeInWordClassTest, InnerNodesAndBadClassesAreInNoClass) {
  for (int k = 0; k < kWordClassCount; ++k) {
    EXPECT_FALSE(IsCodeInWordClass(k, kFirstInnerNodeCode)) << k;
    EXPECT_FALSE(IsCodeInWordClass(k, 65535)) << k;
  }
  EXPECT_FALSE(IsCodeInWordClass(39, sym::kN));
  EXPECT_FALSE(IsCodeInWordClass(-1, sym::kN));
}

TEST(DerivedClassOfSymbolTest, RulesInOrder) {
  struct Case {
    const char* name;
    int expected;
  };
  // "ADJUNCT" would match the "ADJ" prefix but is stopped by an earlier rule. "HOWADJ" has no
  // digits and gets 29 from the class list. "VT1left" begins like a verb pattern but has one
  // digit, so it gets no class.
  const Case cases[] = {
      {"ADJUNCT", kNoDerivedClass},
      {"ADJ", 29},
      {"N", 27},
      {"HOWADJ01", 29},
      {"HOWADJ", 29},
      {"VP", 28},
      {"VPI", 28},
      {"VI03", 28},
      {"AUX", 30},
      {"AUXCAN", 30},
      {"PP", 31},
      {"ADV", 32},
      {"ADVP", 32},
      {"PREP", 33},
      {"CONJ", 34},
      {"CONJas", 34},
      {"INTERJ", 35},
      {"INTERJhey", 35},
      {"S", kNoDerivedClass},
      {"<<BAD>>", kNoDerivedClass},
      {"ADJUNCT", kNoDerivedClass},
      {"HOW2ADJ05", 29},
      {"VT1left", kNoDerivedClass},
      {"ADJ01", 29},
  };
  for (const Case& c : cases) EXPECT_EQ(DerivedClassOfSymbol(Code(c.name)), c.expected) << c.name;
  EXPECT_EQ(DerivedClassOfSymbol(kFirstInnerNodeCode), kNoDerivedClass);
}

TEST(IsSymbolOfDerivedClassTest, NameTestOfTheOtherCode) {
  struct Case {
    const char* s;
    const char* c;
    bool expected;
  };
  // The first symbol only selects the test, and the second is judged by name alone, so "Nom"
  // passes for "N". "PP" and "CONJ" demand the exact name, which refuses "PP2" and "CONJas".
  // Classes 30 and 35 have no test, so "AUX" and "INTERJ" fail even against themselves.
  const Case cases[] = {
      {"N", "NP", true},         {"N", "Nom", true},          {"N", "VP", false},      {"VP", "VT01", true},
      {"ADJ", "ADJP", true},     {"ADJ", "ADV", false},       {"AUX", "AUX", false},   {"PP", "PP", true},
      {"PP", "PP2", false},      {"ADV", "ADVP", true},       {"PREP", "PREP6", true}, {"CONJ", "CONJ", true},
      {"CONJ", "CONJas", false}, {"INTERJ", "INTERJ", false}, {"S", "S", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSymbolOfDerivedClass(Code(c.s), Code(c.c)), c.expected) << c.s << " " << c.c;
  }
  EXPECT_FALSE(IsSymbolOfDerivedClass(sym::kN, kFirstInnerNodeCode));
}

}  // namespace
}  // namespace ej
