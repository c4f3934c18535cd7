/*
 * Checks the generated sentence text and the output ranges on small trees written in tree
 * notation. Generate parses a tree, runs the generator and returns UTF-8 for easy comparison,
 * while the ranges on the nodes count code page 932 bytes. Tests that need dictionary readings
 * attach them to the parsed nodes and then generate a second time, which starts again from an
 * empty buffer. The fixture keeps the last tree, so its ranges can be examined after the text.
 */
#include "engine/transfer/output/sentence_text.h"

#include <gtest/gtest.h>

#include "engine/transfer/kana/output_buffer.h"
#include "engine/transfer/tree/testing/transfer_fixtures.h"
#include "engine/transfer/tree/transfer_settings.h"
#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

using testing::TestReadings;

class SentenceTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // These settings outlive a test, so they go back to articles off and both languages on.
    // Politeness is not restored here; a test that changes it must put it back itself.
    SetShowArtsSetting(0);
    SetProperNounMode(kProperNounsJapEng);
    if (tree) FreeParseTree(tree, pool);
  }
  std::string Generate(const std::string& notation, const std::vector<std::string>& words = {}) {
    // Each call replaces the tree of the call before, so node pointers taken earlier are no longer
    // valid.
    if (tree) FreeParseTree(tree, pool);
    tree = ParseTreeNotation(Sjis(notation), pool);
    const WordListSentence sentence = WordListSentence::FromTexts(words);
    return platform::text::Cp932ToUtf8(GenerateSentenceText(tree, sentence, pool));
  }
  ParseNodePool pool;
  ParseNode* tree = nullptr;
  TestReadings system{1};  // a system dictionary
  TestReadings temporary;
};

TEST_F(SentenceTextTest, OneNode) {
  EXPECT_EQ(Generate("(N \"ka\")"), "か");
  EXPECT_EQ(tree->targetStart, 0);
  // One kana is 2 bytes in code page 932, though the returned UTF-8 text has 3.
  EXPECT_EQ(tree->targetEnd, 2);
}

TEST_F(SentenceTextTest, NodeTextsInDocumentOrderWithRanges) {
  EXPECT_EQ(
      Generate("(S (NP (N \"watasi\") (Nom_ha \"ha\")) (VP (N \"riNgo\") (Acc \"-wo\") (VT01 \"tabe-ru\")))"),
      "わたしはりんごをたべる");
  // The eleven kana make 22 bytes, and each parent's range runs from its first child's start to
  // its last child's end.
  EXPECT_EQ(PrintTreeNotation(tree),
            "(S tgt=0:22 (NP tgt=0:8 (N \"watasi\" tgt=0:6) (Nom_ha \"ha\" tgt=6:8))"
            " (VP tgt=8:22 (N \"riNgo\" tgt=8:14) (Acc \"-wo\" tgt=14:16) (VT01 \"tabe-ru\" tgt=16:22)))");
}

TEST_F(SentenceTextTest, PendingRomajiIsFlushedAtTheEndAndBeforePlainAppends) {
  // A last "ar-" keeps its "r", inside the last node's range.
  EXPECT_EQ(Generate("(S (N \"hoN\") (VP \"ar-\"))"), "ほんあr");
  // ほんあ takes 6 bytes, and the flushed "r" extends both the root and the last node to 7.
  EXPECT_EQ(tree->targetEnd, 7);
  EXPECT_EQ(tree->firstChild->next->targetStart, 4);
  EXPECT_EQ(tree->firstChild->next->targetEnd, 7);
  // A pending letter comes before the English span that follows it.
  EXPECT_EQ(Generate("(S (N \"k\") (N \"x\" f=0x10 span=0:0))", {"Tokyo"}), "kx (Tokyo) ");
}

