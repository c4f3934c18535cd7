/*
 * Checks the two compiled conjugation tables first as bytes, against images built from the rules,
 * and then as entries, against expected values written out by hand. The Written helpers turn an
 * entry into a short string such as "s+ita" or "+i (1025)", so that expectations and failure
 * messages read alike. The last test ties the tables to the rows the dictionary code keeps and
 * checks a property that recognition and inflection depend on. The tests only read the shared
 * tables, so their order does not matter.
 */
#include "engine/transfer/conjugation/conjugation_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/dictionary/forms/paraphrase_display.h"
#include "engine/transfer/conjugation/conjugation_image.h"
#include "engine/transfer/conjugation/conjugation_rules.h"

namespace ej {
namespace {

using namespace conjugation_layout;

std::uint32_t U32(std::span<const unsigned char> image, std::size_t at) {
  std::uint32_t v;
  // memcpy avoids an unaligned read, as the image is only a byte array. The value comes out in the
  // host's byte order, so its comparison with ClassCode expects a host that stores the low byte
  // first.
  std::memcpy(&v, image.data() + at, 4);
  return v;
}

std::string Written(const ConjugationEntry& e) {
  // An empty slot gives "-", while a filled slot with empty stem change and empty ending gives
  // "+", so the two cannot be confused.
  if (!e.ending) return "-";
  std::string s = std::string(e.stemChange) + "+" + e.ending;
  // Flags 1, the default of ConjugationRule, are left out; any other value is shown in decimal,
  // including 0.
  if (e.flags != 1) s += " (" + std::to_string(e.flags) + ")";
  return s;
}

std::string Written(const ConjugationTable& t, int code, const char* form,
                    ConjugationTable::Block block = ConjugationTable::kMain) {
  // An unknown code gives -1, for which Entry returns an empty slot, so the result is "-" as for a
  // real empty slot. A misspelt form name is reported by its own text instead.
  const int c = t.FindClass(static_cast<std::uint32_t>(code));
  for (int f = 0; f < t.FormCount(); ++f)
    if (std::string(t.FormName(f)) == form) return Written(t.Entry(block, c, f));
  return "no such form";
}

TEST(ConjugationTableTest, CompiledImagesAreTheRulesByteForByte) {
  // Each compiled table is paired with its own rules. Changing the rules or the image alone makes
  // this test fail, so the two have to change together.
  const std::pair<const ConjugationTable*, ConjugationTableRules> tables[] = {
      {&VerbConjugationTable(), VerbTableRules()}, {&AdjectivalConjugationTable(), AdjectivalTableRules()}};
  for (const auto& [table, rules] : tables) {
    const ConjugationImage built = BuildConjugationImage(rules);
    // The size is asserted first because this form of std::equal takes the length from the built
    // image alone and expects the other range to be at least as long.
    ASSERT_EQ(table->Image().size(), kImageSize);
    EXPECT_TRUE(std::equal(built.bytes.begin(), built.bytes.end(), table->Image().begin()));
    // The 280 bytes between the variant block and the class codes stay zero.
    for (std::size_t i = EntryOffset(kVariantBlockOffset, kMaxClasses, 0); i < kClassCodesOffset; ++i)
      EXPECT_EQ(table->Image()[i], 0) << i;
  }
}

TEST(ConjugationTableTest, LayoutCountsNamesAndClassCodes) {
  const ConjugationTable& verbs = VerbConjugationTable();
  const ConjugationTable& adjectival = AdjectivalConjugationTable();
  EXPECT_EQ(verbs.FormCount(), 13);
  EXPECT_EQ(verbs.ClassCount(), 17);
  EXPECT_EQ(adjectival.FormCount(), 42);
  EXPECT_EQ(adjectival.ClassCount(), 67);
  // Only the low byte of each 16-bit count is read, which is enough because 17 and 42 are below
  // 256.
  EXPECT_EQ(verbs.Image()[kClassCountOffset], 17);
  EXPECT_EQ(adjectival.Image()[kFormCountOffset], 42);
  // Codes stand in storage order, which is not numeric; a class's place here is the index that
  // Entry expects.
  const std::vector<std::uint32_t> verbCodes = {42, 43, 44, 45, 46, 47, 34, 33, 32,
                                                38, 39, 36, 31, 35, 37, 40, 41};
  for (int c = 0; c < 17; ++c) {
    EXPECT_EQ(verbs.ClassCode(c), verbCodes[c]);
    // Reading the raw bytes as well as calling ClassCode pins the place of the codes in the image,
    // not just what the accessor returns.
    EXPECT_EQ(U32(verbs.Image(), kClassCodesOffset + 4 * c), verbCodes[c]);
  }
  EXPECT_STREQ(verbs.FormName(0), "Present");
  EXPECT_STREQ(verbs.FormName(12), "Polite");
  EXPECT_STREQ(adjectival.FormName(12), "Gerund-Co");
  EXPECT_STREQ(adjectival.FormName(41), "D-Polite");
  // Column 42 is the first past the 42 adjectival forms; the name is an empty string and not null.
  EXPECT_STREQ(adjectival.FormName(42), "");
  // Index 10 lies inside the count of 67 yet has code 0, so the count includes unused slots. This
  // is the case for which FindClass must refuse code 0.
  EXPECT_EQ(adjectival.ClassCode(10), 0u);
  EXPECT_EQ(adjectival.FindClass(0), -1);
  // The last of the 67 classes must still be found, so the search has to run past the unused
  // slots.
  EXPECT_EQ(adjectival.FindClass(139), 66);
  // Code 101 belongs to the adjectival table, and a code is looked up only in the table it is
  // asked of.
  EXPECT_EQ(verbs.FindClass(101), -1);
  // Class 17 and form 13 are each one past the last valid index, and both must read as empty
  // slots.
  EXPECT_EQ(verbs.Entry(ConjugationTable::kMain, 17, 0).ending, nullptr);
  EXPECT_EQ(verbs.Entry(ConjugationTable::kMain, 0, 13).ending, nullptr);
  EXPECT_EQ(WordTableRow(0), &verbs);
  EXPECT_EQ(WordTableRow(1), &adjectival);
  EXPECT_EQ(WordTableRow(0x7000001), &adjectival);  // the number's low 24 bits
  EXPECT_EQ(WordTableRow(2), nullptr);
}

TEST(ConjugationTableTest, VerbTableInFull) {
  // Each row starts with the class code, followed by the 13 main-block entries in form order, so
  // form f stands in cell f + 1.
  const char* rows[17][14] = {
      {"42", "+ru", "+ta", "+te", "+", "+rare", "+sase", "+na", "+you", "+nasa", "+ro", "+runa", "+masyou",
       "+ma"},
      {"43", "u+ru", "i+ta", "i+te", "i+", "o+rare", "o+sase", "o+na", "o+you", "i+nasa", "o+i", "u+runa",
       "i+masyou", "i+ma"},
      {"44", "su+ru", "si+ta", "si+te", "si+", "sa+re", "sa+se", "si+na", "si+you", "si+nasa", "si+ro",
       "su+runa", "si+masyou", "si+ma"},
      {"45", "s+uru", "s+ita", "s+ite", "s+i", "s+are", "s+ase", "s+ana", "s+iyou", "s+inasa", "s+iro",
       "s+uruna", "s+imasyou", "s+ima"},
      {"46", "su+ru", "si+ta", "si+te", "si+", "se+rare", "si+sase", "si+na", "si+you", "si+nasa", "si+ro",
       "su+runa", "si+masyou", "si+ma"},
      {"47", "zu+ru", "zi+ta", "zi+te", "zi+", "zi+rare", "zi+sase", "zi+na", "zi+you", "zi+nasa", "zi+ro",
       "zu+runa", "zi+masyou", "zi+ma"},
      {"34", "k+u", "i+ta", "i+te", "k+i", "k+are", "k+ase", "k+ana", "k+ou", "k+inasa", "k+e", "k+una",
       "k+imasyou", "k+ima"},
      {"33", "k+u", "Q+ta", "Q+te", "k+i", "k+are", "k+ase", "k+ana", "k+ou", "k+inasa", "k+e", "k+una",
       "k+imasyou", "k+ima"},
      {"32", "g+u", "i+da", "i+de", "g+i", "g+are", "g+ase", "g+ana", "g+ou", "g+inasa", "g+e", "g+una",
       "g+imasyou", "g+ima"},
      {"38", "s+u", "s+ita", "s+ite", "s+i", "s+are", "s+ase", "s+ana", "s+ou", "s+inasa", "s+e", "s+una",
       "s+imasyou", "s+ima"},
      {"39", "t+u", "Q+ta", "Q+te", "t+i", "t+are", "t+ase", "t+ana", "t+ou", "t+inasa", "t+e", "t+una",
       "t+imasyou", "t+ima"},
      {"36", "n+u", "N+da", "N+de", "n+i", "n+are", "n+ase", "n+ana", "n+ou", "n+inasa", "n+e", "n+una",
       "n+imasyou", "n+ima"},
      {"31", "b+u", "N+da", "N+de", "b+i", "b+are", "b+ase", "b+ana", "b+ou", "b+inasa", "b+e", "b+una",
       "b+imasyou", "b+ima"},
      {"35", "m+u", "N+da", "N+de", "m+i", "m+are", "m+ase", "m+ana", "m+ou", "m+inasa", "m+e", "m+una",
       "m+imasyou", "m+ima"},
      {"37", "r+u", "Q+ta", "Q+te", "r+i", "r+are", "r+ase", "r+ana", "r+ou", "r+inasa", "r+e", "r+una",
       "r+imasyou", "r+ima"},
      {"40", "w+u", "Q+ta", "Q+te", "w+i", "w+are", "w+ase", "w+ana", "w+ou", "w+inasa", "w+e", "w+una",
       "w+imasyou", "w+ima"},
      {"41", "w+u", "w+uta", "w+ute", "w+i", "w+are", "w+ase", "w+ana", "w+ou", "w+inasa", "w+e", "w+una",
       "w+imasyou", "w+ima"},
  };
  const ConjugationTable& t = VerbConjugationTable();
  for (int c = 0; c < 17; ++c) {
    // A class out of place stops the test here, since the cells that follow would be compared with
    // the wrong row.
    ASSERT_EQ(t.ClassCode(c), static_cast<std::uint32_t>(std::stoi(rows[c][0])));
    for (int f = 0; f < 13; ++f) {
      // Every entry has flags 1 except Gerund, which has flags 0.
      const std::string expected = std::string(rows[c][f + 1]) + (f == 3 ? " (0)" : "");
      EXPECT_EQ(Written(t.Entry(ConjugationTable::kMain, c, f)), expected)
          << rows[c][0] << " " << t.FormName(f);
      // The variant block holds only Cohort-P with "masiou", and class 37's irregular Neg.
      std::string variant = "-";
      if (f == 11) {
        // Cell 12 is form 11 after the code cell. For class 34 the main entry "k+imasyou" thus
        // gives the expected variant "k+imasiou".
        variant = std::string(rows[c][12]);
        variant.replace(variant.find("masyou"), 6, "masiou");
      }
      // Flags 3 join kPrefix and kIrregular: the ending is empty, more text may follow, and the
      // entry is preferred when the stem ends in "a".
      if (f == 6 && t.ClassCode(c) == 37) variant = "a+ (3)";
      EXPECT_EQ(Written(t.Entry(ConjugationTable::kVariant, c, f)), variant)
          << rows[c][0] << " " << t.FormName(f);
    }
  }
}

TEST(ConjugationTableTest, AdjectivalFamiliesTypesAndOverrides) {
  const ConjugationTable& t = AdjectivalConjugationTable();
  // The block comes last and defaults to the main one, so only variant cases have to name it.
  struct Case {
    int code;
    const char* form;
    const char* written;
    ConjugationTable::Block block = ConjugationTable::kMain;
  };
  // Flags are sums of bits: 16384 is a feature bit without kPrefix, so the ending must equal the
  // whole tail; 32769 is 32768 + 1, a feature bit with kPrefix; 4099 is 4096 + 3, a feature bit
  // with kPrefix and kIrregular. A case written "-" asserts that the slot is empty.
  const Case cases[] = {
      {103, "Attributive", "i+da (16384)"},
      {103, "Present", "i+deiru"},
      {102, "Attributive", "N+da (16384)"},
      {102, "Present", "N+deiru"},
      {153, "Past", "s+ita"},
      {153, "Cont", "s+ite"},
      {153, "Imper-P", "s+itekudasai"},
      {153, "Gerund", "s+i"},
      {153, "Negha", "s+ihasina"},
      {150, "Attributive", "k+u (16384)"},
      {150, "Past", "i+ta"},
      {149, "Past-IP", "Q+ta (32769)"},
      {159, "Imper-IP", "+ro"},
      {156, "Cause", "o+sase"},
      {157, "Cause", "a+se"},
      {158, "Past", "+ita"},
      {158, "Gerund-Co", "+i (1025)"},
      // Family 5's Attributive asks for no feature and matches only an equal tail.
      {118, "Attributive", "i+ta (0)"},
      {125, "Attributive", "+ita (0)"},
      {118, "Present", "i+teiru"},
      // Family 6 keeps family 1's Past and Cont; its Perfect is P+Teit with flags 1.
      {135, "Past", "i+ta"},
      {135, "Past-IP", "i+ta (32769)"},
      {135, "Cont", "i+te"},
      {135, "Perfect", "i+teit"},
      {135, "Perfect-P", "i+teimasita"},
      {135, "Neg", "i+teina"},
      {135, "Neg", "k+ana", ConjugationTable::kVariant},
      {142, "Neg-P", "+imaseN", ConjugationTable::kVariant},
      {116, "Negha", "i+tehaina"},
      {116, "Present", "u+ru"},
      {133, "Attributive", "+iteiru (16384)"},
      {107, "LookGerund", "i+deiruyouni"},
      // The r classes of families 1, 2 and 5 read a stem in "a" as irregular; 119 not for Neg.
      {152, "Neg", "a+ (3)", ConjugationTable::kVariant},
      {114, "Neg-IP", "a+ (32771)", ConjugationTable::kVariant},
      {119, "Neg", "-", ConjugationTable::kVariant},
      {119, "Cohort-Neg-IP", "a+iyouni (32771)", ConjugationTable::kVariant},
      {119, "D-Neg", "a+ (4099)", ConjugationTable::kVariant},
      {127, "Neg", "-", ConjugationTable::kVariant},
      {136, "Cohort-Neg", "-", ConjugationTable::kVariant},
      {152, "Cohort-P", "r+imasiou", ConjugationTable::kVariant},
      {152, "Imper-Neg-P", "a+idekudasai (3)", ConjugationTable::kVariant},
      // The explicitly listed classes.
      {101, "Past", "+kaQta"},
      {101, "LookGerund", "+ku (8193)"},
      {101, "Cohort-P", "+kusimasiou", ConjugationTable::kVariant},
      {146, "Attributive", "+na (0)"},
      {146, "Imper", "+nisinasai", ConjugationTable::kVariant},
      {147, "Attributive", "+na (0)"},
      {148, "Attributive", "+no (0)"},
      {174, "Attributive", "+ (0)"},
      {145, "Attributive", "+ (0)"},
      {145, "Gerund", "+dearuyouni"},
      {145, "Present", "+dearu"},
      {145, "Cohort-P", "+dearimasyou"},
      {145, "Cohort", "-", ConjugationTable::kVariant},
      {145, "Cohortto", "-", ConjugationTable::kVariant},
      {145, "Imper-IP", "-", ConjugationTable::kVariant},
      {145, "Neg-P", "+dehaarimaseN", ConjugationTable::kVariant},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written(t, c.code, c.form, c.block), c.written) << c.code << " " << c.form;
}

// Recognition cuts every form of a word at one fixed dictionary length, so a class's stem changes
// must be equally long: "kak-u" and "kai-ta" both split after 3 letters. InflectToForm relies on
// it too, as it replaces nothing when the wanted stem change is empty.
TEST(ConjugationTableTest, StemChangesOfAClassHaveOneLengthAndBaseFormsMatchTheDictionaryRowKeys) {
  for (int table : {kVerbConjugationTable, kAdjectivalConjugationTable}) {
    const ConjugationTable& t = *WordTableRow(static_cast<std::uint32_t>(table));
    // WordTableRow returns null for numbers other than 0 and 1, so both constants must be one of
    // these before the result is dereferenced.
    const auto rows = ConjugationTableRows(table);
    // The loop indexes rows by class, so unequal sizes must end the test before it starts.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(t.ClassCount()));
    for (int c = 0; c < t.ClassCount(); ++c) {
      EXPECT_EQ(rows[c].categoryCode, t.ClassCode(c));
      const ConjugationEntry base = t.Entry(ConjugationTable::kMain, c, 0);
      // This comes before the skip of code 0, so even unused class slots need a filled form 0
      // whose ending agrees with the dictionary row.
      ASSERT_NE(base.ending, nullptr) << c;
      EXPECT_STREQ(base.ending, rows[c].dictionaryFormEnding) << "class " << t.ClassCode(c);
      // Slots without a code cannot be reached through FindClass, and their stem changes are left
      // out of the length check.
      if (t.ClassCode(c) == 0) continue;
      int length = -1;
      for (int f = 0; f < t.FormCount(); ++f) {
        for (auto block : {ConjugationTable::kMain, ConjugationTable::kVariant}) {
          const ConjugationEntry e = t.Entry(block, c, f);
          // An empty slot has a null stem change, which strlen must not be given.
          if (!e.ending) continue;
          const int l = static_cast<int>(std::strlen(e.stemChange));
          // The first filled slot sets the length for the rest; it is the main entry of form 0,
          // already asserted to be present.
          if (length < 0) length = l;
          EXPECT_EQ(l, length) << "class " << t.ClassCode(c) << " form " << t.FormName(f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ej
