// Sense tags from derived classes and item strings, their equality and the strong tags.
#include "engine/transfer/alternates/sense_tag.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

TEST(SenseTagTest, TagOfDerivedClassAndItems) {
  struct Case {
    int derivedClass;
    const char* item0;
    const char* item1;
    SenseTag tag;
  };
  const Case cases[] = {
      {27, "P1", "", {3, 1}},
      {27, "S1", "", {3, 0}},
      {27, "", "", {3, 0}},
      {28, "C2I", "", {4, 0, 2}},
      {28, "12G", "", {4, 4, 2}},  // G before the digit test
      {28, "C1_D", "", {4, 3, 2}},
      {28, "C0_D", "", {4, 2, 2}},
      {28, "C2_D", "", {4, 1, 2}},  // D does not count after a 2
      {28, "C", "", {4, 1, 2}},     // short items read as no character
      {29, "", "", {1, 0}},
      {31, "", "", {7, 0}},
      {32, "", "", {2, 0}},
      {33, "", "0001", {6, 0, 0, 0}},
      {33, "", "00001", {6, 0, 0, 1}},
      {33, "", "00011", {6, 0, 0, 0}},
      {33, "", "000", {0}},
      {34, "", "", {5, 0}},
      {30, "P", "", {0}},
      {-1, "", "", {0}},
  };
  for (const Case& c : cases) {
    // The fields are compared one by one because operator== skips those a kind does not use, so a
    // wrong a, b or c could pass unseen through it.
    const SenseTag tag = SenseTagOf(c.derivedClass, c.item0, c.item1);
    EXPECT_EQ(tag.kind, c.tag.kind) << c.derivedClass << " " << c.item0 << " " << c.item1;
    EXPECT_EQ(tag.a, c.tag.a) << c.derivedClass << " " << c.item0 << " " << c.item1;
    EXPECT_EQ(tag.b, c.tag.b) << c.derivedClass << " " << c.item0 << " " << c.item1;
    EXPECT_EQ(tag.c, c.tag.c) << c.derivedClass << " " << c.item0 << " " << c.item1;
  }
}

TEST(SenseTagTest, EqualityLooksOnlyAtTheFieldsOfTheKind) {
  struct Case {
    SenseTag x, y;
    bool equal;
  };
  // In these rows kind 3 compares a, kind 4 compares a and b but not c, and kind 6 skips b while
  // still comparing c. The surplus values, such as 7 against 8, are there to show that a skipped
  // field cannot make two tags differ.
  const Case cases[] = {
      {{0, 1, 2, 3}, {0, 4, 5, 6}, true},
      {{3, 1}, {3, 0}, false},
      {{3, 1, 7, 7}, {3, 1, 8, 8}, true},
      {{4, 1, 2}, {4, 1, 3}, false},
      {{4, 1, 2, 5}, {4, 1, 2, 6}, true},
      {{6, 0, 0, 0}, {6, 0, 0, 1}, false},
      {{6, 0, 1, 0}, {6, 0, 2, 0}, true},
      {{5, 0, 1}, {5, 0, 2}, true},
      {{1, 0}, {2, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.x == c.y, c.equal) << c.x.kind << "," << c.x.a << "," << c.x.b << "," << c.x.c;
  }
}

TEST(SenseTagTest, StrongTags) {
  struct Case {
    SenseTag tag;
    bool strong;
  };
  // Kind 4 needs both b = 2 and a nonzero a to be strong: {4, 1, 3} fails on b and {4, 0, 2} fails
  // on a. Kind 3 needs a = 1, and the rows of kinds 0, 1 and 6 expect false.
  const Case cases[] = {{{3, 1}, true},    {{3, 0}, false},   {{4, 4, 2}, true},    {{4, 3, 2}, true},
                        {{4, 1, 2}, true}, {{4, 2, 2}, true}, {{4, 0, 2}, false},   {{4, 1, 3}, false},
                        {{0}, false},      {{1, 0}, false},   {{6, 0, 0, 1}, false}};
  for (const Case& c : cases) EXPECT_EQ(IsStrongSenseTag(c.tag), c.strong) << c.tag.kind << "," << c.tag.a;
}

}  // namespace
}  // namespace ej
