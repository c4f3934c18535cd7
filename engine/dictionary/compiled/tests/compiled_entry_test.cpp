// Entry, fine POS and paraphrase reads of compiled dictionaries: every field the writer stores
// comes back through the reader, conjugated-form chains, and the refusal of every change.
#include "engine/dictionary/compiled/compiled_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/model_exceptions.h"

namespace ej {
namespace {

using dictc::testing::OpenBytes;
using dictc::testing::WriteOrFail;

std::vector<FinePOS_EX> Records(ForwardIterator<FinePOS_EX> it) {
  std::vector<FinePOS_EX> out;
  for (; !it.AtEnd(); it.Advance()) out.push_back(it.Current());
  return out;
}
std::vector<Paraphrase_EX> Paras(ForwardIterator<Paraphrase_EX> it) {
  std::vector<Paraphrase_EX> out;
  for (; !it.AtEnd(); it.Advance()) out.push_back(it.Current());
  return out;
}
// Takes the first entry found and does not check that it is the sole one. A miss records a
// non-fatal failure and returns a default Entry_EX, so the calling test goes on with an empty
// handle.
Entry_EX Only(const Dictionary_EX& d, const char* key) {
  ForwardIterator<Entry_EX> it = d.Lookup(key);
  EXPECT_FALSE(it.AtEnd()) << key;
  return it.AtEnd() ? Entry_EX() : it.Current();
}

dictc::FinePosSource Record(int code) {
  dictc::FinePosSource r;
  r.pos_code = code;
  return r;
}

TEST(CompiledEntry, FinePosFieldsRoundTrip) {
  dictc::LexiconSource src;
  dictc::EntrySource e{"word", {}, 0};
  // The codes and values sit at the ends of their ranges: 0x7FFF and 32767 here, -32768 in the
  // second record. A field that is cut short or loses its sign cannot pass.
  auto r = Record(0x7FFF);
  r.fine_class = 5;
  r.flag_a = true;
  r.hidden = true;
  r.cannot_end_sent = true;
  r.pvalue[0] = -617;
  r.pvalue[1] = 32767;
  // Twenty-four characters put the NUL at byte 24 of the field, which makes this the longest form
  // that comes back whole. The empty third form must not pick up bytes of its neighbour.
  r.forms = {"abc", std::string(24, 'x'), ""};
  r.code_pairs = {{58, 65535}, {1, 3}};
  e.records.push_back(r);
  // The second record sets the flags that the first leaves clear, so a reader that mixed up flag_a
  // with flag_b, or hidden with preferred, fails on one of the two.
  auto r2 = Record(3);
  r2.flag_b = true;
  r2.preferred = true;
  r2.cannot_begin_sent = true;
  r2.pvalue[0] = -32768;
  e.records.push_back(r2);
  src.entries.push_back(e);
  Dictionary_EX d = OpenBytes(WriteOrFail(src));

  auto recs = Records(Only(d, "word").FinePOSes());
  ASSERT_EQ(recs.size(), 2u);
  // The iterator hands out both records with the same entry rep, so one rep answers for both
  // positions.
  EntryRep_EX& rep = *recs[0].Rep();
  RecordPosition a = recs[0].Position(), b = recs[1].Position();
  EXPECT_EQ(rep.POSCode(a), 0x7FFF);
  EXPECT_EQ(rep.FinePOSClass(a), 5);
  EXPECT_TRUE(rep.FinePOSFlagA(a));
  EXPECT_FALSE(rep.FinePOSFlagB(a));
  EXPECT_TRUE(rep.FinePOSHidden(a));
  EXPECT_FALSE(rep.FinePOSPreferred(a));
  EXPECT_FALSE(rep.CannotBeginSent(a));
  EXPECT_TRUE(rep.CannotEndSent(a));
  // The second argument picks the slot: false reads pvalue[0] and true reads pvalue[1].
  EXPECT_EQ(rep.PValue(a, false), -617);
  EXPECT_EQ(rep.PValue(a, true), 32767);
  FormStringSet forms;
  rep.FormStrings(forms, a);
  EXPECT_STREQ(forms.field[0].data(), "abc");
  EXPECT_EQ(std::string(forms.field[1].data()), std::string(24, 'x'));
  EXPECT_STREQ(forms.field[2].data(), "");
  EXPECT_EQ(rep.CodePairCount(a), 2u);
  CodePairList pairs = rep.CodePairs(a);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].domain, 58u);
  // The cast makes the comparison one of 16 unsigned bits, so 65535 matches even if the value is
  // held as -1.
  EXPECT_EQ(static_cast<std::uint16_t>(pairs[0].value), 65535);
  EXPECT_EQ(pairs[1].domain, 1u);

