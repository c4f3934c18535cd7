/*
 * Decodes user words given as text into records of a WordArea, using the names and numbers of a
 * small dictionary written for each test. A record is the headword, category, usage number and
 * surface, parted by commas and closed by a slash, followed by NAME,value/ pairs. The decoder
 * answers with the position of the new record, or with 0 and an error code. Sub-lists go into room
 * owned by the dictionary, not the area, so they pile up across records until that room is reset.
 */
#include "classic/analyzer/morphology_record_decoder.h"

#include <gtest/gtest.h>

#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using namespace classic::testing;

class RecordDecoder : public ::testing::Test {
 protected:
  void SetUp() override {
    morphology::Source s = SmallSource();
    s.words.push_back(Word(Euc("あ"), kN, 30, 30));
    std::string error;
    ASSERT_TRUE(morphology::WriteMorphologyDictionary(s, dir_.path, &error)) << error;
    dict_ = MorphologyDictionary::Open(dir_.path, &error);
    ASSERT_TRUE(dict_) << error;
  }

  TempDir dir_;
  std::unique_ptr<MorphologyDictionary> dict_;
  WordArea area_;
};

TEST_F(RecordDecoder, AUserNounIsAcceptedWithItsStoredProperty) {
  const std::string text = Euc("東京") + ",N,*," + Euc("東京") + "/J_PRE_NO,1/J_POST_NO,M/DICT_ID,3/E_LEX," +
                           Euc("Ｔｏｋｙｏ") + "/";
  // Starts with an error value, so the check for kNone proves that a success sets it too.
  RecordError error = RecordError::kIncomplete;
  const std::size_t index = DecodeMorphologyRecord(text, *dict_, area_, &error);
  ASSERT_GT(index, 0u);
  EXPECT_EQ(error, RecordError::kNone);
  const WordRecord& w = area_[index];
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.right, dict_->RightIndex("M"));
  EXPECT_EQ(w.dictionary, 3);
  // A star in place of the usage number gives -1.
  EXPECT_EQ(w.uid, -1);
  EXPECT_EQ(area_.Lexical(w.lexical), Euc("東京"));
  // J_PRE_NO, J_POST_NO and DICT_ID end up in fields of the record, so of the four pairs only
  // E_LEX is left as a property.
  int properties = 0;
  ForEachProperty(area_.Properties(w.properties), [&](int i, std::string_view value) {
    ++properties;
    EXPECT_EQ(dict_->PropertyName(i), "E_LEX");
    EXPECT_EQ(value, Euc("Ｔｏｋｙｏ"));
  });
  EXPECT_EQ(properties, 1);
  // The same word without DICT_ID has lost necessary information.
  const std::string lost = Euc("東京") + ",N,*," + Euc("東京") + "/J_PRE_NO,1/J_POST_NO,M/E_LEX,x/";
  EXPECT_EQ(DecodeMorphologyRecord(lost, *dict_, area_, &error), 0u);
  EXPECT_EQ(error, RecordError::kIncomplete);
  // Record 0 of the area is reserved and counted, so 2 means that one and the accepted noun.
  EXPECT_EQ(area_.Count(), 2u);  // the refused record leaves nothing behind
}

