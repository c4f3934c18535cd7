/*
 * Checks the store that keeps token texts by serial number, from its lookups down to the pool of
 * blocks the texts are carved from. Stats exposes block sizes and free ranges, which lets the
 * tests compare the pool's arithmetic exactly. Each stored text takes its length plus one byte for
 * the closing NUL.
 */
#include "engine/pipeline/tokens/token_text_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/pipeline/tokens/token.h"

namespace ej {
namespace {

TEST(TokenTextStore, ReplacedTextKeepsEarlierPointerValid) {
  TokenTextStore store;
  Token t = MakeToken(10, tk::Word);
  store.SetText(t, "first");
  const char* first = nullptr;
  ASSERT_TRUE(store.GetText(t, &first));
  store.SetText(t, "second");
  EXPECT_EQ(*store.TextOf(t), "second");
  // Replacing a text must not free or overwrite the old bytes, since callers may still hold the
  // pointer.
  EXPECT_STREQ(first, "first");
}

TEST(TokenTextStore, MissingTextAndKindIndependence) {
  TokenTextStore store;
  // Set to a non-null value to show that a miss resets it.
  const char* text = "x";
  EXPECT_FALSE(store.GetText(MakeToken(4, tk::Word), &text));
  EXPECT_EQ(text, nullptr);
  store.SetText(MakeToken(4, tk::Period), ".");
  // The serial keys the text: a kind change keeps it.
  EXPECT_EQ(*store.TextOf(MakeToken(4, tk::Word)), ".");
  bool equal = false;
  EXPECT_TRUE(store.TextEquals(MakeToken(4, tk::Word), ".", &equal));
  EXPECT_TRUE(equal);
  EXPECT_TRUE(store.TextEquals(MakeToken(4, tk::Word), "..", &equal));
  EXPECT_FALSE(equal);
  // A missing text gives false, and the result pointer may be null here.
  EXPECT_FALSE(store.TextEquals(MakeToken(5, tk::Word), ".", nullptr));
}

TEST(TokenTextStore, SingleByteTokensAnswerFromTheTable) {
  TokenTextStore store;
  for (int b : {0, 0x61, 0x82, 0xFF}) {
    Token t = MakeToken(3, tk::Byte, static_cast<unsigned char>(b));
    // Has no effect: the answers below are still the byte itself, and no block is allocated.
    store.SetText(t, "ignored");
    const char* text = nullptr;
    std::size_t length = 99;
    ASSERT_TRUE(store.GetTextAndLength(t, &text, &length));
    EXPECT_EQ(static_cast<unsigned char>(text[0]), b);
    EXPECT_EQ(text[1], '\0');
    // Byte 0 reads as an empty string, because its only character is the NUL.
    EXPECT_EQ(length, b == 0 ? 0u : 1u);
  }
  EXPECT_EQ(store.Stats().blocks, 0u);
}

TEST(TokenTextStore, PoolCarvesBlocksAsSized) {
  struct Case {
    std::size_t length;
    std::size_t block;
    std::vector<std::size_t> ranges;
  };
  // A request of up to 16381 bytes with its NUL is cut from a 16384-byte block: 16380 + 1 leaves 3
  // free, 10 + 1 leaves 16373. From 16382 bytes up the block is exactly as large as the request
  // and leaves no range.
  for (const Case& c : {Case{16380, 16384, {3}}, Case{16381, 16382, {}}, Case{16383, 16384, {}},
                        Case{40000, 40001, {}}, Case{10, 16384, {16373}}}) {
    TokenTextStore store;
    std::string text(c.length, 'q');
    store.SetText(MakeToken(1, tk::Word), text);
    auto stats = store.Stats();
    ASSERT_EQ(stats.blocks, 1u) << c.length;
    EXPECT_EQ(stats.block_sizes[0], c.block) << c.length;
    EXPECT_EQ(stats.free_range_sizes, c.ranges) << c.length;
    EXPECT_EQ(store.TextOf(MakeToken(1, tk::Word))->size(), c.length);
  }
}

TEST(TokenTextStore, ShortTextsFillOneBlockBeforeTheNext) {
  TokenTextStore store;
  // 99 bytes + NUL each: 163 texts fit in 16,384 bytes with 84 to spare.
  std::string text(99, 'w');
  for (std::uint32_t i = 1; i <= 163; ++i) store.SetText(MakeToken(i, tk::Word), text);
  EXPECT_EQ(store.Stats().blocks, 1u);
  // The 100 bytes needed do not fit in the 84 left, so a second block is opened, with 16384 - 100
  // = 16284 free.
  store.SetText(MakeToken(164, tk::Word), text);
  auto stats = store.Stats();
  EXPECT_EQ(stats.blocks, 2u);
  // The 84 bytes left in the first block still serve short requests first.
  EXPECT_EQ(stats.free_range_sizes, (std::vector<std::size_t>{84, 16284}));
  // Takes 4 bytes with the NUL from the first range that is large enough, 84 - 4 = 80.
  store.SetText(MakeToken(165, tk::Word), "abc");
  EXPECT_EQ(store.Stats().free_range_sizes, (std::vector<std::size_t>{80, 16284}));
  for (std::uint32_t i = 1; i <= 164; ++i) EXPECT_EQ(*store.TextOf(MakeToken(i, tk::Word)), text);
}

TEST(TokenTextStore, ConcurrentWritersAndReaders) {
  TokenTextStore store;
  std::vector<std::thread> threads;
  for (std::uint32_t w = 0; w < 3; ++w) {
    threads.emplace_back([&store, w] {
      for (std::uint32_t i = 0; i < 3000; ++i) {
        // Each writer has its own serials, 1 to 3000, 10001 to 13000 and 20001 to 23000, so each
        // thread must read back exactly what it wrote while the others add texts.
        Token t = MakeToken(w * 10000 + i + 1, tk::Word);
        store.SetText(t, std::to_string(i));
        auto text = store.TextOf(t);
        ASSERT_TRUE(text.has_value());
        ASSERT_EQ(*text, std::to_string(i));
      }
    });
  }
  for (auto& t : threads) t.join();
}

}  // namespace
}  // namespace ej
