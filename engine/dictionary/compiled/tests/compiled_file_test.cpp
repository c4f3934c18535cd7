// The file itself: the byte layout the writer produces, the opening checks, and damaged files
// that must raise CorruptDictionary instead of reading outside the mapping.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/compiled/compiled_image.h"
#include "engine/dictionary/model/headword_compare.h"

namespace ej {
namespace {

namespace cf = compiled;
using dictc::testing::CompileOrFail;
using dictc::testing::OpenBytes;
using Bytes = std::vector<std::uint8_t>;

// Beta is stored before alpha, so storage order and headword order differ and the tables can be
// told apart. The stamp numbers count bits from 1: 1 and 32 are the lowest and highest bits of the
// first word, 33 and 58 are bits 0 and 25 of the second.
constexpr const char* kSmall = R"(
@dict kind=7 stamp=1,32,33,58
Beta
  N
    = b :N
alpha
  N
    = a :N
)";

std::uint32_t U32(const Bytes& b, std::size_t at) { return cf::ReadU32LE(&b[at]); }
// Overwrites four bytes in place, low byte first. The offset need not be a multiple of 4, as with
// header offset 70, but at + 4 must not pass the end of the vector.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) { cf::WriteU32LE(&b[at], v); }

// Offsets are written here as plain numbers, so a layout change made alike in writer and reader
// still fails.
TEST(CompiledFile, WriterLaysOutTheHeaderAndTables) {
  Bytes b = CompileOrFail(kSmall);
  ASSERT_GE(b.size(), cf::kHeaderSize);
  const char magic[] = "Tessarine E2J 4.0 CompiledDictFormat";
  // sizeof counts the closing NUL, so one less compares the 36 characters of text; the loop below
  // then requires zeros in bytes 36 to 63.
  EXPECT_EQ(std::memcmp(b.data(), magic, sizeof magic - 1), 0);
  for (std::size_t i = sizeof magic - 1; i < 64; ++i) EXPECT_EQ(b[i], 0) << i;
  // Read low byte first, these four bytes make 0x009404F9, or 9700601. The refusal test writes
  // 9700602, one more, to show that a near miss is refused too.
  EXPECT_EQ(b[64], 0xF9);
  EXPECT_EQ(b[65], 0x04);
  EXPECT_EQ(b[66], 0x94);
  EXPECT_EQ(b[67], 0x00);
  EXPECT_EQ(cf::ReadU16LE(&b[68]), 7);
  EXPECT_EQ(U32(b, 110), 0x80000001u);  // domains 1 and 32
  EXPECT_EQ(U32(b, 114), 0x02000001u);  // domains 33 and 58

  std::uint32_t entry_table = U32(b, 70), entries = U32(b, 74);
  std::uint32_t index_entries = U32(b, 78), count = U32(b, 82);
  std::uint32_t headwords = U32(b, 90);
  ASSERT_EQ(entries, 2u);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(U32(b, entry_table + 8), 0u);  // the 0 after the entry table
  // Storage order in the entry table, headword order in the index.
  auto text = [&](std::uint32_t at) { return std::string(reinterpret_cast<const char*>(&b[at])); };
  std::uint32_t first_entry = U32(b, entry_table);
  EXPECT_EQ(text(U32(b, first_entry) & cf::kOffsetMask), "Beta");
  EXPECT_EQ(text(U32(b, headwords)), "alpha");
  EXPECT_EQ(text(U32(b, headwords + 4)), "Beta");
  // Beta is second in headword order but first in storage, so index slot 1 must name the first
  // entry.
  EXPECT_EQ(U32(b, index_entries + 4), first_entry);
  // An entry with one fine POS record: count 1 in bits 25..31, no extra-count bit.
  EXPECT_EQ(U32(b, first_entry + 4) >> 25, 1u);
  EXPECT_EQ(U32(b, first_entry) & (1u << 25), 0u);
  // Two steps: the entry's second word, with its count bits masked off, leads to an array of
  // record offsets, and the first word of that array is the record.
  std::uint32_t record = U32(b, U32(b, first_entry + 4) & cf::kOffsetMask);
  EXPECT_EQ(U32(b, record) & cf::kOffsetMask, first_entry);  // w0 names its entry
  // The paraphrase count takes six bits from bit 15, so it can reach 63.
  EXPECT_EQ((U32(b, record + 12) >> 15) & 0x3F, 1u);         // one paraphrase
  std::uint32_t para = U32(b, U32(b, record + 16));
  EXPECT_EQ(U32(b, para + 4) & cf::kOffsetMask, record);  // w1 names its fine POS record
  EXPECT_EQ(U32(b, 86), 0u);                              // no idioms
}

TEST(CompiledFile, HeaderRefusals) {
  const Bytes good = CompileOrFail(kSmall);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"first magic byte", [](Bytes& b) { b[0] ^= 0x20; }},
      {"magic text end", [](Bytes& b) { b[35] = 'T'; }},
      {"magic padding", [](Bytes& b) { b[36] = ' '; }},
      {"last magic byte", [](Bytes& b) { b[63] = 1; }},
      {"format stamp", [](Bytes& b) { Put32(b, 64, 9700602); }},
      {"entry table offset 0", [](Bytes& b) { Put32(b, 70, 0); }},
      {"index entry table offset 0", [](Bytes& b) { Put32(b, 78, 0); }},
      {"headword table offset 0", [](Bytes& b) { Put32(b, 90, 0); }},
      {"shorter than a header", [](Bytes& b) { b.resize(117); }},
      {"empty", [](Bytes& b) { b.clear(); }},
      {"index count past the end", [](Bytes& b) { Put32(b, 82, 0x40000000); }},
      {"entry count past the end", [](Bytes& b) { Put32(b, 74, 0xFFFFFFFF); }},
      {"headword table past the end", [](Bytes& b) { Put32(b, 90, 0x01FFFFF0); }},
      {"idiom table past the end", [](Bytes& b) { Put32(b, 86, static_cast<std::uint32_t>(b.size() - 8)); }},
      {"grammatical-form table past the end", [](Bytes& b) { Put32(b, 106, 0x10000000); }},
  };
  // The undamaged bytes must open, or the refusals below could come from the fixture and not from
  // the damage.
  EXPECT_NO_THROW(OpenBytes(good));
  for (const auto& c : cases) {
    Bytes b = good;
    c.damage(b);
    std::string path = dictc::testing::WriteTempFile(b);
    // The test opens the file itself because it needs the descriptor afterwards, to see what a
    // refusal did with it.
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    try {
      OpenCompiledDictionary(fd);
      ADD_FAILURE() << c.what << ": opened";
    } catch (const CorruptDictionary& e) {
      EXPECT_EQ(e.ErrorNumber(), 0) << c.what;
      EXPECT_EQ(e.FileName(), "") << c.what;
    }
    // A refused descriptor stays open, the caller's to close.
    EXPECT_EQ(::close(fd), 0) << c.what;
  }
}