  EXPECT_EQ(rep.POSCode(b), 3);
  EXPECT_TRUE(rep.FinePOSFlagB(b));
  EXPECT_TRUE(rep.FinePOSPreferred(b));
  EXPECT_TRUE(rep.CannotBeginSent(b));
  EXPECT_EQ(rep.PValue(b, false), -32768);
  EXPECT_EQ(rep.CodePairCount(b), 0u);
  EXPECT_TRUE(rep.CodePairs(b).empty());
}

TEST(CompiledEntry, FormStringsAreCutAtTheirTwentyFifthByte) {
  // A damaged file whose field has no NUL at byte 24 still gives 24 bytes and a NUL.
  dictc::LexiconSource src;
  dictc::EntrySource e{"word", {Record(1)}, 0};
  e.records[0].forms = {std::string(24, 'q'), "", ""};
  src.entries.push_back(e);
  std::vector<std::uint8_t> bytes = WriteOrFail(src);
  // The form triple is the only run of 24 'q's; overwrite its field's NUL.
  std::string image(bytes.begin(), bytes.end());
  // at is the offset of the first q, so at + 24 is the byte just after the run, where the NUL
  // stood. Offsets in the string copy are the same as in bytes.
  std::size_t at = image.find(std::string(24, 'q'));
  ASSERT_NE(at, std::string::npos);
  bytes[at + 24] = 'r';
  Dictionary_EX d = OpenBytes(bytes);
  FinePOS_EX r = Only(d, "word").FinePOSes().Current();
  FormStringSet forms;
  r.Rep()->FormStrings(forms, r.Position());
  EXPECT_EQ(std::string(forms.field[0].data()), std::string(24, 'q'));
}

