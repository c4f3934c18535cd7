// Symbols: interning and lookup over the hash chains, names too long, and loaded tables that do
// not hold together.
#include "classic/transfer/rules/symbol_table.h"

#include <gtest/gtest.h>

namespace classic {
namespace {

TEST(SymbolTable, InterningGivesDenseIdsAndTheSameIdTwice) {
  RuleDiagnostics d;
  SymbolTable t(d);
  const std::uint16_t a = t.InternSymbol("NOUN");
  const std::uint16_t b = t.InternSymbol("VERB");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(t.InternSymbol("NOUN"), a);
  EXPECT_EQ(t.SymbolCount(), 2u);
  // "ab" and "ba" share a hash chain: the second is linked after the first.
  const std::uint16_t ab = t.InternSymbol("ab");
  const std::uint16_t ba = t.InternSymbol("ba");
  EXPECT_EQ(t.LookupSymbol("ab"), ab);
  EXPECT_EQ(t.LookupSymbol("ba"), ba);
  std::uint32_t where = 0;
  EXPECT_EQ(t.LookupSymbol("aab", &where), kNoSymbol);
  EXPECT_EQ(t.IdentStringXfer(ba), "ba");
  EXPECT_EQ(t.IdentStringXfer(999), "");
}

TEST(SymbolTable, NamesLongerThan150AreCutAndStopTheSentence) {
  RuleDiagnostics d;
  SymbolTable t(d);
  const std::uint16_t id = t.InternSymbol(std::string(200, 'x'));
  EXPECT_EQ(t.IdentStringXfer(id).size(), 151u);
  EXPECT_EQ(d.stopFlag, kInternalLimit);
  RuleDiagnostics d2;
  SymbolTable t2(d2);
  EXPECT_EQ(t2.IdentStringXfer(t2.InternSymbol(std::string(150, 'y'))).size(), 150u);
  EXPECT_EQ(d2.stopFlag, kRunning);
}

TEST(SymbolTable, AFullStoreIsAFatalError) {
  RuleDiagnostics d;
  SymbolTable t(d);
  t.Clear(20);
  EXPECT_NE(t.InternSymbol("short"), kNoSymbol);
  EXPECT_EQ(t.InternSymbol("much too long for it"), kNoSymbol);
  EXPECT_EQ(d.stopFlag, kAborted);
}

TEST(SymbolTable, LoadedTablesAreFoundAndBrokenOnesRefused) {
  RuleDiagnostics d;
  // One record, id 0 "T" (hash 84), at offset 0.
  std::vector<std::uint32_t> index(256, kNoOffset);
  index['T'] = 0;
  index.push_back(0);
  std::vector<std::uint8_t> store = {0, 0, 0xFF, 0xFF, 0xFF, 'T', 0};
  SymbolTable t(d);
  ASSERT_TRUE(t.Load(index, store));
  EXPECT_EQ(t.LookupSymbol("T"), 0);
  EXPECT_EQ(t.InternSymbol("NIL"), 1);
  EXPECT_EQ(t.LookupSymbol("NIL"), 1);
  index.back() = 100;  // points past the store
  EXPECT_FALSE(t.Load(index, store));
  EXPECT_EQ(t.LookupSymbol("T"), kNoSymbol);
}

}  // namespace
}  // namespace classic
