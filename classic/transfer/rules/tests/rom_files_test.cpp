// The symbol and rule files: loading, the scramble, the well-known symbols, the size limits and
// the files that are missing or damaged.
#include "classic/transfer/rules/rom_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace classic {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Each test gets a fresh directory of its own, removed with everything in it afterwards. dir_ ends
// in a slash because file names are appended to it directly, here and in the messages the tests
// expect.
class RomDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the six X in place, so the pattern has to be a string that
    // can be changed.
    std::string pattern = (fs::temp_directory_path() / "rom-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const char* name, const Bytes& bytes) {
    std::ofstream out(dir_ + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // 256 chain heads of three bytes each, 768 bytes in all, with 0xFF throughout for chains that
  // hold nothing.
  static Bytes EmptyIndex() { return Bytes(256 * 3, 0xFF); }
  std::string dir_;
};

TEST_F(RomDirectory, AnEmptyTableGetsTheWellKnownSymbolsInOrder) {
  Write("FWD_IND.ROM", EmptyIndex());
  Write("FULLWORD.ROM", {});
  RuleDiagnostics d;
  SymbolTable symbols(d);
  WellKnownSymbols known;
  std::string box;
  ASSERT_TRUE(LoadFullwordDictionary(dir_, symbols, known, box)) << box;
  // With nothing loaded the first free id is 0, so each well-known symbol gets its own position in
  // kNames as its id.
  for (std::size_t i = 0; i < known.ids.size(); ++i)
    EXPECT_EQ(known.ids[i], i) << WellKnownSymbols::kNames[i];
  EXPECT_EQ(symbols.LookupSymbol("OPT_OL"), known.OptOl());
}

TEST_F(RomDirectory, TheNameStoreIsUnscrambledExceptItsZeroAndFFBytes) {
  // One record: id 0, end of chain, "AB". Hash of "AB" = 0x83.
  Bytes index = EmptyIndex();
  // 0x41 + 0x42 = 0x83, so the head of this chain lies at bytes 393 to 395; zero there leads to
  // the record at the start of the store.
  index[3 * 0x83] = index[3 * 0x83 + 1] = index[3 * 0x83 + 2] = 0;
  // The offsets of the records by id follow the 256 heads; this one says that id 0 starts at byte
  // 0.
  index.insert(index.end(), {0, 0, 0});
  Bytes store = {
      0x00, 0x00, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(~'A'), static_cast<std::uint8_t>(~'B'), 0x00};
  Write("FWD_IND.ROM", index);
  Write("FULLWORD.ROM", store);
  RuleDiagnostics d;
  SymbolTable symbols(d);
  WellKnownSymbols known;
  std::string box;
  ASSERT_TRUE(LoadFullwordDictionary(dir_, symbols, known, box)) << box;
  EXPECT_EQ(symbols.LookupSymbol("AB"), 0);
  // The loaded "AB" already holds id 0, so the first well-known symbol is added after it.
  EXPECT_EQ(known.Nil(), 1);
}

TEST_F(RomDirectory, MissingOrDamagedSymbolFilesAreRefusedWithTheirBox) {
  RuleDiagnostics d;
  SymbolTable symbols(d);
  WellKnownSymbols known;
  std::string box;
  EXPECT_FALSE(LoadFullwordDictionary(dir_, symbols, known, box));
  // Both files are missing here, and the box names the index, so that one is tried first.
  EXPECT_EQ(box, "FWD_IND.ROM=" + dir_ + "FWD_IND.ROM");
  Write("FWD_IND.ROM", EmptyIndex());
  EXPECT_FALSE(LoadFullwordDictionary(dir_, symbols, known, box));
  EXPECT_EQ(box, "FULLWORD.ROM=" + dir_ + "FULLWORD.ROM");
  // An index entry past the end of the name store.
  Bytes index = EmptyIndex();
  index.insert(index.end(), {0, 0x10, 0});
  Write("FWD_IND.ROM", index);
  // The record itself is well formed and seven bytes long; only the offset 0x1000, or 4,096, lies
  // outside it.
  Write("FULLWORD.ROM", {0, 0, 0xFF, 0xFF, 0xFF, 0x9E, 0});
  EXPECT_FALSE(LoadFullwordDictionary(dir_, symbols, known, box));
}

TEST_F(RomDirectory, ANearlyFullTableIsReloadedAtTheStartOfARun) {
  Write("FWD_IND.ROM", EmptyIndex());
  Write("FULLWORD.ROM", {});
  RuleDiagnostics d;
  SymbolTable symbols(d);
  WellKnownSymbols known;
  std::string box;
  ASSERT_TRUE(LoadFullwordDictionary(dir_, symbols, known, box));
  // "early" is in neither file, so whether it can still be found tells a kept table from a
  // reloaded one.
  symbols.InternSymbol("early");
  ASSERT_TRUE(ReloadFullwordIfFull(dir_, symbols, known, box));
  EXPECT_NE(symbols.LookupSymbol("early"), kNoSymbol) << "a table with room is kept";
  // Fill the name store's spare room to under the room a run starts with.
  for (int i = 0; symbols.FreeBytes() >= kRoomForARun && i < 100000; ++i)
    symbols.InternSymbol("w" + std::to_string(i));
  ASSERT_LT(symbols.FreeBytes(), kRoomForARun);
  ASSERT_TRUE(ReloadFullwordIfFull(dir_, symbols, known, box));
  EXPECT_EQ(symbols.LookupSymbol("early"), kNoSymbol);
  EXPECT_GE(symbols.FreeBytes(), kRoomForARun);
  // The ids in known must fit the reloaded table, not the one that was dropped.
  EXPECT_EQ(symbols.LookupSymbol("NIL"), known.Nil());
}

TEST_F(RomDirectory, RuleFilesLoadUpToTheIndexAreaAndFindRulesByName) {
  // Rule symbol 0x1005 in chain 5, its code at offset 3.
  Bytes hash(8192, 0xFF);
  // 8,192 bytes make 4,096 chain heads of two bytes, so chain 5 has its head at bytes 10 and 11.
  hash[10] = 0;
  hash[11] = 0;
  // Low bytes come first: symbol 0x1005, then 0xFFFF for the end of the chain, then the code
  // offset 3.
  Bytes index = {0x05, 0x10, 0xFF, 0xFF, 3, 0, 0, 0};
  Write("GROM.ROM", {0, 0, 0, 0xAA, 0xF9});
  Write("GROMHASH.ROM", hash);
  Write("GROMIND.ROM", index);
  RuleImage image;
  std::string reason;
  ASSERT_TRUE(LoadGrammarRom(dir_, image, reason)) << reason;
  EXPECT_EQ(image.FindRule(0x1005), 3u);
  // 0x0005 has the same low twelve bits as 0x1005, so the lookup must compare the whole symbol.
  EXPECT_FALSE(image.FindRule(0x0005));
  EXPECT_EQ(image.code.size(), 15u);
  index.resize(RuleImage::kLargestIndexFile, 0xFF);
  Write("GROMIND.ROM", index);
  EXPECT_TRUE(LoadGrammarRom(dir_, image, reason)) << reason;
  EXPECT_EQ(image.index.size(), 19999u + 1);
  // At eight bytes a record this makes 20,000 records, and a file of that size is refused.
  index.resize(160000, 0xFF);
  Write("GROMIND.ROM", index);
  EXPECT_FALSE(LoadGrammarRom(dir_, image, reason));
  fs::remove(dir_ + "GROM.ROM");
  EXPECT_FALSE(LoadGrammarRom(dir_, image, reason));
  // The index is still too large at this point, yet the reason names GROM.ROM: the code file is
  // checked first.
  EXPECT_EQ(reason, "GROM.ROM cannot be read");
}

}  // namespace
}  // namespace classic
