/*
 * Checks that the form classes map both ways between number and tag, and that each class tag is
 * also the name of a target symbol. The loops run from 1 to kJapaneseFormClassCount, so they cover
 * the whole table and not just the sampled cases.
 */
#include "engine/dictionary/forms/form_classes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ej {
namespace {

TEST(FormClassesTest, SixtyThreeTagsNumberedFromOne) {
  struct Case {
    int number;
    const char* tag;
  };
  const Case cases[] = {{1, "ADJ"}, {15, "VCww"}, {29, "VADJvv"}, {44, "NAno"}, {47, "N"},
                        {48, "VV"}, {61, "VCw"},  {62, "DET"},    {63, "CONJ"}};
  for (const Case& c : cases) EXPECT_STREQ(JapaneseFormClassTag(c.number), c.tag) << c.number;
  EXPECT_STREQ(JapaneseFormClassTag(0), "");
  EXPECT_STREQ(JapaneseFormClassTag(64), "");
  // A set drops repeats, so 63 entries mean that no two numbers share a tag; the way back from tag
  // to number relies on that.
  std::set<std::string> tags;
  for (int n = 1; n <= kJapaneseFormClassCount; ++n) tags.insert(JapaneseFormClassTag(n));
  EXPECT_EQ(tags.size(), 63u);
}

TEST(FormClassesTest, NumberOfATagNeedsItsColon) {
  EXPECT_EQ(JapaneseFormClassNumber(":VCw"), 61);
  EXPECT_EQ(JapaneseFormClassNumber("VCw"), 0);
  EXPECT_EQ(JapaneseFormClassNumber(":vcw"), 0);
  EXPECT_EQ(JapaneseFormClassNumber(":VCw "), 0);
  EXPECT_EQ(JapaneseFormClassNumber(":"), 0);
  EXPECT_EQ(JapaneseFormClassNumber(""), 0);
  for (int n = 1; n <= kJapaneseFormClassCount; ++n) {
    EXPECT_EQ(JapaneseFormClassNumber(std::string(":") + JapaneseFormClassTag(n)), n);
  }
}

TEST(FormClassesTest, TagsAreTargetSymbols) {
  for (int n = 1; n <= kJapaneseFormClassCount; ++n) {
    const TargetSymbol t = FormClassTargetSymbol(n);
    EXPECT_STREQ(TargetSymbolName(t), JapaneseFormClassTag(n)) << n;
  }
  // Numbers outside the classes are passed through and are not turned into an error value.
  EXPECT_EQ(FormClassTargetSymbol(0), 0);
  EXPECT_EQ(FormClassTargetSymbol(99), 99);  // no such tag: the number comes back
}

}  // namespace
}  // namespace ej