TEST_F(SentenceTextTest, AWordWhoseTextIsTheNullMarkerProducesNothing) {
  struct Case {
    const char* tree;
    const char* text;
  };
  // Leading blanks or braces around the marker do not change the outcome: the word vanishes.
  const Case cases[] = {
      {"(S (NP (ART \"zxj\") (N \"haisya\")) (AUX \" zxj\"))", "はいしゃ"},
      {"(S (N \"ka\") (N \"{zxjQ}\"))", "か"},
      // Only a whole text is the marker.
      {"(S (N \"ka zxj\"))", "かzxj"},
  };
  for (const Case& c : cases) EXPECT_EQ(Generate(c.tree), c.text) << c.tree;
  EXPECT_EQ(Generate("(S (ART \"zxj\") (N \"ka\"))"), "か");
  // The dropped article used no bytes, so the noun still starts at 0.
  EXPECT_EQ(tree->firstChild->next->targetStart, 0);
}

TEST_F(SentenceTextTest, LeadingBlanksAndLiteralGroups) {
  EXPECT_EQ(Generate("(N \"  {abc}\") (N \"ka\")"), "abc か");
  // Only one blank stands between the two groups: the second finds the one written after the
  // first.
  EXPECT_EQ(Generate("(N \"ka\") (N \"{abc}\") (N \"{def}\")"), "か abc def ");
}

TEST_F(SentenceTextTest, ArticleSonoDependsOnShowArts) {
  const NodeReading the = system.AddReading("the", "ART", {{"sono"}});
  const NodeReading that = system.AddReading("that", "ART", {{"sono"}});
  for (std::uint8_t showArts : {0, 1}) {
    SetShowArtsSetting(showArts);
    for (const NodeReading* reading : {&the, &that}) {
      Generate("(NP (ART \"sono\" f=0x8) (N \"hoN\"))");
      // Both readings offer the same Japanese word, so only the headword can make the difference.
      tree->firstChild->reading = *reading;
      GenerateSentenceText(tree, WordListSentence(), pool);
      const std::string text = platform::text::Cp932ToUtf8(OutputBufferText());
      // The cast prints the setting as a number; a std::uint8_t would be streamed as a character.
      EXPECT_EQ(text, showArts || reading == &that ? "そのほん" : "ほん") << int(showArts);
    }
  }
}

TEST_F(SentenceTextTest, ProperNounsInTheThreeModes) {
  struct Case {
    int mode;
    const char* text;
  };
  // English alone gets a blank on either side; when it follows the Japanese, the parentheses stand
  // inside those blanks.
  const Case cases[] = {{kProperNounsEnglish, "は London が"},
                        {kProperNounsJapanese, "はロンドンが"},
                        {kProperNounsJapEng, "はロンドン (London) が"}};
  const NodeReading london = system.AddReading("London", "N", {{Sjis("ロンドン")}});
  for (const Case& c : cases) {
    SetProperNounMode(c.mode);
    // span=0:1 is the single word at index 1, so "in" stays out of the English.
    Generate("(S (P \"ha\") (N \"ロンドン\" f=0x8 span=0:1) (P \"ga\"))", {"in", "London"});
    tree->firstChild->next->reading = london;
    const std::string text = platform::text::Cp932ToUtf8(
        GenerateSentenceText(tree, WordListSentence::FromTexts({"in", "London"}), pool));
    EXPECT_EQ(text, c.text) << c.mode;
  }
}