TEST_F(RecordDecoder, FormatErrorsAreRefused) {
  const std::string j = Euc("語");
  // Each text is sound up to its one flaw, so the error names that flaw. A left number is refused
  // both when it isn't numeric and when it is out of range. In the last two, a name at the very
  // end of the text gives kValueMissing, while a name followed by a slash instead of a comma gives
  // kNoValue.
  const struct {
    std::string text;
    RecordError error;
  } cases[] = {
      {j, RecordError::kNoLexEnd},
      {j + ",N", RecordError::kNoCategoryEnd},
      {j + ",XX,*,s/", RecordError::kUnknownCategory},
      {j + ",N,abc,s/", RecordError::kBadUsage},
      {j + ",N,*,s", RecordError::kNoSurfaceEnd},
      {j + ",N,*,s/J_PRE_NO,x/", RecordError::kBadLeftNumber},
      {j + ",N,*,s/J_PRE_NO,9999/", RecordError::kBadLeftNumber},
      {j + ",N,*,s/J_PRE_NO,1/J_POST_NO,NOPE/", RecordError::kUnknownRightName},
      {j + ",N,*,s/J_PRE_NO,1/DICT_ID,q/", RecordError::kBadDictionary},
      {j + ",N,*,s/J_PRE_NO,1/J_SUB_PRE_NO,3,x/", RecordError::kBadLeftSubList},
      {j + ",N,*,s/J_PRE_NO,1/J_SUB_POST_NO,,/", RecordError::kBadRightSubList},
      {j + ",N,*,s/J_PRE_NO,1/DICT_ID,3/E_LEX", RecordError::kValueMissing},
      {j + ",N,*,s/J_PRE_NO,1/DICT_ID,3/E_LEX/x/", RecordError::kNoValue},
  };
  for (const auto& c : cases) {
    RecordError error = RecordError::kNone;
    EXPECT_EQ(DecodeMorphologyRecord(c.text, *dict_, area_, &error), 0u) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  EXPECT_EQ(area_.Count(), 1u);
}

TEST_F(RecordDecoder, ConjugatingWordsAndSubLists) {
  // A verb stem: no right number, but a conjugation type.
  const std::string verb = Euc("書") + ",V,91," + Euc("書") + "/J_PRE_NO,8/DICT_ID,3/E_CAT,V/J_INF_TYPE," +
                           Euc("カ行五段") + "/J_SUB_PRE_NO,5,-7/J_KEEP_PARA,T/J_YOMI,x/";
  const std::size_t index = DecodeMorphologyRecord(verb, *dict_, area_);
  ASSERT_GT(index, 0u);
  const WordRecord& w = area_[index];
  EXPECT_EQ(w.uid, 91);
  EXPECT_EQ(dict_->TypeName(w.type), Euc("カ行五段"));
  // The record names a conjugation type but no form, so the form stays 0.
  EXPECT_EQ(w.form, 0);
  EXPECT_EQ(w.keepPara, 'T');
  // The field is a position in the dictionary's sub-list table, where a 0 closes each list: "5,-7"
  // is stored as 5, -7, 0. It is asserted first because the lines below index with it.
  ASSERT_GT(w.leftSub, 0);
  EXPECT_EQ(dict_->SubLists()[w.leftSub], 5);
  EXPECT_EQ(dict_->SubLists()[w.leftSub + 1], -7);
  EXPECT_EQ(dict_->SubLists()[w.leftSub + 2], 0);
  // Blanks and ideographic spaces before the usage number are skipped; the next record with the
  // same J_LEX shares its text.
  const std::string again = Euc("書") +
                            ",V,\t \xa1\xa1"
                            "92," +
                            Euc("書") + "/J_PRE_NO,8/DICT_ID,3/J_INF_TYPE," + Euc("カ行五段") + "/";
  // The literal above is split before "92" because a hex escape takes in all hex digits that
  // follow it, and the number would become part of the second \xa1.
  const std::size_t second = DecodeMorphologyRecord(again, *dict_, area_);
  ASSERT_GT(second, 0u);
  EXPECT_EQ(area_[second].uid, 92);
  EXPECT_EQ(area_[second].lexical, area_[index].lexical);
  // The spare sub-list room runs out and is given back for the next sentence.
  std::string many = Euc("語") + ",N,*,s/J_PRE_NO,1/J_POST_NO,M/DICT_ID,3/J_SUB_POST_NO,";
  // Builds a list of the numbers 1 to 60, long enough to use up the room in a few records.
  for (int i = 1; i < 60; ++i) many += std::to_string(i) + ",";
  many += "60/";
  EXPECT_GT(DecodeMorphologyRecord(many, *dict_, area_), 0u);
  EXPECT_GT(DecodeMorphologyRecord(many, *dict_, area_), 0u);
  EXPECT_GT(DecodeMorphologyRecord(many, *dict_, area_), 0u);
  // Three lists, 180 numbers, fit beside the verb's short one; a fourth would make 240 and the
  // record is refused.
  EXPECT_EQ(DecodeMorphologyRecord(many, *dict_, area_), 0u);
  // Sub-list positions in records decoded earlier no longer hold after this, since new lists take
  // over the same room.
  dict_->ResetSubLists();
  EXPECT_GT(DecodeMorphologyRecord(many, *dict_, area_), 0u);
}

}  // namespace