TEST(CompiledFile, KindCodeAndStampComeFromTheHeader) {
  Dictionary_EX d = OpenBytes(CompileOrFail(kSmall));
  EXPECT_EQ(d.KindCode(), 7);
  EXPECT_EQ(d.Stamp(), (DomainWordPair{0x80000001u, 0x02000001u}));
}

// Damage inside the file is found when the damaged value is reached.
// The index search reads only where a headword begins; it must refuse exactly the offsets
// whose text has no NUL inside the image.
TEST(CompiledFile, TextStartRefusesWhatTextRefuses) {
  // Explicit lengths keep the NULs inside the strings. In the first image the last NUL is at
  // offset 4, so offsets 0 to 4 have a text and 5 to 8 must raise; "xyz" and the empty image
  // refuse every offset.
  for (const std::string& image : {std::string("ab\0c\0dd", 7), std::string("\0", 1), std::string("xyz"),
                                   std::string("\0\0q", 3), std::string()}) {
    const cf::CompiledImage view(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
    // The range runs to one past the size, to try both the end itself and an offset beyond it.
    for (std::size_t offset = 0; offset <= image.size() + 1; ++offset) {
      bool textRaised = false;
      bool startRaised = false;
      std::string_view text;
      const char* start = nullptr;
      try {
        text = view.Text(offset);
      } catch (const CorruptDictionary&) {
        textRaised = true;
      }
      try {
        start = view.TextStart(offset);
      } catch (const CorruptDictionary&) {
        startRaised = true;
      }
      EXPECT_EQ(startRaised, textRaised) << "offset " << offset << " of a " << image.size() << "-byte image";
      if (!textRaised && !startRaised) {
        // The pointers are compared, not the characters: both calls must point at the same byte of
        // the image.
        EXPECT_EQ(start, text.data());
      }
    }
  }
}

TEST(CompiledFile, DamagedRecordsRaiseCorruptDictionary) {
  const Bytes good = CompileOrFail(R"(
eat
  VT01
    cf ate
    = 食べる :VV
)");
  // Damage is noticed only when the damaged value is read, so the walk touches headwords, chains,
  // paraphrases and code pairs and drops the results. The two lookups at its end search the index,
  // which the table walk does not read.
  auto walk = [](Dictionary_EX& d) {
    for (auto it = d.Begin(); !it.AtEnd(); it.Advance()) {
      Entry_EX e = it.Current();
      e.Headword();
      for (auto r = e.FinePOSes(); !r.AtEnd(); r.Advance()) {
        FinePOS_EX fp = r.Current();
        for (auto c = fp.CFs(); !c.AtEnd(); c.Advance()) c.Current().Entry().Headword();
        for (auto p = fp.Paraphrases(); !p.AtEnd(); p.Advance()) p.Current().Text();
        fp.CodePairs();
      }
    }
    d.Lookup("eat");
    d.LookupPrefix("a");
  };
  // These offsets come from the good bytes and hold for each damaged copy, because the cases
  // overwrite in place or append at the end. Entry 0 is eat and entry 1 is its form ate.
  std::uint32_t entry_table = U32(good, 70);
  std::uint32_t eat = U32(good, entry_table);
  std::uint32_t ate = U32(good, entry_table + 4);
  std::uint32_t base = U32(good, U32(good, eat + 4) & cf::kOffsetMask);
  std::uint32_t cf_record = U32(good, U32(good, ate + 4) & cf::kOffsetMask);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"headword offset outside", [&](Bytes& b) { Put32(b, eat, 0x01FFFFFF); }},
      {"fine POS array outside", [&](Bytes& b) { Put32(b, eat + 4, (1u << 25) | 0x01FFFFF0); }},
      {"fine POS record outside", [&](Bytes& b) { Put32(b, U32(b, eat + 4) & cf::kOffsetMask, 0x7FFFFFF0); }},
      {"paraphrase count too large", [&](Bytes& b) { Put32(b, base + 12, U32(b, base + 12) | (63u << 15)); }},
      {"CF chain loops",
       [&](Bytes& b) {
         // Bit 27 and word 5 make the last form link back to the base, so the chain runs base,
         // ate, base without end unless the iterator counts its steps.
         Put32(b, cf_record + 8, U32(b, cf_record + 8) | (1u << 27));
         Put32(b, cf_record + 20, base);
       }},
      {"code pairs outside",
       [&](Bytes& b) {
         // The code pairs are pointed at the last byte of the file, which is set to 200, so the
         // list would run past the end.
         Put32(b, base + 8, U32(b, base + 8) | (1u << 29));
         Put32(b, base + 20, static_cast<std::uint32_t>(b.size() - 1));
         b.back() = 200;
       }},
      {"index headword outside", [&](Bytes& b) { Put32(b, U32(b, 90), 0x01FFFFFF); }},
      {"text without its NUL at the end",
       [&](Bytes& b) {
         // The added byte is inside the image but has no NUL after it, so the offset is valid
         // while the text is not.
         b.push_back('x');
         Put32(b, eat, static_cast<std::uint32_t>(b.size() - 1));
       }},
      {"index headword without its NUL at the end",
       [&](Bytes& b) {
         // The same damage seen from the index, whose search uses just the start of a text and
         // must still refuse it.
         b.push_back('x');
         Put32(b, U32(b, 90), static_cast<std::uint32_t>(b.size() - 1));
       }},
  };
  {
    // The walk has to pass on good bytes before an exception from it can count as evidence.
    Dictionary_EX d = OpenBytes(good);
    EXPECT_NO_THROW(walk(d));
  }
  for (const auto& c : cases) {
    Bytes b = good;
    c.damage(b);
    // Opening stands outside EXPECT_THROW, so each case also shows that its damage gets past the
    // header checks and is caught at the read.
    Dictionary_EX d = OpenBytes(b);
    EXPECT_THROW(walk(d), CorruptDictionary) << c.what;
  }
}

}  // namespace
}  // namespace ej