TEST_F(SentenceTextTest, WordsOfTemporaryDictionariesOrLatinTextAreNoProperNouns) {
  SetProperNounMode(kProperNounsEnglish);
  struct Case {
    NodeReading reading;
    const char* text;
  };
  // Each row breaks one condition for a proper noun: a temporary dictionary, a full-width Latin
  // text, a romaji text, a headword in lower case, and a grammar symbol other than N.
  const Case cases[] = {
      {temporary.AddReading("London", "N", {{"x"}}), "ロンドン"},
      {system.AddReading("London", "N", {{"x"}}), "ＬＯＮＤＯＮ"},
      {system.AddReading("London", "N", {{"x"}}), "roNdoN"},
      {system.AddReading("london", "N", {{"x"}}), "ロンドン"},
      {system.AddReading("London", "VT01", {{"x"}}), "ロンドン"},
  };
  for (const Case& c : cases) {
    Generate(std::string("(N \"") + c.text + "\" f=0x8)", {"London"});
    tree->reading = c.reading;
    const std::string text = platform::text::Cp932ToUtf8(
        GenerateSentenceText(tree, WordListSentence::FromTexts({"London"}), pool));
    // Comparing with a std::string compares contents, not pointers. The romaji row is the one
    // whose output differs from its text.
    EXPECT_EQ(text, c.text == std::string("roNdoN") ? "ろんどん" : c.text);
  }
  // The one that is: English only, a blank on either side (the first is lost at the start).
  Generate("(N \"ロンドン\" f=0x8)", {"London"});
  tree->reading = system.AddReading("London", "N", {{"x"}});
  EXPECT_EQ(
      platform::text::Cp932ToUtf8(GenerateSentenceText(tree, WordListSentence::FromTexts({"London"}), pool)),
      "London ");
}

TEST_F(SentenceTextTest, CapitalisedSequencesGiveTheirEnglishOnceFromTheHighestNode) {
  const NodeReading capseq = temporary.AddReading("(capseq)", "N", {{"x"}});
  // A capitalised sequence without a real reading is given in English only, in every mode.
  for (int mode : {kProperNounsEnglish, kProperNounsJapanese, kProperNounsJapEng}) {
    SetProperNounMode(mode);
    // Both nodes cover words 0 and 1 and both are capitalised, so without the rule of the highest
    // node "New York" would come twice.
    Generate("(NP f=0x10 span=1:1 (N \"x\" f=0x18 span=1:1))", {"New", "York"});
    tree->firstChild->reading = capseq;
    EXPECT_EQ(platform::text::Cp932ToUtf8(
                  GenerateSentenceText(tree, WordListSentence::FromTexts({"New", "York"}), pool)),
              "New York ")
        << mode;
    // The span node sits last under the node that gave the English, with its range.
    const ParseNode* span = tree->LastChild();
    EXPECT_EQ(span->grammarCode, kEnglishSpanNodeCode);
    EXPECT_EQ(span->targetStart, 0);
    // "New York" has 8 bytes, and the blank after it belongs to the range as well.
    EXPECT_EQ(span->targetEnd, 9);  // the leading blank is lost at the start
    EXPECT_EQ(tree->firstChild->targetStart, tree->firstChild->targetEnd);  // suppressed
  }
}

TEST_F(SentenceTextTest, EnglishWithDoubleByteCharactersGetsNoBlanks) {
  SetProperNounMode(kProperNounsJapEng);
  // The word has high bytes, so the outer blanks are left out but the parentheses stay.
  EXPECT_EQ(Generate("(N \"ka\" f=0x10 span=0:0)", {Sjis("東京")}), "か(東京)");
}

TEST_F(SentenceTextTest, SettingsCodes) {
  SetProperNounMode(kProperNounsEnglish);
  EXPECT_TRUE(ProperNounEnglish());
  EXPECT_FALSE(ProperNounJapanese());
  // An unknown code must leave both flags as the call before set them.
  SetProperNounMode(99);
  EXPECT_TRUE(ProperNounEnglish());
  EXPECT_FALSE(ProperNounJapanese());
  SetProperNounMode(kProperNounsJapanese);
  EXPECT_FALSE(ProperNounEnglish());
  EXPECT_TRUE(ProperNounJapanese());
  EXPECT_EQ(GetPolitenessMode(), kPolitenessDearu);
  // 7 is none of the named codes and is stored all the same.
  SetPolitenessMode(7);
  EXPECT_EQ(GetPolitenessMode(), 7);
  SetPolitenessMode(kPolitenessDearu);
}

}  // namespace
}  // namespace ej
