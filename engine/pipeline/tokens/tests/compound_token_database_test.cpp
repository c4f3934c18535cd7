/*
 * Checks how lists are filed, extended and looked up by serial number, using tokens made by hand
 * so that serials and kinds can be chosen freely.
 */
#include "engine/pipeline/tokens/compound_token_database.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/pipeline/tokens/token.h"

namespace ej {
namespace {

TEST(CompoundTokenDatabase, FirstPutWinsAndLookupCopies) {
  SentenceTokensDatabase db;
  Token eos = MakeToken(7, tk::EndOfSentence);
  db.Put(eos, {MakeToken(1, tk::Word), eos});
  // Same serial 7 as above, so this list is ignored and Word 1 is still found below.
  db.Put(eos, {MakeToken(2, tk::Word)});
  std::vector<Token> out;
  ASSERT_TRUE(db.Lookup(eos, out));
  EXPECT_EQ(out, (std::vector<Token>{MakeToken(1, tk::Word), eos}));
}

TEST(CompoundTokenDatabase, MissingKeyLeavesOutputAlone) {
  CompoundTokenDatabase db;
  // Starts with one token so that a lookup that cleared the output on a miss would be noticed.
  std::vector<Token> out{MakeToken(9, tk::Word)};
  EXPECT_FALSE(db.Lookup(MakeToken(3, tk::NoTranslate), out));
  EXPECT_EQ(out.size(), 1u);
}

TEST(CompoundTokenDatabase, SerialAloneIsTheKey) {
  CompoundTokenDatabase db;
  db.Put(MakeToken(5, tk::NoTranslate), {MakeToken(1, tk::Byte, 'a')});
  db.Append(MakeToken(5, tk::EndOfSentence), MakeToken(2, tk::Byte, 'b'));
  db.Append(MakeToken(6, tk::NoTranslate), MakeToken(3, tk::Byte, 'c'));  // starts a list
  std::vector<Token> out;
  ASSERT_TRUE(db.Lookup(MakeToken(5, tk::Word), out));
  // One token from Put and one from Append, although the two calls and the lookup name three
  // different kinds.
  EXPECT_EQ(out.size(), 2u);
  ASSERT_TRUE(db.Lookup(MakeToken(6, tk::NoTranslate), out));
  EXPECT_EQ(out, (std::vector<Token>{MakeToken(3, tk::Byte, 'c')}));
}

}  // namespace
}  // namespace ej
