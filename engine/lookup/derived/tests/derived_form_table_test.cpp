/*
 * Checks the table as data and the search by name as behaviour. The first test guards limits that
 * hold for every row, the second compares chosen rows with literal values, and the last two cover
 * which outputs FindDerivedForm writes on success and on failure.
 */
#include "engine/lookup/derived/derived_form_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ej {
namespace {

TEST(DerivedFormTable, HoldsEightyTwoDistinctNamesThatAllFitTheirFields) {
  std::set<std::string> names;
  for (const DerivedFormRow& row : DerivedFormTable()) {
    // Under 32 means at most 31 bytes, the limit stated for a reading name.
    EXPECT_LT(std::string(row.name).size(), 32u) << row.name;
    for (const char* form : row.formStrings) {
      EXPECT_LE(std::string(form).size(), 24u) << row.name;
    }
    names.insert(row.name);
  }
  EXPECT_EQ(DerivedFormTable().size(), 82u);
  // The set drops repeated names, so a duplicate would make it smaller than the table. Such a row
  // could never be reached by FindDerivedFormRow, which stops at the first match.
  EXPECT_EQ(names.size(), 82u);
  EXPECT_STREQ(DerivedFormTable().front().name, "sb.");
  EXPECT_STREQ(DerivedFormTable().back().name, "N_CAPSEQ");
}

// Expected values of one row; the second form string is not part of the comparison.
struct RowCase {
  const char* name;
  std::uint32_t posCode;
  const char* form1;
  const char* form3;
  std::uint32_t inflection;
  const char* suffix;
  std::int16_t pValue;
};

// The readings the user dictionary and the pseudo-readings rely on most.
TEST(DerivedFormTable, RowsCarryTheirFamilyValues) {
  const RowCase cases[] = {
      {"sb.", 22, "SSSC1101110M0__", "________________________", 134, "", -1071},
      {"N_HYPHEN", 22, "SSSC1101110M0__", "________________2_______", 134, "", -4096},
      {"PN_SING", 22, "SSSC1112110U00_", "_____________0__1_______", 134, "", -815},
      {"intr.", 51, "P1I0__0000______________", "", 194, "su- ", -1071},
      {"TRANS_PAST", 54, "C2____0000______________", "", 194, "su- ", -1071},
      {"INTR_PPL", 51, "C2_D__0000______________", "", 194, "su- ", -1071},
      {"TRANS_PPL_ONLY", 54, "0__D110000______________", "", 194, "su- ", -1071},
      {"VT01_ING_2", 54, "0_G__10000______________", "", 194, "su- ", -815},
      {"ADJ_GENERIC", 3, "00000001__0_____________", "", 138, "", -16385},
      {"ADVP_SETPOS", 7, "111100100000____________", "", 49, "ni ", -12288},
      {"PREPADV", 31, "#", "", 151, "", -1071},
      {"QMV_S", 42, "", "", 229, "", -94},
      {"N_S", 22, "CCCC1101110M01_", "________________________", 134, "", 616},
      {"VI01_HYPHEN", 51, "P1I0__0000______________", "", 194, "su- ", -8809},
      {"ADV_HYPHEN", 5, "111100100000____________", "", 49, "ni ", -10857},
      {"N_ORDNUM", 70, "", "", 134, "", -1071},
  };
  // The expected texts are written out instead of taken from the table's constants, so a changed
  // shared constant fails here. The fatal null check prevents the later lines from reading through
  // a missing row.
  for (const RowCase& c : cases) {
    const DerivedFormRow* row = FindDerivedFormRow(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->posCode, c.posCode) << c.name;
    EXPECT_STREQ(row->formStrings[0], c.form1) << c.name;
    EXPECT_STREQ(row->formStrings[2], c.form3) << c.name;
    EXPECT_EQ(row->inflectionCode, c.inflection) << c.name;
    EXPECT_STREQ(row->suffix, c.suffix) << c.name;
    EXPECT_EQ(row->pValue, c.pValue) << c.name;
    EXPECT_EQ(row->primed, 0) << c.name;
  }
}

TEST(FindDerivedForm, FillsOnlyTheOutputsAskedForAndPadsTheFields) {
  FormStringSet forms;
  // Filled with 'x' beforehand so that the loop below proves the padding was written and was not
  // there already. It starts at 15, the length of the expected text.
  forms.field[1].fill('x');
  std::uint32_t code = 0;
  std::int16_t p = 0;
  ASSERT_TRUE(FindDerivedForm("PP", &code, &forms, nullptr, &p));
  EXPECT_EQ(code, 30u);
  EXPECT_EQ(p, -1071);
  EXPECT_STREQ(forms.field[0].data(), "#");
  EXPECT_STREQ(forms.field[1].data(), "00010__________");
  for (std::size_t i = 15; i < kFormStringFieldSize; ++i) {
    EXPECT_EQ(forms.field[1][i], '\0');
  }
  EXPECT_STREQ(forms.field[2].data(), "");
  // With all outputs omitted the call is a plain test for the name.
  EXPECT_TRUE(FindDerivedForm("CONJ"));
}

TEST(FindDerivedForm, UnknownOrCaseChangedNamesAreNotFoundAndLeaveOutputs) {
  // 77 is a marker: it must survive each failed search. The names cover an absent row, a change of
  // case, an empty name and "trans" without its full stop.
  std::uint32_t code = 77;
  for (const char* name : {"INITIALSEQUENCE", "SB.", "", "trans"}) {
    EXPECT_FALSE(FindDerivedForm(name, &code)) << name;
    EXPECT_EQ(code, 77u);
  }
}

}  // namespace
}  // namespace ej
