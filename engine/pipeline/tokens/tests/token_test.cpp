/*
 * Checks how a token packs serial, byte flag and kind into one integer, and how the factory
 * numbers new tokens. The low eight bits hold the kind or the byte, the next bit marks a
 * single-byte token, and the serial fills the 23 bits above.
 */
#include "engine/pipeline/tokens/token.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/pipeline/tokens/token_factory.h"

namespace ej {
namespace {

TEST(Token, BitLayoutOfSingleByteAndKindTokens) {
  // Serial 5 shifted by nine bits is 0xA00; the byte flag adds 0x100 and the byte 0x41. Word is
  // kind 24, or 0x18, without the flag.
  EXPECT_EQ(MakeToken(5, tk::Byte, 0x41), 0xB41u);
  EXPECT_EQ(MakeToken(5, tk::Word), 0xA18u);
  EXPECT_EQ(TokenKindOf(0xB41u), tk::Byte);
  EXPECT_EQ(ByteOf(0xB41u), 0x41);
  EXPECT_EQ(SerialOf(0xB41u), 5u);
  EXPECT_EQ(TokenKindOf(0xA18u), tk::Word);
  // A single-byte token whose byte is 2 is a Byte, never an end of text.
  EXPECT_EQ(TokenKindOf(MakeToken(9, tk::Byte, 2)), tk::Byte);
}

TEST(Token, NoTokenAndEmptiedSlots) {
  EXPECT_EQ(TokenKindOf(kNoToken), tk::Bad);
  // All 23 serial bits set.
  EXPECT_EQ(SerialOf(kNoToken), 8388607u);
  EXPECT_FALSE(HoldsToken(kNoToken));
  for (Token t : {MakeToken(77, tk::Byte, 0), MakeToken(77, tk::Word), MakeToken(77, 254)}) {
    EXPECT_TRUE(HoldsToken(t));
    Token emptied = EmptiedToken(t);
    EXPECT_FALSE(HoldsToken(emptied));
    EXPECT_EQ(SerialOf(emptied), 77u);
  }
  // The flag and the byte 'x' both go; only the serial survives the change of kind.
  EXPECT_EQ(WithKind(MakeToken(3, tk::Byte, 'x'), tk::Word), MakeToken(3, tk::Word));
}

TEST(TokenFactory, StampsConsecutiveSerialsAndKinds) {
  TokenFactory factory;
  Token a = factory.NewToken(tk::Byte);
  Token b = factory.NewToken(tk::OpenQuote);
  EXPECT_EQ(SerialOf(b), SerialOf(a) + 1);
  EXPECT_TRUE(IsSingleByteToken(a));
  EXPECT_EQ(ByteOf(a), 0);
  EXPECT_FALSE(IsSingleByteToken(b));
  EXPECT_EQ(b & 0xFFu, 11u);
}

TEST(TokenFactory, SerialsStayUniqueAcrossThreads) {
  TokenFactory factory;
  // One list for each thread, so only the factory is shared; the lists are read after the joins.
  std::vector<std::vector<std::uint32_t>> seen(4);
  std::vector<std::thread> threads;
  for (auto& list : seen) {
    threads.emplace_back([&factory, &list] {
      for (int i = 0; i < 5000; ++i) list.push_back(SerialOf(factory.NewToken(tk::Word)));
    });
  }
  for (auto& t : threads) t.join();
  // Four threads stamp 5000 tokens each, so serials reach 20000 at most and index 0 stays spare.
  // The ASSERT_LE below keeps a larger serial from indexing past the end.
  std::vector<bool> hit(20001, false);
  for (const auto& list : seen) {
    for (auto s : list) {
      ASSERT_LE(s, 20000u);
      EXPECT_FALSE(hit[s]) << "serial " << s << " stamped twice";
      hit[s] = true;
    }
  }
}

TEST(TokenFactory, SerialsWrapAfterTwentyThreeBits) {
  // Documented behaviour the stores depend on: the serial is the counter's low 23 bits.
  TokenFactory factory;
  Token first = factory.NewToken(tk::Word);
  // With `first`, this loop uses up all 2^23 serials, so the next token repeats the first one.
  for (std::uint32_t i = 1; i < (1u << 23); ++i) factory.NewToken(tk::Word);
  EXPECT_EQ(SerialOf(factory.NewToken(tk::Word)), SerialOf(first));
}

}  // namespace
}  // namespace ej
