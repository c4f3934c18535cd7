// The old dictionary index file: its empty state, key order, inserts that split nodes and grow
// the root, scrambling, the table of open files, and damage met while reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

#include "migrate/old_dict/old_dict_error.h"
#include "migrate/old_dict/old_user_dict_index.h"
#include "migrate/old_dict/old_user_dict_table.h"
#include "migrate/testing/old_dict_fixture.h"
#include "migrate/tests/migrate_fixture.h"

namespace olddict {
namespace {

using namespace testing;

// Rewinds first, so one index can be walked several times. The pointers are dropped, and an
// OldDictError passes through to the caller.
std::vector<std::string> Walk(OldUserDictIndex& index) {
  std::vector<std::string> keys;
  std::string key;
  std::int32_t pointer = 0;
  index.Rewind();
  while (index.NextHeadword(key, pointer)) keys.push_back(key);
  return keys;
}

// ASSERT cannot be used in a function that returns a value, so a failed open is recorded with the
// number of its reason and the null pointer is returned.
std::unique_ptr<OldUserDictIndex> OpenOrFail(const std::string& path, OpenMode mode,
                                             const std::optional<ScrambleKey>& key = std::nullopt) {
  OpenFailure why = OpenFailure::None;
  auto index = OldUserDictIndex::Open(path, mode, key, &why);
  EXPECT_TRUE(index) << static_cast<int>(why);
  return index;
}

// Runs `body` and gives the OldDictError's message it raised ("" when none).
std::string DamageOf(const std::function<void()>& body) {
  // Other exception types are not caught and fail the test. Every caught error must also carry the
  // code for a damaged index, whatever its message.
  try {
    body();
  } catch (const OldDictError& e) {
    EXPECT_EQ(e.Code(), kErrorDamagedIndex);
    return e.Message();
  }
  return "";
}

// `folder_` comes first because the initializer of `path_` uses it.
class OldIndex : public ::testing::Test {
 protected:
  TempFolder folder_{"old-index"};
  std::string path_ = folder_.File("user._op");
};

TEST_F(OldIndex, AnEmptyIndexGetsItsSentinelRootOnlyWhenOpenedForWriting) {
  ASSERT_TRUE(OldUserDictIndex::CreateEmpty(path_, 0));
  const std::vector<std::uint8_t> before = Bytes(path_);
  {
    auto reader = OpenOrFail(path_, OpenMode::Read);
    // Without a root the address is -1, and a walk has to end at once instead of following it.
    EXPECT_EQ(reader->Root(), -1);
    EXPECT_TRUE(Walk(*reader).empty());
  }
  EXPECT_EQ(Bytes(path_), before);  // reading never writes

  {
    auto writer = OpenOrFail(path_, OpenMode::ReadWrite);
    // The first node lies directly behind the 24-byte header.
    EXPECT_EQ(writer->Root(), 24);
    EXPECT_TRUE(Walk(*writer).empty());
    EXPECT_EQ(writer->CheckTree(), "");
  }
  const std::vector<std::uint8_t> after = Bytes(path_);
  // A 24-byte header and a single node of 2048 bytes.
  ASSERT_EQ(after.size(), 24u + 2048u);
  EXPECT_EQ(I32At(after, 0), 24);
  EXPECT_EQ(I32At(after, 4), static_cast<std::int32_t>(after.size()));  // the length, at close
  // The root leaf: own address, no parent, no sibling, one entry (the sentinel, pointer -1).
  EXPECT_EQ(I32At(after, 24), 24);
  EXPECT_EQ(I32At(after, 28), -1);
  EXPECT_EQ(I32At(after, 32), -1);
  // Offset 36 is byte 12 of the node at 24, its entry count.
  EXPECT_EQ(after[36], 1);
  // Byte 19 of a node tells its level: 0 for a leaf, 1 for an inner node right above the leaves.
  EXPECT_EQ(after[24 + 19], 0);
  EXPECT_EQ(I32At(after, 24 + 20), -1);
}

TEST_F(OldIndex, KeysAreOrderedWithoutRegardToCaseAndKeptWhenTheyDifferOnlyInCase) {
  // Keys equal but for case are ordered by their bytes: "A" (0x41) comes before "a" (0x61). This
  // keeps them distinct and their order fixed.
  EXPECT_LT(CompareOldKeys("Apple", "apple"), 0);
  EXPECT_LT(CompareOldKeys("apple", "Banana"), 0);
  EXPECT_LT(CompareOldKeys("ab", "abc"), 0);
  EXPECT_EQ(CompareOldKeys("same", "same"), 0);
  EXPECT_LT(CompareOldKeys("[", "Z"), 0);  // "Z" is taken as "z" (0x7A), after "[" (0x5B)
  // Inserted out of order and with pointer 0; the walk alone shows the sorting.
  WriteOldDictionary(path_, {{"apple", {}}, {"Banana", {}}, {"Apple", {}}, {"banana", {}}, {"cherry", {}}});
  auto index = OpenOrFail(path_, OpenMode::Read);
  EXPECT_EQ(Walk(*index), (std::vector<std::string>{"Apple", "apple", "Banana", "banana", "cherry"}));
}

TEST_F(OldIndex, ManyInsertsSplitNodesGrowTheRootAndStayInOrder) {
  // The fixed seed gives the same random numbers on every run, so a failure can be repeated.
  std::mt19937 random(54);
  // Ordered by the index's own comparison, so going through the set gives the expected walk, and
  // keys that differ only in case both stay in.
  std::set<std::string,
           decltype([](const std::string& a, const std::string& b) { return CompareOldKeys(a, b) < 0; })>
      keys;
  while (keys.size() < 4000) {
    std::string key;
    // Most keys have 1 to 12 bytes, and about one in twenty can reach 400, so nodes hold very
    // different numbers of keys.
    const std::size_t length = 1 + random() % (random() % 20 == 0 ? 400 : 12);
    // The 29 characters mix both cases with signs that sort before the letters.
    for (std::size_t i = 0; i < length; ++i) key.push_back("abcdefghijKLMNOPqrstuvwxyz-' "[random() % 29]);
    keys.insert(key);
  }
  std::vector<std::string> inserted(keys.begin(), keys.end());
  // Shuffled, so that new keys land all over the tree and not just at its right edge.
  std::shuffle(inserted.begin(), inserted.end(), random);
  ASSERT_TRUE(OldUserDictIndex::CreateEmpty(path_, 0));
  {
    auto index = OpenOrFail(path_, OpenMode::ReadWrite);
    for (std::size_t i = 0; i < inserted.size(); ++i) {
      // The pointer is a mark for checking Find later, not the address of a real cell; neither
      // Walk nor Find follows it.
      index->Insert(inserted[i], static_cast<std::int32_t>(1000 + i));
      // The whole tree is checked once per 500 inserts, which narrows down where a break began
      // without checking 4000 times.
      if (i % 500 == 0) {
        ASSERT_EQ(index->CheckTree(), "") << "after " << i;
      }
    }
    ASSERT_EQ(index->CheckTree(), "");
    // The first root was placed at 24; another address shows that a new root was put above it.
    EXPECT_NE(index->Root(), 24);  // the root grew
  }
  // The writer above went out of scope without a call to Close, and this reader must still find
  // every key.
  auto index = OpenOrFail(path_, OpenMode::Read);
  EXPECT_EQ(index->CheckTree(), "");
  EXPECT_EQ(Walk(*index), std::vector<std::string>(keys.begin(), keys.end()));
  // Steps of 97 sample 42 of the 4000 keys, from 0 to 3977.
  for (std::size_t i = 0; i < inserted.size(); i += 97) {
    EXPECT_EQ(index->Find(inserted[i]), static_cast<std::int32_t>(1000 + i)) << inserted[i];
  }
  // The generator's letters hold "n" in upper case only, so this lower-case text cannot be among
  // the keys.
  EXPECT_FALSE(index->Find("not-a-key-at-all-").has_value());
  // The header's length field must match the real file size after all the growth.
  EXPECT_EQ(I32At(Bytes(path_), 4), static_cast<std::int32_t>(Bytes(path_).size()));
}

TEST_F(OldIndex, AKeyTooLongForANodeIsRefused) {
  ASSERT_TRUE(OldUserDictIndex::CreateEmpty(path_, 0));
  auto index = OpenOrFail(path_, OpenMode::ReadWrite);
  EXPECT_EQ(DamageOf([&] { index->Insert(std::string(2020, 'a'), 1); }), "Too Long Word");
  // One byte over the limit. A node has 2048 - 20 = 2028 bytes behind its head, 1014 for each of
  // two keys; less the 8-byte entry, 1006 are left, and the longest key accepted has 1005.
  EXPECT_EQ(DamageOf([&] { index->Insert(std::string(1006, 'a'), 1); }), "Too Long Word");
  // Keys of the longest length fill nodes two at a time, on every level.
  for (char c = 'a'; c <= 'z'; ++c) index->Insert(std::string(1005, c), c);
  EXPECT_EQ(index->CheckTree(), "");
  // The sentinel entry is not reported by the walk, so just the 26 keys count.
  EXPECT_EQ(Walk(*index).size(), 26u);
}

TEST_F(OldIndex, ScrambledFilesReadOnlyWithTheirKey) {
  ScrambleKey key{};
  // The bytes are 11, 48, 85 and so on, cut to 8 bits, so neighbours differ.
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const std::vector<FixtureWord> words = {{"unscrambled-word", {}}, {"zebra", {}}};
  WriteOldDictionary(path_, words);
  const auto plain = Bytes(path_);
  // Searches the raw file bytes for the text, without going through the index.
  const auto has = [](const std::vector<std::uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
  };
  EXPECT_TRUE(has(plain, "unscrambled-word"));  // with the flag clear, bytes are stored as they are

  const std::string scrambled = folder_.File("scrambled._op");
  WriteOldDictionary(scrambled, words, key, 0xA5);
  EXPECT_FALSE(has(Bytes(scrambled), "unscrambled-word"));
  // The flags at offset 20 are stored unscrambled, so a reader can see that a key is needed: 0x10
  // | 0xA5 is 0xB5.
  EXPECT_EQ(I32At(Bytes(scrambled), 20), 0x10 | 0xA5);
  auto index = OpenOrFail(scrambled, OpenMode::Read, key);
  EXPECT_EQ(Walk(*index), (std::vector<std::string>{"unscrambled-word", "zebra"}));

  OpenFailure why = OpenFailure::None;
  // The open itself is refused, with its own reason, so a caller does not get an index full of
  // unreadable nodes.
  EXPECT_FALSE(OldUserDictIndex::Open(scrambled, OpenMode::Read, std::nullopt, &why));
  EXPECT_EQ(why, OpenFailure::ScrambledWithoutKey);

  // Scrambling and unscrambling undo each other at every position.
  std::vector<std::uint8_t> bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const auto original = bytes;
  Scramble(bytes, 24, 0x3C, key);
  // Without this check, a pair of functions that do nothing would pass the round trip.
  EXPECT_NE(bytes, original);
  Unscramble(bytes, 24, 0x3C, key);
  EXPECT_EQ(bytes, original);
}

TEST_F(OldIndex, TheTableOpensTenFilesByModeAndFindsThemByPath) {
  WriteOldDictionary(path_, {{"word", {}}});
  OldUserDictTable table;
  OpenFailure why = OpenFailure::None;
  // An unknown mode is refused before any slot is looked at.
  EXPECT_EQ(table.Open(path_, "x", &why), -1);
  EXPECT_EQ(why, OpenFailure::BadMode);
  EXPECT_EQ(table.Open(folder_.File("missing._op"), "r", &why), -1);
  EXPECT_EQ(why, OpenFailure::CannotOpen);
  const std::string shortFile = folder_.File("short._op");
  // One byte less than the 24-byte header.
  WriteBytes(shortFile, std::vector<std::uint8_t>(23, 0xFF));
  EXPECT_EQ(table.Open(shortFile, "rw", &why), -1);
  EXPECT_EQ(why, OpenFailure::ShortHeader);

  // Covers each accepted mode. The failed opens above must have used no slot, since the first
  // success has to return 0.
  const char* modes[] = {"r", "a", "rw", "w", "r", "r", "r", "r", "r", "r"};
  for (int slot = 0; slot < OldUserDictTable::kSlots; ++slot) {
    EXPECT_EQ(table.Open(slot == 3 ? path_ : path_, modes[slot]), slot);
  }
  // All ten slots are taken, so even a good file and mode are refused.
  EXPECT_EQ(table.Open(path_, "r", &why), -1);
  EXPECT_EQ(why, OpenFailure::NoSlot);
  // Ten slots hold this path; the lookup gives the first of them, already rewound.
  OldUserDictFile* file = table.FindDictionary(path_);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Walk(*file->index), std::vector<std::string>{"word"});
  EXPECT_EQ(table.FindDictionary(path_ + "x"), nullptr);
  table.CloseAll();
  EXPECT_EQ(table.FindDictionary(path_), nullptr);
  // After CloseAll the slots can be used again.
  EXPECT_GE(table.Open(path_, "r"), 0);
}

TEST_F(OldIndex, DamageEndsTheReadingWithTheLibrarysErrorAndNeverReadsOutsideTheFile) {
  // Two levels: a root and several leaves.
  std::vector<FixtureWord> words;
  // The 600 keys of 10 bytes take 6000 bytes, more than one 2048-byte node holds, so the tree
  // needs several leaves. The numbers have equal length, so key order is number order.
  for (int i = 0; i < 600; ++i) words.push_back({"word" + std::to_string(100000 + i), {}});
  WriteOldDictionary(path_, words);
  const std::vector<std::uint8_t> good = Bytes(path_);
  const std::int32_t root = I32At(good, 0);
  ASSERT_EQ(good[static_cast<std::size_t>(root) + 19], 1);  // an inner root
  // An inner node's first entry points to its leftmost child, the leaf where a walk begins.
  const std::int32_t firstLeaf = I32At(good, static_cast<std::size_t>(root) + 20);

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* message;
  };
  // Each case changes a few bytes of the good file. The address 1 << 30 is far beyond its end, and
  // 4 lies within the 24-byte header. A count of 255 would need 255 * 8 = 2040 bytes of entries,
  // more than the 2028 behind the node's head.
  const Case cases[] = {
      {"root outside the file", [](auto& b) { PutI32At(b, 0, 1 << 30); }, "Read_xrec: Address Error"},
      {"root inside the header", [](auto& b) { PutI32At(b, 0, 4); }, "Read_xrec: Address Error"},
      {"entry count too large", [&](auto& b) { b[static_cast<std::size_t>(root) + 12] = 0xFF; },
       "Read_xrec: Broken Node"},
      {"key outside its node",
       [&](auto& b) {
         // Bytes 4 and 5 of an entry give the place of its key, low byte first; 2 is too small to
         // reach any key text.
         b[static_cast<std::size_t>(root) + 20 + 4] = 2;
         b[static_cast<std::size_t>(root) + 20 + 5] = 0;
       },
       "Read_xrec: Broken Node"},
      {"no way down from the root",
       [&](auto& b) {
         // The root's first entry takes the second one's key, so the empty key finds no entry.
         const std::size_t first = static_cast<std::size_t>(root) + 20 + 4;
         // The second entry's key place lies 8 bytes further on, the size of one entry.
         b[first] = b[first + 8];
         b[first + 1] = b[first + 9];
       },
       "Search_index:Error returned serch_xent\n"},
      {"siblings in a circle",
       [&](auto& b) { PutI32At(b, static_cast<std::size_t>(firstLeaf) + 8, firstLeaf); },
       "Search_index:Node Null Error\n"},
      {"a child pointing back up", [&](auto& b) { PutI32At(b, static_cast<std::size_t>(root) + 20, root); },
       "Search_index:Node Null Error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    const std::string damaged = folder_.File("damaged._op");
    WriteBytes(damaged, bytes);
    // Opening has to succeed with all of these faults; they are met while walking. For the two
    // circular cases this also shows that the walk ends.
    auto index = OpenOrFail(damaged, OpenMode::Read);
    EXPECT_EQ(DamageOf([&] { Walk(*index); }), c.message);
  }
}

TEST_F(OldIndex, ChainsOfRecordsAreReadUntilTheirEndOrTheirFirstFault) {
  FixtureSense sense;
  // With a stem of 1 byte and a base of 3, each record has 15 bytes, so the three together have
  // 45.
  sense.base = "dog";
  sense.stem = "d";
  WriteOldDictionary(path_, {{"dog", {sense, sense, sense}}});
  auto index = OpenOrFail(path_, OpenMode::Read);
  const std::optional<std::int32_t> cell = index->Find("dog");
  ASSERT_TRUE(cell);
  std::vector<std::uint8_t> buffer;
  std::size_t total = 0;
  EXPECT_EQ(index->ReadRecords(*cell, buffer, total), 3);
  EXPECT_EQ(total, 3 * EncodeSense(sense).size());
  EXPECT_EQ(buffer.size(), total);
  // Address 0 is the empty chain that a word without senses gets.
  EXPECT_EQ(index->ReadRecords(0, buffer, total), 0);
  index.reset();

  const std::vector<std::uint8_t> good = Bytes(path_);
  // The cell's first four bytes give the record's address. Both addresses hold for the damaged
  // copies too, as bytes are changed but not moved.
  const std::int32_t record = I32At(good, static_cast<std::size_t>(*cell));
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    int count;  // or -1
    const char* message;
  };
  // The length's low byte is 15. Setting the high byte to 0x20 gives 0x200F, 8207 bytes; a low
  // byte of 3 is less than the 8-byte head; a low byte of 0 makes the whole length 0. A bad length
  // gives -1, while a zero length or an address outside the file ends the chain with the records
  // counted so far, here 0.
  const Case cases[] = {
      {"record too long", [&](auto& b) { b[static_cast<std::size_t>(record) + 1] = 0x20; }, -1, ""},
      {"record shorter than its head", [&](auto& b) { b[static_cast<std::size_t>(record)] = 3; }, -1, ""},
      {"record of length 0 ends the chain", [&](auto& b) { b[static_cast<std::size_t>(record)] = 0; }, 0, ""},
      {"record address outside the file ends the chain",
       [&](auto& b) { PutI32At(b, static_cast<std::size_t>(*cell), 1 << 30); }, 0, ""},
      {"chain in a circle", [&](auto& b) { PutI32At(b, static_cast<std::size_t>(*cell) + 4, *cell); }, 0,
       "Read_xrec: Address Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    const std::string damaged = folder_.File("chain._op");
    WriteBytes(damaged, bytes);
    auto reader = OpenOrFail(damaged, OpenMode::Read);
    // Stays -2 if ReadRecords raises, so it cannot be mistaken for a result.
    int count = -2;
    const std::string message = DamageOf([&] { count = reader->ReadRecords(*cell, buffer, total); });
    EXPECT_EQ(message, c.message);
    // Where an error is expected, no count was returned and there is nothing to compare.
    if (*c.message == '\0') {
      EXPECT_EQ(count, c.count);
    }
  }
}

TEST(OldDictErrors, TheMessageFileGivesTheTextAndNeverActsAsAFormat) {
  TempFolder folder("old-errors");
  const std::string file = folder.File("error.msg");
  {
    std::ofstream out(file);
    // The texts hold %n and %x on purpose: used as a printf format, they would write to memory or
    // read arguments that were not passed.
    out << "# messages\n"
        << "1001 M\tout of memory (%s) 100%% sure\n"
        << "1011 D\tindex damaged: %s %n %x\n";
  }
  // The %s is replaced by the detail, while %n and %x come out as plain characters.
  EXPECT_EQ(FormatOldDictError(1011, "Too Long Word", file),
            "Error 1011 :index damaged: Too Long Word %n %x\n");
  // Here "%%" becomes a single percent sign.
  EXPECT_EQ(FormatOldDictError(1001, "alloc_uxindx: null aloc", file),
            "Error 1001 :out of memory (alloc_uxindx: null aloc) 100% sure\n");
  // Without the file, the detail alone follows the number; a code not listed in the file gives the
  // same shape, as 2000 shows below.
  EXPECT_EQ(FormatOldDictError(1011, "Too Long Word", folder.File("missing.msg")),
            "Error 1011 :Too Long Word\n");
  EXPECT_EQ(FormatOldDictError(1011, "", ""), "Error 1011 :\n");
  EXPECT_EQ(FormatOldDictError(2000, "other", file), "Error 2000 :other\n");

  // The file is found under $SPHOME/bdt, and an error is raised, not the process ended.
  std::filesystem::create_directories(folder.File("bdt"));
  std::filesystem::copy_file(file, folder.File("bdt/error.msg"));
  ::setenv("SPHOME", folder.File("").c_str(), 1);
  // File("") ends with a slash, so the expected path has two before "bdt": the variable's value is
  // joined as it stands.
  EXPECT_EQ(OldDictMessageFile(), folder.File("") + "/bdt/error.msg");
  ::testing::internal::CaptureStderr();
  // The text goes to stderr before the exception reaches the caller, so the capture must start
  // before this call.
  EXPECT_THROW(RaiseOldDictError(kErrorDamagedIndex, "Too Long Word"), OldDictError);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error 1011 :index damaged: Too Long Word %n %x\n");
  ::unsetenv("SPHOME");
}

}  // namespace
}  // namespace olddict