TEST(CompiledEntry, ParaphraseFieldsAndEveryExtensionCombination) {
  dictc::LexiconSource src;
  dictc::EntrySource e{"word", {Record(22)}, 0};
  // Each bit of mask switches one optional part: 1 the semantic slots, 2 the second text, 4 the
  // value pair. Mask 5, for example, has slots and a pair but no second text.
  for (int mask = 0; mask < 8; ++mask) {
    dictc::ParaphraseSource p;
    p.text = "text" + std::to_string(mask);
    p.value = 0x80000000u + mask;
    p.value_given = true;
    // Subtracting mask gives each paraphrase its own numbers near the top of the range, ranks
    // 65535 down to 65528 and inflection codes 511 down to 504, so reading a neighbour's record
    // shows up.
    p.rank = static_cast<std::uint16_t>(65535 - mask);
    p.inflection_code = static_cast<std::uint16_t>(511 - mask);
    // Two bits only, so the variants run 0 to 3 and then repeat: mask 5 gives variant 1.
    p.variant = static_cast<std::uint8_t>(mask & 3);
    p.preferred = mask & 1;
    if (mask & 1) {
      dictc::SemanticSlotBytes slots{};
      slots[0] = 0x05;       // slot 0 flags
      slots[2] = 0xB4;       // first code 180
      // Slots lie 42 bytes apart, so a field of slot 1 is written as 42 plus its offset within a
      // slot.
      slots[42 + 0] = 0x02;  // slot 1 flags
      slots[42 + 18] = 'k';  // slot 1 literal "k"
      p.slots = slots;
    }
    if (mask & 2) p.second_text = "second" + std::to_string(mask);
    // The second word counts down from 26 set bits: masks 4 to 7 store 0x03FFFFFB to 0x03FFFFF8.
    if (mask & 4) p.value_pair = std::array<std::uint32_t, 2>{0xFFFFFFFFu, 0x03FFFFFFu - mask};
    e.records[0].paraphrases.push_back(p);
  }
  src.entries.push_back(e);
  Dictionary_EX d = OpenBytes(WriteOrFail(src));
  FinePOS_EX r = Only(d, "word").FinePOSes().Current();
  auto ps = Paras(r.Paraphrases());
  ASSERT_EQ(ps.size(), 8u);
  for (int mask = 0; mask < 8; ++mask) {
    SCOPED_TRACE(mask);
    EntryRep_EX& rep = *ps[mask].Rep();
    RecordPosition p = ps[mask].Position();
    EXPECT_EQ(rep.ParaphraseText(p), "text" + std::to_string(mask));
    // The stored value has its top bit set; the cast keeps the comparison unsigned whatever type
    // the accessor returns.
    EXPECT_EQ(static_cast<std::uint32_t>(rep.ParaphraseValue(p)), 0x80000000u + mask);
    EXPECT_EQ(static_cast<std::uint16_t>(rep.ParaphraseRank(p)), 65535 - mask);
    EXPECT_EQ(rep.ParaphraseInflectionCode(p), 511 - mask);
    EXPECT_EQ(rep.ParaphraseVariant(p), mask & 3);
    EXPECT_EQ(rep.ParaphrasePreferred(p), bool(mask & 1));
    // The link upward must lead to the same record the paraphrase was reached through.
    EXPECT_TRUE(ps[mask].FinePOS() == r);
    SemanticSlot slots[3];
    rep.SemanticSlots(slots, p);
    if (mask & 1) {
      EXPECT_EQ(slots[0].Marks(), 0x05);
      EXPECT_EQ(slots[0].Code(0), 180);
      EXPECT_EQ(slots[1].Marks(), 0x02);
      EXPECT_EQ(slots[1].Literal(0), "k");
      EXPECT_NE(rep.SemanticSlotsInPlace(p), ClearedSemanticSlots());
    } else {
      for (const auto& s : slots) EXPECT_TRUE(s.IsEmpty());
      // Without stored slots the in-place accessor still gives the cleared slots, so a caller
      // needs no separate case for their absence.
      EXPECT_EQ(rep.SemanticSlotsInPlace(p), ClearedSemanticSlots());
    }
    EXPECT_EQ(rep.ParaphraseSecondText(p), (mask & 2) ? "second" + std::to_string(mask) : "");
    DomainWordPair pair;
    rep.ParaphraseValuePair(pair, p);
    if (mask & 4) {
      EXPECT_EQ(pair.first, 0xFFFFFFFFu);
      EXPECT_EQ(pair.second, 0x03FFFFFFu - mask);
    } else {
      EXPECT_TRUE(pair.IsZero());
    }
    // Null even for masks that stored a pair: a compiled dictionary gives the pair only through
    // the copying ParaphraseValuePair.
    EXPECT_EQ(rep.ParaphraseValuePairInPlace(p), nullptr);
  }
}

