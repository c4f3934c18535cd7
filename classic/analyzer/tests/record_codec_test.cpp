/*
 * Checks the text record of a dictionary entry from both sides. WordEntry values are filled in,
 * written by EncodeRecord and read back by DecodeRecord, and the new entry must encode to the same
 * text. The small converters for semantic codes, class symbols and key lengths are checked against
 * fixed values. The tests share no state, so each can run alone.
 */
#include "classic/analyzer/record_codec.h"

#include <gtest/gtest.h>

#include "classic/analyzer/tests/test_dictionary.h"

namespace {

using namespace classic;
using classic::testing::Euc;

TEST(RecordCodec, NounSemanticGroups) {
  WordEntry noun;
  noun.wordClass = kNoun;
  // An untouched noun writes its defaults too. The pronunciation comes first without a name, then
  // name and value pairs each end in a slash; an empty J_SEM keeps its name.
  EXPECT_EQ(EncodeRecord(noun), "CON/J_SUBCAT,NOUN/J_SEM,/E_NUMBER_TYPE,C/INFLECTION,REGULAR/");
  noun.semantics.set(3);
  noun.semantics.set(5);
  // Two flags give five codes here, so one flag can stand for several codes; reading the five back
  // must set just flags 3 and 5.
  EXPECT_EQ(SemanticCodes(noun.semantics), "GX,GT,FF,OM,GV");
  EXPECT_EQ(SemanticFlags("GX,GT,FF,OM,GV"), noun.semantics);
  std::bitset<kSemanticGroups> all;
  all.set();
  const std::string codes = SemanticCodes(all);
  for (const char* once : {"OM", "CM", "MA"}) {
    // Commas round both the code and the list make it match whole items only, also at either end.
    // The first and last match agree only if the code is not repeated.
    const std::string code = std::string(",") + once + ",";
    EXPECT_EQ(("," + codes + ",").find(code), ("," + codes + ",").rfind(code)) << once;
  }
  EXPECT_EQ(SemanticFlags(codes), all);
}

TEST(RecordCodec, EveryClassRoundTrips) {
  std::vector<WordEntry> entries;
  {
    WordEntry e;
    e.wordClass = kNoun;
    e.pronunciation = 1;
    e.subcategory = 1;
    e.semantics.set(0);
    e.semantics.set(18);
    e.headPositions = {2, 3};
    e.article = 2;
    e.plural = 1;
    e.pluralText = "mice, rats/voles";  // delimiters in user text
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kSahenNoun;
    e.numberType = 1;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kVerb;
    e.inflectionType = 1;
    e.caseType = 2;
    e.modifier = "(into) account";
    // With 1 no E_FORM_PAT is written, as the edge cases below show, so 0 takes the other path.
    e.passive = 0;
    e.headPositions = {1};
    e.pastForms = 2;
    e.past = "took";
    e.pastParticiple = "taken";
    e.ingForm = 1;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kSahenVerb;
    e.inflectionType = 20;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kAdjective;
    e.semanticCategory = 5;
    e.comparison = 3;
    e.comparative = "better";
    e.superlative = "best";
    e.adverbForm = "well";
    e.adverbHeadword = "";
    e.adverbDeepCase = 7;
    e.adverbComparison = 3;
    e.adverbComparative = "better";
    e.adverbSuperlative = "best";
    e.adverbPronunciation = 1;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kAdjectivalNoun;
    e.comparison = 2;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kAdverb;
    e.deepCase = 9;
    e.comparison = 4;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kDeterminer;
    e.semanticCategory = 2;
    e.comparison = 4;
    entries.push_back(e);
  }
  for (std::uint8_t c : {kConjunction, kPrefix}) {
    WordEntry e;
    e.wordClass = c;
    e.pronunciation = 1;
    entries.push_back(e);
  }
  {
    WordEntry e;
    e.wordClass = kCounter;
    e.article = 1;
    e.plural = 1;
    e.pluralText = "sheets";
    entries.push_back(e);
  }
  for (WordEntry e : entries) {
    e.headword = Sjis("見出し");
    e.english = "english";
    // The comma operator keeps both assignments under the if. The adverb shares the adjective's
    // headword and takes its English from adverbForm, "well".
    if (e.wordClass == kAdjective) e.adverbHeadword = e.headword, e.adverbEnglish = e.adverbForm;
    const std::string record = EncodeRecord(e);
    // Nothing the user typed can end a value early.
    const std::string properties = record.substr(record.find('/') + 1);
    // The text must be stored in a changed form: typed as it is, "mice, rats/voles" would bring
    // its own comma and slash into the record.
    for (const char* text : {"mice", "(into)", "took"}) EXPECT_EQ(properties.find(text), std::string::npos);
    // Class, headword and English are passed beside the record. The headword goes in as EUC and
    // must come out as Shift-JIS.
    const WordEntry d = DecodeRecord(e.wordClass, Euc("見出し"), "english", record);
    // This covers fields not compared below. A value lost while encoding would still pass here,
    // hence the direct comparisons.
    EXPECT_EQ(EncodeRecord(d), record) << static_cast<int>(e.wordClass);
    EXPECT_EQ(d.headword, e.headword);
    EXPECT_EQ(d.pluralText, e.pluralText);
    EXPECT_EQ(d.modifier, e.modifier);
    EXPECT_EQ(d.past, e.past);
    EXPECT_EQ(d.comparative, e.comparative);
    EXPECT_EQ(d.adverbForm, e.adverbForm);
    EXPECT_EQ(d.headPositions, e.headPositions);
    EXPECT_EQ(d.semantics, e.semantics);
  }
}

TEST(RecordCodec, EdgeCasesOfTheFields) {
  WordEntry verb;
  verb.wordClass = kVerb;
  verb.inflectionType = 10;
  EXPECT_EQ(EncodeRecord(verb).find("E_FORM_PAT"), std::string::npos);  // passive flag 1
  EXPECT_EQ(DecodeRecord(kVerb, "", "", "CON/J_INF_TYPE," + Euc("一段") + "/").passive, 1);
  EXPECT_EQ(DecodeRecord(kVerb, "", "", "CON/J_INF_TYPE," + Euc("一段") + "/").inflectionType, 10);
  verb.inflectionType = 99;
  // A type without a name is written as question marks rather than refused.
  EXPECT_NE(EncodeRecord(verb).find("J_INF_TYPE," + Euc("？？？") + "/"), std::string::npos);

  WordEntry determiner;
  determiner.wordClass = kDeterminer;
  determiner.comparison = 4;
  EXPECT_NE(EncodeRecord(determiner).find("J_COMPARE,N/"), std::string::npos);
  determiner.comparison = 1;
  EXPECT_NE(EncodeRecord(determiner).find("J_COMPARE,T/"), std::string::npos);

  const WordEntry adjective =
      DecodeRecord(kAdjective, "", "", "CON/E_SEM_CAT,XYZ/E_ADV_LEX,x/E_DEEP_CASE,XYZ/");
  // An unknown deep case reads as 3, the same as a missing one below; an unknown semantic category
  // reads as 9.
  EXPECT_EQ(adjective.adverbDeepCase, 3);
  EXPECT_EQ(adjective.semanticCategory, 9);
  const WordEntry plain = DecodeRecord(kAdjective, "", "", "VOWEL/E_SEM_CAT,COL/");
  EXPECT_TRUE(plain.adverbForm.empty());
  EXPECT_EQ(plain.adverbDeepCase, 3);
  EXPECT_EQ(plain.pronunciation, 1);
}

TEST(RecordCodec, FieldsOfADictionaryLine) {
  // The first three fields are found by position, and the pronunciation runs to the first slash.
  // After that a value ends only at a slash, so J_SEM keeps its comma.
  const std::string line = Euc("語") + ",N," + Euc("ｗｏｒｄ") + ",VOWEL/J_SUBCAT,NOUN/J_SEM,OH,LH/";
  EXPECT_EQ(GetRecordField(line, "J_LEX"), Euc("語"));
  EXPECT_EQ(GetRecordField(line, "J_CAT"), "N");
  EXPECT_EQ(GetRecordField(line, "E_LEX"), Euc("ｗｏｒｄ"));
  EXPECT_EQ(GetRecordField(line, "HEAD_PRONUNCIATION"), "VOWEL");
  EXPECT_EQ(GetRecordField(line, "J_SEM"), "OH,LH");
  // J_SUB is only the start of J_SUBCAT; a name must match whole.
  EXPECT_EQ(GetRecordField(line, "J_SUB"), std::nullopt);
  EXPECT_EQ(GetRecordField("", "J_LEX"), std::nullopt);
  EXPECT_EQ(GetRecordField("a,b", "J_LEX"), std::nullopt);
}

TEST(RecordCodec, ClassNamesAndKeyLengths) {
  EXPECT_EQ(ClassTitle(2), Sjis("サ変名詞"));
  EXPECT_EQ(ClassTitle(8), Sjis("文頭接続詞"));
  EXPECT_EQ(ClassTitle(11), Sjis("？？？"));
  const struct {
    int code;
    // Several codes share a symbol, such as 1 and 2 for N, so a symbol does not lead back to one
    // code. Unknown codes give an empty symbol, not question marks.
    const char* symbol;
  } symbols[] = {{1, "N"},    {2, "N"},      {3, "V"},       {4, "ADJ"}, {5, "ADJV"}, {6, "ADV"}, {7, "DET"},
                 {8, "CONJ"}, {9, "PREFIX"}, {10, "SUFFIX"}, {20, "V"},  {0, ""},     {11, ""}};
  for (const auto& s : symbols) EXPECT_EQ(ClassSymbol(s.code), s.symbol) << s.code;
  // Lengths are in bytes, two for each character here. Type 1 drops one character (4 to 2), types
  // 11 and 20 drop two (6 to 2, 8 to 4), an adjective drops one and a noun none.
  EXPECT_EQ(KeyLength(kVerb, 4, 1), 2u);
  EXPECT_EQ(KeyLength(kVerb, 6, 11), 2u);
  EXPECT_EQ(KeyLength(kSahenVerb, 8, 20), 4u);
  EXPECT_EQ(KeyLength(kAdjective, 6, 0), 4u);
  EXPECT_EQ(KeyLength(kNoun, 6, 0), 6u);
}

}  // namespace
