// The user dictionary file on real files: the exact new file, refusals of damaged files, the
// stored bitmap and key index and their rebuild, unit allocation.
#include <gtest/gtest.h>

#include <cstring>

#include "user_dict_fixture.h"

namespace ej::testing {
namespace {

constexpr std::size_t kNewFileSize = 16601;

Bytes NewFileBytes() {
  const std::string path = TempPath("ud-new");
  OpenUd(path);
  return ReadFileBytes(path);
}

TEST(UserDictFile, NewFileIsTheExactEmptyLayout) {
  const Bytes b = NewFileBytes();
  ASSERT_EQ(b.size(), kNewFileSize);
  const std::uint32_t header[] = {0x2FAD0806, 256, 512, 576, 585, 0, 2, 1, 0, 0};
  for (std::size_t i = 0; i < std::size(header); ++i) {
    EXPECT_EQ(WordAt(b, 4 * i), header[i]) << "header word at " << 4 * i;
  }
  for (std::size_t i = 40; i < 256; ++i) {
    ASSERT_EQ(b[i], 0) << i;
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[256])), "hi mom");
  for (std::size_t i = 256 + 6; i < 512; ++i) {
    ASSERT_EQ(b[i], 0) << i;
  }
  EXPECT_EQ(WordAt(b, 512), 1u);
  for (std::size_t i = 516; i < 576; ++i) {
    ASSERT_EQ(b[i], 0) << i;
  }
  // Bitmap: checksum, N, one byte with unit 0 in use.
  EXPECT_EQ(WordAt(b, 576), 255u);
  EXPECT_EQ(WordAt(b, 580), 1u);
  EXPECT_EQ(b[584], 0xFE);
  // Key index: checksum, B, 4,002 offsets that all point at the end of the file.
  EXPECT_EQ(WordAt(b, 585), 1124738u);
  EXPECT_EQ(WordAt(b, 589), 4001u);
  for (std::size_t i = 0; i < 4002; ++i) {
    ASSERT_EQ(WordAt(b, 593 + 4 * i), kNewFileSize) << i;
  }
}

TEST(UserDictFile, NewFileReopensWithoutRewriting) {
  const std::string path = TempPath("ud-reopen");
  OpenUd(path);
  const Bytes before = ReadFileBytes(path);
  {
    auto f = OpenUd(path, false);
    f->ud->AddReadLock();
    EXPECT_EQ(f->ud->UnitCount(), 1u);
    EXPECT_EQ(f->ud->Description(), "hi mom");
    f->ud->DropReadLock();
  }
  EXPECT_EQ(ReadFileBytes(path), before);
}

enum class Refusal { kStatus, kNotAUserDictionary };
struct RefusalCase {
  const char* what;
  Bytes (*make)();
  Refusal kind;
  UDStatus status;
};

TEST(UserDictFile, DamagedFilesAreRefusedWithTheirStatus) {
  const RefusalCase cases[] = {
      {"version 3",
       [] {
         Bytes b = NewFileBytes();
         SetWordAt(b, 24, 3);
         return b;
       },
       Refusal::kStatus, 5},
      {"10 bytes with the magic",
       [] {
         Bytes b = NewFileBytes();
         b.resize(10);
         return b;
       },
       Refusal::kStatus, 202},
      {"3 bytes",
       [] {
         Bytes b = NewFileBytes();
         b.resize(3);
         return b;
       },
       Refusal::kNotAUserDictionary, 0},
      {"wrong magic",
       [] {
         Bytes b = NewFileBytes();
         b[0] ^= 1;
         return b;
       },
       Refusal::kNotAUserDictionary, 0},
      {"units past the end",
       [] {
         Bytes b = NewFileBytes();
         SetWordAt(b, 512, 1000);
         return b;
       },
       Refusal::kStatus, 202},
      {"no unit count",
       [] {
         Bytes b = NewFileBytes();
         SetWordAt(b, 512, 0);
         return b;
       },
       Refusal::kStatus, 202},
      {"description past the end",
       [] {
         Bytes b = NewFileBytes();
         SetWordAt(b, 4, 0x7FFFFFF0);
         return b;
       },
       Refusal::kStatus, 202},
      {"data past the end",
       [] {
         Bytes b = NewFileBytes();
         SetWordAt(b, 8, 0xFFFFFFF0);
         return b;
       },
       Refusal::kStatus, 202},
  };
  for (const RefusalCase& c : cases) {
    const std::string path = TempPath("ud-bad");
    WriteFileBytes(path, c.make());
    try {
      OpenUd(path);
      ADD_FAILURE() << c.what << ": opened";
    } catch (const NotAUserDictionaryFile&) {
      EXPECT_EQ(c.kind, Refusal::kNotAUserDictionary) << c.what;
    } catch (UDStatus status) {
      EXPECT_EQ(c.kind, Refusal::kStatus) << c.what;
      EXPECT_EQ(status, c.status) << c.what;
    }
  }
}

