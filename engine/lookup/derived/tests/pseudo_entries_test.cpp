/*
 * Builds pseudo-entries in temporary dictionaries and reads them back through the dictionary
 * interface. The tests cover the filling of a reading from its row, the cut of long words, the
 * sharing of one entry by several readings, and the exact match of headwords.
 */
#include "engine/lookup/derived/pseudo_entries.h"

#include <gtest/gtest.h>

#include "engine/dictionary/model/semantic_frame.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

// Reads up to the first NUL, so the padding of the field does not show in the result.
std::string Form(const FinePOS_EX& f, int i) {
  FormStringSet s;
  f.Rep()->FormStrings(s, f.Position());
  return s.field[static_cast<std::size_t>(i)].data();
}

// Collects the readings of an entry so that a test can count them.
std::vector<FinePOS_EX> Readings(const Entry_EX& e) {
  std::vector<FinePOS_EX> out;
  for (auto it = e.FinePOSes(); !it.AtEnd(); it.Advance()) out.push_back(it.Current());
  return out;
}

// The cases differ in what the row and the word decide together: "table" and "London" use the same
// row but get different frames because of the capital, and "(capseq)" starts with a bracket and so
// gets the artifact frame.
TEST(MakePseudoEntry, FillsTheReadingFromItsRowWithSuffixesAndFrames) {
  struct Case {
    const char* headword;
    const char* paraphrase;
    const char* name;
    int pos;
    const char* form1;
    const char* text;
    int inflection;
    std::int16_t pValue;
    const SemanticFrame* frame;  // null: slots left empty
  } cases[] = {
      {"in", "de", "PP", 30, "in", "de", 138, -1071, nullptr},  // "#" stands for the word
      {"flurb", "T", "VT01_GENERIC", 54, "P1I0__0000______________", "T su-", 194, -10241, nullptr},
      {"flurbly", "T", "ADV_LY", 5, "111100100000____________", "T ni", 49, -455, nullptr},
      {"table", "T", "N_GENERIC", 22, "SSSC1101110M0__", "T", 134, -94, &ArtifactNounFrame()},
      {"London", "T", "N_GENERIC", 22, "SSSC1101110M0__", "T", 134, -94, &NamedThingNounFrame()},
      {"(capseq)", "", "N_CAPSEQ", 22, "CCCC1100110U20_", "", 134, -12288, &ArtifactNounFrame()},
  };
  for (const Case& c : cases) {
    // A new dictionary for each case keeps the readings of earlier cases out of the entry.
    Dictionary_EX d = CreateTemporaryDictionary();
    Paraphrase_EX p = MakePseudoEntry(d, c.headword, c.paraphrase, c.name);
    FinePOS_EX f = p.FinePOS();
    EXPECT_EQ(f.Rep()->POSCode(f.Position()), c.pos) << c.name;
    EXPECT_EQ(Form(f, 0), c.form1) << c.name;
    EXPECT_EQ(f.Rep()->PValue(f.Position(), false), c.pValue) << c.name;
    // The second p value does not come from the row; it is set to 0 for every reading filled this
    // way.
    EXPECT_EQ(f.Rep()->PValue(f.Position(), true), 0) << c.name;
    EXPECT_EQ(p.Text(), c.text) << c.name;
    EXPECT_EQ(p.Rep()->ParaphraseInflectionCode(p.Position()), c.inflection) << c.name;
    const SemanticSlot* slots = p.Rep()->SemanticSlotsInPlace(p.Position());
    // Only the first slot is compared, by its first code and its number of codes, which is where
    // this test looks for the chosen frame.
    if (c.frame == nullptr) {
      EXPECT_TRUE(slots[0].IsEmpty()) << c.name;
    } else {
      EXPECT_EQ(slots[0].Code(0), c.frame->slots[0].Code(0)) << c.name;
      EXPECT_EQ(slots[0].CodeCount(), c.frame->slots[0].CodeCount()) << c.name;
    }
    EXPECT_EQ(f.Entry().Headword(), c.headword);
  }
}

TEST(MakePseudoEntry, AWordLongerThanAFormStringIsCutTo24Bytes) {
  Dictionary_EX d = CreateTemporaryDictionary();
  // PP is used because its first text is "#", which puts the word itself into the field. The 26
  // letters lose "yz".
  Paraphrase_EX p = MakePseudoEntry(d, "abcdefghijklmnopqrstuvwxyz", "", "PP");
  EXPECT_EQ(Form(p.FinePOS(), 0), "abcdefghijklmnopqrstuvwx");
}

TEST(MakePseudoEntry, TwoReadingsOfOneHeadwordShareOneEntryAndAnUnknownNameAddsAnEmptyReading) {
  Dictionary_EX d = CreateTemporaryDictionary();
  Paraphrase_EX a = MakePseudoEntry(d, "1998", "x", "N_YEAR");
  Paraphrase_EX b = MakePseudoEntry(d, "1998", "x", "N_DECINUM");
  // Both calls use the same headword, so the second finds the entry made by the first and adds a
  // reading to it.
  EXPECT_TRUE(a.Rep()->IsSameEntry(*b.Rep()));
  EXPECT_EQ(Readings(a.FinePOS().Entry()).size(), 2u);
  // The reading is added before the row is searched, so the call still returns a paraphrase, whose
  // code is 0 and whose text is empty.
  Paraphrase_EX none = MakePseudoEntry(d, "1998", "x", "NO_SUCH_ROW");
  EXPECT_EQ(none.FinePOS().Rep()->POSCode(none.FinePOS().Position()), 0);
  EXPECT_EQ(none.Text(), "");
}

TEST(FindEntryWithExactHeadword, TakesOnlyAByteEqualHeadwordAndAddsOtherwise) {
  Dictionary_EX d = CreateTemporaryDictionary();
  Entry_EX apple = d.AddEntry("Apple");
  Entry_EX found = FindEntryWithExactHeadword(d, "Apple");
  EXPECT_TRUE(found.Rep()->IsSameEntry(*apple.Rep()));
  // The dictionary already holds "Apple", yet the lower-case key must get an entry of its own.
  Entry_EX lower = FindEntryWithExactHeadword(d, "apple");
  EXPECT_FALSE(lower.Rep()->IsSameEntry(*apple.Rep()));
  EXPECT_EQ(lower.Headword(), "apple");
}

}  // namespace
}  // namespace ej
