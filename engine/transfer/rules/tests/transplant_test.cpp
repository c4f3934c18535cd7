/*
 * Checks the small language of second= texts, first its parser and then the pass that carries out
 * such a text on a tree. A node with a second= text is the anchor, and the entries describe the
 * words before it and what is to be done with them.
 */
#include "engine/transfer/rules/transplant.h"

#include <gtest/gtest.h>

#include "engine/transfer/tree/tree_notation.h"
#include "engine/transfer/tree/tree_operations.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

TEST(ParseTransplantTest, EntriesAndTheirParts) {
  const auto entries = ParseTransplant(Sjis("??N*'{*ka} : #-ni<に>:PostP  ?:VV  apple_pie  NP:@Nom_ga"));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 4u);
  const TransplantEntry& a = (*entries)[0];
  EXPECT_EQ(a.kind, 1);
  EXPECT_EQ(a.subject, TransplantEntry::Subject::kSymbol);
  EXPECT_EQ(a.name, "N*");
  EXPECT_TRUE(a.primed);
  EXPECT_EQ(a.braced, "*ka");
  EXPECT_EQ(a.operation, '#');
  EXPECT_EQ(a.newText, "-ni");
  EXPECT_EQ(a.angled, Sjis("に"));
  EXPECT_EQ(a.newJapanesePos, "PostP");
  EXPECT_EQ((*entries)[1].kind, 2);
  EXPECT_EQ((*entries)[1].subject, TransplantEntry::Subject::kJapanesePos);
  EXPECT_EQ((*entries)[2].subject, TransplantEntry::Subject::kHeadword);
  // An underscore stands for a space within a headword, since real spaces separate the entries.
  EXPECT_EQ((*entries)[2].name, "apple pie");
  EXPECT_EQ((*entries)[3].newSymbol, "Nom_ga");
}

TEST(ParseTransplantTest, RefusesBrokenTextsAndTextsOverTheLimits) {
  // These three texts exceed their limits by one: eleven entries, a name of 32 characters and 85
  // characters in braces. The checks at the end accept ten, 31 and 84, which pins each limit from
  // both sides.
  const std::string tooMany = "N N N N N N N N N N N";
  const std::string longName(32, 'A');
  const std::string longBraces = "N{" + std::string(85, 'x') + "}";
  for (const std::string& text : {tooMany, longName, longBraces, std::string("NP:x"), std::string("N{abc"),
                                  std::string("NP:<abc"), std::string("*"), std::string("!")}) {
    EXPECT_FALSE(ParseTransplant(text)) << text;
  }
  EXPECT_TRUE(ParseTransplant("N N N N N N N N N N"));
  EXPECT_TRUE(ParseTransplant(std::string(31, 'A')));
  EXPECT_TRUE(ParseTransplant("N{" + std::string(84, 'x') + "}"));
}

TEST(TransplantMatcherActorTest, PlacesTheWordsBeforeTheAnchor) {
  struct Case {
    const char* tree;
    const char* result;
  };
  // The operations differ in where the result goes: \"@\" adds a new node after the word, \"+\"
  // puts word and new node under a new parent with the word's symbol, and \"#\" changes the word
  // itself. The second= text stays on the anchor and so appears in the results too.
  const Case cases[] = {
      {"(S (NP \"a\") (VT01 \"b\" second=\"NP:@Nom_ga\"))",
       "(S (NP \"a\") (Nom_ga) (VT01 \"b\" second=\"NP:@Nom_ga\"))"},
      {"(S (NP \"a\") (VT01 second=\"NP:+Dat_ni-ni\"))",
       "(S (NP (NP \"a\") (Dat_ni \"-ni\")) (VT01 second=\"NP:+Dat_ni-ni\"))"},
      // The last entry is the nearest word; both must be there in that order.
      {"(S (ADJ) (N) (VT01 second=\"ADJ N:#<x>:VV\"))",
       "(S (ADJ) (N \"x\" jp=192) (VT01 second=\"ADJ N:#<x>:VV\"))"},
      {"(S (N) (ADJ) (VT01 second=\"ADJ N:#<x>\"))", "(S (N) (ADJ) (VT01 second=\"ADJ N:#<x>\"))"},
      // With a gap the word may stand further off; an unknown name gives jpPos 1.
      {"(S (N) (ADV) (VT01 second=\"??N:#<y>:Nope\"))",
       "(S (N \"y\" jp=1) (ADV) (VT01 second=\"??N:#<y>:Nope\"))"},
      {"(S (N) (ADV) (VT01 second=\"N:#<y>\"))", "(S (N) (ADV) (VT01 second=\"N:#<y>\"))"},
      // A broken instruction does nothing.
      {"(S (N) (VT01 second=\"N:x\"))", "(S (N) (VT01 second=\"N:x\"))"},
  };
  ParseNodePool pool;
  for (const Case& c : cases) {
    ParseNode* root = ParseTreeNotation(c.tree, pool);
    RunTransplantPass(root, pool);
    EXPECT_EQ(PrintTreeNotation(root), c.result) << c.tree;
    FreeParseTree(root, pool);
  }
  // The cases share one pool, so this single check after the loop finds a node lost in any of
  // them.
  EXPECT_EQ(pool.FreeCount(), pool.ChunkCount() * ParseNodePool::kChunkNodes);
}

}  // namespace
}  // namespace ej