TEST(CompiledEntry, FinePosCountAboveOneHundredAndTwentySeven) {
  // The entry record has seven count bits, enough for 127; a further bit in word 0 adds 127 more.
  // So 127 and 128 lie on either side of the switch, 227 is 127 + 100, and 254 is 127 + 127, the
  // largest count the two can express.
  for (std::size_t n : {0u, 1u, 127u, 128u, 227u, 254u}) {
    dictc::LexiconSource src;
    dictc::EntrySource e{"many", {}, 0};
    // The code of each record is its index, so the loop below checks the order as well as the
    // count.
    for (std::size_t i = 0; i < n; ++i) e.records.push_back(Record(static_cast<int>(i)));
    src.entries.push_back(e);
    Dictionary_EX d = OpenBytes(WriteOrFail(src));
    auto recs = Records(Only(d, "many").FinePOSes());
    ASSERT_EQ(recs.size(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(recs[i].Rep()->POSCode(recs[i].Position()), int(i));
  }
}

TEST(CompiledEntry, CountBitsOfTheEntryRecordAreReadAsTheFormatSays) {
  // Word 0 bit 25 set and count bits 100: 227 records. The writer makes that very record for
  // 227; check its bits directly.
  dictc::LexiconSource src;
  dictc::EntrySource e{"many", {}, 0};
  for (int i = 0; i < 227; ++i) e.records.push_back(Record(i));
  src.entries.push_back(e);
  std::vector<std::uint8_t> bytes = WriteOrFail(src);
  // The offsets are followed by hand, without the reader: the header names the entry table, the
  // table's first word names the entry, and the entry's first two words carry the count.
  std::uint32_t entry_table = compiled::ReadU32LE(&bytes[compiled::header::kEntryTable]);
  std::uint32_t entry = compiled::ReadU32LE(&bytes[entry_table]);
  std::uint32_t w0 = compiled::ReadU32LE(&bytes[entry]);
  std::uint32_t w1 = compiled::ReadU32LE(&bytes[entry + 4]);
  EXPECT_TRUE(w0 & (1u << 25));
  // The shift leaves the top seven bits; 100 here plus 127 for the bit in word 0 makes 227.
  EXPECT_EQ(w1 >> 25, 100u);
}

TEST(CompiledEntry, ConjugatedFormChains) {
  Dictionary_EX d = dictc::testing::OpenLexicon(R"(
eat
  VT01  t=@trans.
    cf eats   t=@TRANS_3RD
    cf ate    t=@TRANS_PAST
    = 食べる :VV
    = 食う :VCw
    domain 5=2
alone
  N
    = 一人 :N
)");
  FinePOS_EX base = Only(d, "eat").FinePOSes().Current();
  FinePOS_EX ate = Only(d, "ate").FinePOSes().Current();
  FinePOS_EX alone = Only(d, "alone").FinePOSes().Current();

  // The chain from any member: base first, then the CF records in order, each in its own entry.
  for (const FinePOS_EX& from : {base, ate}) {
    auto chain = Records(from.CFs());
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].Entry().Headword(), "eat");
    EXPECT_EQ(chain[1].Entry().Headword(), "eats");
    EXPECT_EQ(chain[2].Entry().Headword(), "ate");
    EXPECT_TRUE(chain[0] == base);
    EXPECT_TRUE(chain[2] == ate);
  }
  // A record without conjugated forms is a chain of one: itself, then the end.
  auto single = Records(alone.CFs());
  ASSERT_EQ(single.size(), 1u);
  EXPECT_TRUE(single[0] == alone);

  EXPECT_TRUE(ate.BaseFinePOS() == base);
  EXPECT_EQ(ate.BaseFinePOS().Entry().Headword(), "eat");
  // A base record is its own base, so callers may ask any record without testing what it is.
  EXPECT_TRUE(base.BaseFinePOS() == base);
  // A CF record reads its base's paraphrases and code pairs.
  auto ps = Paras(ate.Paraphrases());
  ASSERT_EQ(ps.size(), 2u);
  // The four bytes in braces are 食べ in Shift-JIS; the final る of the source line is not among
  // them.
  EXPECT_EQ(ps[0].Text(), "{\x90\x48\x82\xd7}-");  // 食べる, coded
  EXPECT_EQ(ate.CodePairs(), base.CodePairs());
  EXPECT_EQ(ate.Rep()->CodePairCount(ate.Position()), 1u);
  EXPECT_EQ(ate.CodePairs()[0].domain, 5u);
}