TEST(UserDictFile, AddingARecordRewritesBitmapAndIndexAfterTheUnits) {
  const std::string path = TempPath("ud-add");
  {
    auto f = OpenUd(path);
    AddOne(*f->ud, Record("dog"));
  }
  const Bytes b = ReadFileBytes(path);
  const std::uint32_t units = WordAt(b, 512);
  EXPECT_EQ(units, 2u);
  EXPECT_EQ(WordAt(b, 12), 512 + 64 * units);
  EXPECT_EQ(WordAt(b, 16), WordAt(b, 12) + 8 + 1);
  EXPECT_EQ(WordAt(b, 36), 2u);
  EXPECT_EQ(WordAt(b, 20), 0u) << "records alone make no group";
  auto f = OpenUd(path, false);
  EXPECT_EQ(HeadwordsUnder(*f->ud, "DOG"), std::vector<std::string>{"dog/N_SING"});
}

// Where the first key node begins: at the offset of the first non-empty bucket.
std::uint32_t FirstKeyNode(const Bytes& b) {
  const std::uint32_t index = WordAt(b, 16);
  for (std::uint32_t i = 0; i < 4001; ++i) {
    if (WordAt(b, index + 8 + 4 * i) != WordAt(b, index + 12 + 4 * i)) {
      return WordAt(b, index + 8 + 4 * i);
    }
  }
  return 0;
}

// Adds `delta` to the stored checksum of the structure at header field `field`.
void AdjustChecksum(Bytes& b, std::size_t field, std::int64_t delta) {
  const std::uint32_t at = WordAt(b, field);
  SetWordAt(b, at, static_cast<std::uint32_t>(WordAt(b, at) + delta));
}

struct DamageCase {
  const char* what;
  void (*damage)(Bytes&);
  std::uint32_t counterGrowth;
};

