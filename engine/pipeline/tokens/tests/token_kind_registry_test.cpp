/*
 * Checks the table that ties token kind names to numbers. Tests that only read use the
 * process-wide instance; the test that registers names builds its own registry with FullRegistry,
 * so its additions cannot leak into the others.
 */
#include "engine/pipeline/tokens/token_kind_registry.h"

#include <gtest/gtest.h>

#include "engine/pipeline/tokens/token_kind.h"

namespace ej {
namespace {

TokenKindRegistry FullRegistry() {
  TokenKindRegistry r;
  RegisterSentenceKinds(r);
  RegisterPOSKinds(r);
  RegisterHTMLUnknownKinds(r);
  RegisterHTMLTagKinds(r);
  return r;
}

TEST(TokenKindRegistry, ProcessRegistryHoldsEveryKindButThirtyTwo) {
  const TokenKindRegistry& r = TokenKindRegistry::Instance();
  // Numbers 0 to 254 make 255 kinds, less the one gap at 32.
  EXPECT_EQ(r.size(), 254u);
  EXPECT_EQ(r.FirstFreeKind(), 32);
  struct Case {
    const char* name;
    int number;
  };
  for (Case c : {Case{"Bad", 0},
                 {"Byte", 1},
                 {"EOF", 2},
                 {"EndOfSentence", 3},
                 {"Number", 20},
                 {"DBCSWord", 42},
                 {"POSNoun", 43},
                 {"EndPOSAdverbPhrase", 68},
                 {"HTMLUnknown", 69},
                 {"HTMLCERUnknown", 71},
                 {"HTMLComment", 72},
                 {"HTMLPre", 118},
                 {"HTMLEndPre", 119},
                 {"HTMLEndNoBR", 248},
                 {"HTMLCERnumber", 254}}) {
    EXPECT_EQ(r.NumberOf(c.name), c.number) << c.name;
  }
  EXPECT_EQ(r.NameOf(32), nullptr);
}

TEST(TokenKindRegistry, NumberOfIsExactAndZeroWhenUnknown) {
  const TokenKindRegistry& r = TokenKindRegistry::Instance();
  EXPECT_EQ(r.NumberOf("number"), 0);
  EXPECT_EQ(r.NumberOf("Numbe"), 0);
  // Zero alone therefore cannot tell an unknown name from "Bad".
  EXPECT_EQ(r.NumberOf("Bad"), 0);  // registered, and its number is 0
}

TEST(TokenKindRegistry, RegistrationRulesForNamesAndNumbers) {
  TokenKindRegistry r = FullRegistry();
  EXPECT_EQ(r.Register("Number", 20), 20);
  EXPECT_EQ(r.Register("Number", 99), 20);  // a known name keeps its number
  // 99 already belongs to another kind and stays with it.
  EXPECT_EQ(*r.NameOf(99), "HTMLEndH5");

  // A taken number keeps its name, nothing is registered, the number is still returned.
  EXPECT_EQ(r.Register("Other", 24), 24);
  EXPECT_EQ(*r.NameOf(24), "Word");
  EXPECT_EQ(r.NumberOf("Other"), 0);

  // Zero asks for the first free number, which is 32. That fills the last gap, so from here on
  // FirstFreeKind returns 0 and the next request for a free number registers nothing.
  EXPECT_EQ(r.Register("Extra", 0), 32);
  EXPECT_EQ(r.NumberOf("Extra"), 32);
  EXPECT_EQ(r.FirstFreeKind(), 0);
  EXPECT_EQ(r.Register("OneTooMany", 0), 0);
  EXPECT_EQ(r.NumberOf("OneTooMany"), 0);
  EXPECT_EQ(*r.NameOf(0), "Bad");
}

TEST(TokenKindRegistry, EndTagNamesFollowTheirStartTags) {
  // Where an element has an end tag, its kind is the start kind plus one, named with End.
  const TokenKindRegistry& r = TokenKindRegistry::Instance();
  int pairs = 0;
  for (int n = 72; n < 248; ++n) {
    const std::string* start = r.NameOf(n);
    const std::string* end = r.NameOf(n + 1);
    ASSERT_NE(start, nullptr);
    // rfind with position 0 tests for a prefix. A start that is itself an end tag is passed over,
    // so only a start tag followed by an end tag is compared.
    if (end != nullptr && end->rfind("HTMLEnd", 0) == 0 && start->rfind("HTMLEnd", 0) != 0) {
      // substr(4) drops "HTML": HTMLPre (118) gives "Pre", and so HTMLEndPre is expected at 119.
      EXPECT_EQ(*end, "HTMLEnd" + start->substr(4)) << n;
      ++pairs;
    }
  }
  // Keeps the test from passing when the loop finds hardly any pairs.
  EXPECT_GT(pairs, 70);
}

}  // namespace
}  // namespace ej