TEST(CompiledEntry, HeadwordCopiesAndSameEntry) {
  Dictionary_EX d = dictc::testing::OpenLexicon("lengthy\n  N\n");
  Entry_EX a = Only(d, "lengthy");
  Entry_EX b = Only(d, "LENGTHY");
  // Each lookup makes its own entry rep, so comparing rep pointers says nothing about identity;
  // IsSameEntry compares the entries behind them. The upper-case key also shows that lookup
  // ignores case.
  EXPECT_NE(a.Rep(), b.Rep());
  EXPECT_TRUE(a.Rep()->IsSameEntry(*b.Rep()));
  EXPECT_EQ(a.Rep()->HeadwordLength(), 7u);
  char buf[10];
  // The fill of z makes bytes that the copy leaves alone visible.
  std::memset(buf, 'z', sizeof buf);
  a.Rep()->CopyHeadword(buf, 4);
  // With a limit of 4 just "leng" is written, and buf[4] is still the z of the fill.
  EXPECT_EQ(std::string(buf, 5), "lengz");  // no NUL when the headword is longer
  a.Rep()->CopyHeadword(buf, 9);
  // With a limit of 9 the seven letters are followed by two zero bytes, so the rest of the buffer
  // is padded and not merely terminated.
  EXPECT_EQ(std::string(buf, 9), std::string("lengthy\0\0", 9));
  Dictionary_EX owner = a.Rep()->OwningDictionary();
  EXPECT_TRUE(owner == d);
}

TEST(CompiledEntry, EveryChangeIsRefused) {
  Dictionary_EX d = dictc::testing::OpenLexicon("word\n  N\n    = x :N\n");
  Entry_EX e = Only(d, "word");
  FinePOS_EX r = e.FinePOSes().Current();
  Paraphrase_EX p = r.Paraphrases().Current();
  EntryRep_EX& rep = *e.Rep();
  using Refused = NotSupportedOnReadOnlyDictionary<Dictionary_EX>;
  EXPECT_THROW(rep.SetPOSCode(r.Position(), 1), Refused);
  EXPECT_THROW(rep.AddFinePOS(), Refused);
  EXPECT_THROW(rep.AddParaphrase(r.Position()), Refused);
  EXPECT_THROW(rep.SetParaphraseText(p.Position(), "y"), Refused);
  EXPECT_THROW(rep.SetParaphraseValuePair(p.Position(), DomainWordPair{1, 2}), Refused);
  EXPECT_THROW(d.SetStamp(DomainWordPair{1, 0}), Refused);
  EXPECT_THROW(d.SetKindCode(5), Refused);
  EXPECT_THROW(d.AddEntry("new"), Refused);
  EXPECT_THROW(d.RemoveEntry(e), Refused);
  // EXPECT_THROW does not show the exception object, so the call is made again to check which
  // dictionary the exception names. The first expectation above already proves that it raises.
  try {
    rep.SetPOSCode(r.Position(), 1);
  } catch (const Refused& refused) {
    EXPECT_TRUE(refused.GetDictionary() == d);
  }
  EXPECT_FALSE(d.IsWritable());
}

// The headwords are given out of alphabetical order, so a walk that followed the index instead of
// the entry table would yield alpha first.
TEST(CompiledEntry, EntryTableWalksInStorageOrder) {
  Dictionary_EX d = dictc::testing::OpenLexicon("zulu\n  N\nalpha\n  N\nmike\n  N\n");
  std::vector<std::string> order;
  for (auto it = d.Begin(); !it.AtEnd(); it.Advance()) order.push_back(it.Current().Headword());
  EXPECT_EQ(order, (std::vector<std::string>{"zulu", "alpha", "mike"}));
  auto it = d.Begin();
  EXPECT_TRUE(it.AtBegin());
  it.Advance();
  it.Advance();
  // Two steps forward and one back land on the second entry, alpha.
  it.Retreat();
  EXPECT_EQ(it.Current().Headword(), "alpha");
  EXPECT_TRUE(d.Find(Only(d, "mike")) != d.End());
  EXPECT_EQ(d.Find(Only(d, "mike")).Current().Headword(), "mike");
  Dictionary_EX other = dictc::testing::OpenLexicon("mike\n  N\n");
  // Find looks for the entry itself and not for its text: the other dictionary also has a mike,
  // yet the answer here is End().
  EXPECT_TRUE(d.Find(Only(other, "mike")) == d.End());
}

}  // namespace
}  // namespace ej
