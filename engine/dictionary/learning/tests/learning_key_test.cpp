// The text rules of the statistics index: normalisation, index keys, long words, ordering,
// buckets and the key substitution.
#include "engine/dictionary/learning/learning_key.h"

#include <gtest/gtest.h>

namespace ej {
namespace {

// The key is the upper-cased first word: a hyphen or apostrophe ends it, a comma survives in
// "1,000" but not in "a,b", and "U.S.A." loses only its last period.
TEST(LearningKey, IndexKeysOfHeadwords) {
  struct Case {
    const char* headword;
    const char* key;
  } cases[] = {
      {"Mr. Smith", "MR"},
      {"don't", "DON"},
      {"etc.", "ETC"},
      {"U.S.A.", "U.S.A"},
      {"1,000 yen", "1,000"},
      {" leading", ""},
      {"look forward to", "LOOK"},
      {"e-mail", "E"},
      {"apple", "APPLE"},
      {"snake_case word", "SNAKE_CASE"},
      {"a,b", "A"},
  };
  for (const auto& c : cases) {
    std::string key;
    // A leading blank still returns true, with an empty key, so success does not promise a
    // non-empty key.
    EXPECT_TRUE(StatisticsIndexKey(c.headword, key)) << c.headword;
    EXPECT_EQ(key, c.key) << c.headword;
  }
}

TEST(LearningKey, KeysOfEightyBytesAreRefused) {
  std::string key;
  EXPECT_TRUE(StatisticsIndexKey(std::string(79, 'a') + " b", key));
  EXPECT_EQ(key.size(), 79u);
  EXPECT_FALSE(StatisticsIndexKey(std::string(80, 'a') + " b", key));
  // The long word comes last here, so the check must cover each word and not just the first.
  EXPECT_FALSE(KeyHasLongWord("short words " + std::string(79, 'x')));
  EXPECT_TRUE(KeyHasLongWord("short words " + std::string(80, 'x')));
}

TEST(LearningKey, Normalisation) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"don't", "don 't"}, {"'tis", "'tis"}, {"Mr. Smith", "Mr Smith"}, {"etc.", "etc"},  {"a.", "a"},
      {".", "."},          {"(x)", "( x )"}, {"1,000", "1,000"},        {"a,b", "a , b"}, {"x_y", "x_y"},
      {"_x", "_ x"},       {"end.", "end"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseKeyText(c.in), c.out) << c.in;
  // Text too large to normalise comes back unchanged, not cut short.
  std::string big(1999, '!');
  EXPECT_EQ(NormaliseKeyText(big), big);  // would outgrow the work buffer
}

TEST(LearningKey, CompareWithoutCaseAsSignedBytes) {
  EXPECT_EQ(CompareKeyNoCase("ABC", "abc"), 0);
  EXPECT_LT(CompareKeyNoCase("ab", "abc"), 0);
  EXPECT_GT(CompareKeyNoCase("b", "A"), 0);
  EXPECT_LT(CompareKeyNoCase("\x90", "a"), 0);  // 0x90 is negative as a signed byte
}

TEST(LearningKey, BucketsIgnoreCaseAndShiftByPosition) {
  EXPECT_EQ(IndexKeyBucket("abc", 4001), IndexKeyBucket("ABC", 4001));
  EXPECT_EQ(IndexKeyBucket("A", 4001), 65u);
  // Each upper-cased byte is shifted left by its position before summing: 65 + 132 = 197, still
  // below 4001.
  EXPECT_EQ(IndexKeyBucket("AB", 4001), 65u + (66u << 1));
  EXPECT_LT(IndexKeyBucket(std::string(40, 'Z'), 4001), 4001u);
}

TEST(LearningKey, SubstitutionIsALengthKeepingPermutation) {
  bool seen[256] = {};
  for (int b = 0; b < 256; ++b) {
    std::uint8_t s = LearningKeySubstitutionByte(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(seen[s]) << b;
    seen[s] = true;
    // No other byte may become 0, or a NUL-terminated text would be cut short by the substitution.
    if (b != 0) {
      EXPECT_NE(s, 0) << b;
    }
  }
  std::string t = "VT01 abc/Xyz";
  LearningKeySubstitution(t);
  EXPECT_EQ(t, "IG01 nop/Klm");
}

}  // namespace
}  // namespace ej