// A damaged stored structure is rebuilt from the units by the next read lock of a writer; a
// bitmap rewrite moves the key index too, so both are counted. Damage that keeps the checksum
// right but would let a record overwrite unit 0, or send a lookup outside the unit area, is
// refused as well.
TEST(UserDictFile, DamagedStoredStructuresAreRebuiltAndCounted) {
  const DamageCase cases[] = {
      {"bitmap byte", [](Bytes& b) { b[WordAt(b, 12) + 8] ^= 0x80; }, 2},
      {"key node byte", [](Bytes& b) { b[FirstKeyNode(b)] ^= 0x01; }, 1},
      {"bitmap offering unit 0",
       [](Bytes& b) {
         b[WordAt(b, 12) + 8] |= 0x01;
         AdjustChecksum(b, 12, 1);
       },
       2},
      {"key node listing a unit past the end",
       [](Bytes& b) {
         const std::uint32_t node = FirstKeyNode(b);
         const std::size_t unitAt = node + std::strlen(reinterpret_cast<const char*>(&b[node])) + 1;
         b[unitAt + 2] = static_cast<unsigned char>(b[unitAt + 2] + 0x10);
         AdjustChecksum(b, 16, 0x10);
       },
       1},
  };
  for (const DamageCase& c : cases) {
    const std::string path = TempPath("ud-damage");
    {
      auto f = OpenUd(path);
      AddOne(*f->ud, Record("dog"));
      AddOne(*f->ud, Record("cat", "N_SING", "neko"));
      f->ud->AddReadLock();
      f->ud->AdjustGroupCount(2);  // each record is a group of its own
      f->ud->DropReadLock();
    }
    Bytes b = ReadFileBytes(path);
    const std::uint32_t counter = WordAt(b, 36);
    const Bytes pristine = b;
    c.damage(b);
    ASSERT_NE(b, pristine) << c.what;
    WriteFileBytes(path, b);
    {
      auto f = OpenUd(path);
      EXPECT_EQ(HeadwordsUnder(*f->ud, "dog"), std::vector<std::string>{"dog/N_SING"}) << c.what;
      EXPECT_EQ(HeadwordsUnder(*f->ud, "cat"), std::vector<std::string>{"cat/N_SING"}) << c.what;
    }
    Bytes after = ReadFileBytes(path);
    EXPECT_EQ(WordAt(after, 36), counter + c.counterGrowth) << c.what;
    // Apart from the counter, the rebuilt file is the file as it was before the damage.
    SetWordAt(after, 36, counter);
    EXPECT_EQ(after, pristine) << c.what;
  }
}

// A stored bitmap is only ever written right after the last unit. One whose offset lies among
// the units, even with a right checksum, would offer live units for reuse and place the
// rewritten key index over records: it is rebuilt instead, and no record is lost.
TEST(UserDictFile, AStoredBitmapAmongTheUnitsIsRebuiltAndNoRecordIsLost) {
  const std::string path = TempPath("ud-bitmap-inside");
  {
    auto f = OpenUd(path);
    AddOne(*f->ud, Record("dog"));
    AddOne(*f->ud, Record("cat", "N_SING", "neko"));
  }
  Bytes b = ReadFileBytes(path);
  const std::uint32_t units = WordAt(b, 512);
  ASSERT_EQ(units, 3u);
  // The unused words 24 to 31 of unit 1 take the bitmap's checksum and count; its one byte is
  // the first text byte of unit 1, which leaves unit 0 in use and offers unit 2.
  const std::uint32_t inside = 512 + 64 + 24;
  SetWordAt(b, inside + 4, units);
  SetWordAt(b, inside, units + b[inside + 8]);
  ASSERT_NE(b[inside + 8] & 0x04, 0) << "the fake bitmap must offer unit 2";
  SetWordAt(b, 12, inside);
  b[FirstKeyNode(b)] ^= 0x01;  // the key index is rewritten after the bitmap
  WriteFileBytes(path, b);
  {
    auto f = OpenUd(path);
    AddOne(*f->ud, Record("bird", "N_SING", "tori"));
  }
  auto f = OpenUd(path, false);
  EXPECT_EQ(HeadwordsUnder(*f->ud, "dog"), std::vector<std::string>{"dog/N_SING"});
  EXPECT_EQ(HeadwordsUnder(*f->ud, "cat"), std::vector<std::string>{"cat/N_SING"});
  EXPECT_EQ(HeadwordsUnder(*f->ud, "bird"), std::vector<std::string>{"bird/N_SING"});
}

TEST(UserDictFile, AllocationGrowsTheBitmapWhenEveryUnitIsInUse) {
  const std::string path = TempPath("ud-alloc");
  auto f = OpenUd(path);
  WriteSession session(*f->ud);
  for (std::uint32_t expected = 1; expected < 256; ++expected) {
    ASSERT_EQ(f->ud->AllocateUnit(), expected);
  }
  EXPECT_EQ(f->ud->UnitCount(), 256u);
  EXPECT_EQ(f->ud->AllocateUnit(), 256u);
  EXPECT_EQ(f->ud->UnitCount(), 257u);
  f->ud->FreeUnit(7);
  EXPECT_EQ(f->ud->AllocateUnit(), 7u);
}

}  // namespace
}  // namespace ej::testing
