/*
 * Keeps the constant rows that describe derived readings and finds them by reading name. Small
 * constexpr builders give the rows of one word class their common texts and codes, and the
 * remaining rows are spelled out in full. A search walks the array from the front; FindDerivedForm
 * uses that same search and then copies parts of the row into the caller's outputs, while
 * DerivedFormTable hands out the rows themselves. The data has static lifetime and never changes,
 * so row pointers stay valid and the calls need no order.
 */
#include "engine/lookup/derived/derived_form_table.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ej {
namespace {

// Family values shared by several rows.
constexpr const char* kNounForm1 = "SSSC1101110M0__";
constexpr const char* kNounForm2 = "000000000000000";
// Default third text of Noun(). The rows "sb." and N_HYPHEN pass their own third text instead.
constexpr const char* kNounForm3 = "________________1_______";
constexpr const char* kAdjForm = "00000001__0_____________";
constexpr const char* kAdvForm = "111100100000____________";
// The verb texts are 24 bytes long, which fills a form field to its limit, so CopyFormField would
// cut anything longer.
constexpr const char* kVerbPlain = "P1I0__0000______________";
constexpr const char* kVerbGerund = "0_G__10000______________";
constexpr const char* kVerbTransPpl = "C2_D110000______________";
// Participles are the only verb forms with separate texts for the two verb classes: bytes five and
// six are "11" in the transitive text and "__" in the intransitive one. The plain, gerund,
// third-person and past texts serve both Trans() and Intr().
constexpr const char* kVerbIntrPpl = "C2_D__0000______________";
constexpr const char* kVerbThird = "S1____0000______________";
constexpr const char* kVerbPast = "C2____0000______________";
// Equal to kVerbTransPpl except in the first two bytes, "0_" instead of "C2". The intransitive
// pair differs in the same way.
constexpr const char* kVerbTransPplOnly = "0__D110000______________";
constexpr const char* kVerbIntrPplOnly = "0__D__0000______________";
constexpr const char* kProperForm2 = "014000000000000";
constexpr const char* kProperForm3 = "_____________0__1_______";

// derived_word.cpp and pseudo_entries.cpp compare readings with their own kNounCode of 22 when
// they choose semantic slots, so the three values must change together.
constexpr std::uint32_t kNounCode = 22;
constexpr std::uint32_t kIntransitiveCode = 51;
constexpr std::uint32_t kTransitiveCode = 54;
constexpr std::uint32_t kAdjectiveCode = 3;
constexpr std::uint32_t kAdverbCode = 5;
constexpr std::uint32_t kNounInflection = 134;
constexpr std::uint32_t kVerbInflection = 194;
constexpr std::uint32_t kAdjectiveInflection = 136;
constexpr std::uint32_t kAdverbInflection = 49;
// The space at the end does not reach the finished paraphrase: FillReadingFromRow trims the joined
// text, so "T" becomes "T su-".
constexpr const char* kVerbSuffix = "su- ";
constexpr const char* kAdverbSuffix = "ni ";
constexpr std::int16_t kCommonPValue = -1071;

// A caller passes a third text only where it differs from the default. The first two texts, the
// code and the inflection are fixed, so a noun row that needs another first text, such as N_S, is
// written out in full.
constexpr DerivedFormRow Noun(const char* name, std::int16_t p, const char* third = kNounForm3) {
  return {name, kNounCode, 0, {kNounForm1, kNounForm2, third}, kNounInflection, "", p};
}
// The verb text goes into the first form string and the other two stay empty, which CopyFormField
// turns into fields of NUL bytes.
constexpr DerivedFormRow Intr(const char* name, const char* form, std::int16_t p) {
  return {name, kIntransitiveCode, 0, {form, "", ""}, kVerbInflection, kVerbSuffix, p};
}
constexpr DerivedFormRow Trans(const char* name, const char* form, std::int16_t p) {
  return {name, kTransitiveCode, 0, {form, "", ""}, kVerbInflection, kVerbSuffix, p};
}
// The code comes before the inflection, so a row that changes only the inflection must repeat the
// code: ADJ_GENERIC passes kAdjectiveCode to reach 138, while ADJP_SETPOS passes just the code 4
// and keeps 136.
constexpr DerivedFormRow Adj(const char* name, std::int16_t p, std::uint32_t code = kAdjectiveCode,
                             std::uint32_t inflection = kAdjectiveInflection) {
  return {name, code, 0, {kAdjForm, "", ""}, inflection, "", p};
}
constexpr DerivedFormRow Adv(const char* name, std::int16_t p, std::uint32_t code = kAdverbCode) {
  return {name, code, 0, {kAdvForm, "", ""}, kAdverbInflection, kAdverbSuffix, p};
}
// For rows without form strings or suffix. The texts are empty strings and not null, because the
// copying and comparing code reads them without a null check.
constexpr DerivedFormRow Plain(const char* name, std::uint32_t code, std::uint32_t inflection,
                               std::int16_t p = kCommonPValue) {
  return {name, code, 0, {"", "", ""}, inflection, "", p};
}

// The size is part of the type: one row too many does not compile, but one too few would leave a
// zeroed last row whose null name breaks the search. When adding a row, raise the size here and
// kRowCount in derived_word.cpp as well.
constexpr std::array<DerivedFormRow, 82> kRows = {{
    Noun("sb.", kCommonPValue, "________________________"),
    Intr("intr.", kVerbPlain, kCommonPValue),
    Trans("trans.", kVerbPlain, kCommonPValue),
    Adj("adj.", kCommonPValue),
    Adv("adv.", kCommonPValue),
    Trans("TRANS_GERUND", kVerbGerund, kCommonPValue),
    Intr("INTR_GERUND", kVerbGerund, kCommonPValue),
    Trans("TRANS_PPL", kVerbTransPpl, kCommonPValue),
    Intr("INTR_PPL", kVerbIntrPpl, kCommonPValue),
    Trans("TRANS_3RD", kVerbThird, kCommonPValue),
    Intr("INTR_3RD", kVerbThird, kCommonPValue),
    Trans("TRANS_PAST", kVerbPast, kCommonPValue),
    Intr("INTR_PAST", kVerbPast, kCommonPValue),
    Trans("TRANS_PPL_ONLY", kVerbTransPplOnly, kCommonPValue),
    Intr("INTR_PPL_ONLY", kVerbIntrPplOnly, kCommonPValue),
    {"PL_N", kNounCode, 0, {"PPPC1100120M0__", kNounForm2, kNounForm3}, kNounInflection, "", kCommonPValue},
    {"SSSN", kNounCode, 0, {kNounForm1, kNounForm2, kNounForm3}, kNounInflection, "", kCommonPValue},
    {"PN_SING", kNounCode, 0, {"SSSC1112110U00_", kProperForm2, kProperForm3}, kNounInflection, "", -815},
    {"PN_PL", kNounCode, 0, {"CCCC1110120U001", kProperForm2, kProperForm3}, kNounInflection, "", -815},
    {"UD_PN_PL", kNounCode, 0, {"PPPC1100120U001", kProperForm2, kProperForm3}, kNounInflection, "", -815},
    Plain("QMV_S", 42, 229, -94),
    Plain("CONJ", 383, 73),
    {"PP", 30, 0, {"#", "00010__________", ""}, 138, "", kCommonPValue},
    {"PREPADJ", 31, 0, {"#", "01110__________", ""}, 138, "", -1432},
    {"PREPADV", 31, 0, {"#", "01101__________", ""}, 151, "", kCommonPValue},
    {"N_S",
     kNounCode,
     0,
     {"CCCC1101110M01_", kNounForm2, "________________________"},
     kNounInflection,
     "",
     616},
    Intr("VI01_S", kVerbThird, -10241),
    Trans("VT01_S", kVerbThird, -10241),
    Adj("ADJ_S", -12288),
    Adv("ADV_S", -16385),
    Noun("N_ED", -3119),
    Intr("VI01_ED_1", kVerbPlain, -2048),
    Trans("VT01_ED_1", kVerbPlain, -2048),
    Intr("VI01_ED_2", kVerbIntrPpl, -815),
    Trans("VT01_ED_2", kVerbTransPpl, -815),
    Adj("ADJ_ED", -2665),
    Adv("ADV_ED", -12288),
    Noun("N_ING", kCommonPValue),
    Intr("VI01_ING_1", kVerbPlain, -2048),
    Trans("VT01_ING_1", kVerbPlain, -2048),
    Intr("VI01_ING_2", kVerbGerund, -815),
    Trans("VT01_ING_2", kVerbGerund, -815),
    Adj("ADJ_ING", -2665),
    Adv("ADV_ING", -12288),
    Noun("N_LY", kCommonPValue),
    Intr("VI01_LY", kVerbPlain, kCommonPValue),
    Trans("VT01_LY", kVerbPlain, kCommonPValue),
    Adj("ADJ_LY", kCommonPValue),
    Adv("ADV_LY", -455),
    Noun("N_GENERIC", -94),
    Intr("VI01_GENERIC", kVerbPlain, -10241),
    Trans("VT01_GENERIC", kVerbPlain, -10241),
    Adj("ADJ_GENERIC", -16385, kAdjectiveCode, 138),
    Adv("ADV_GENERIC", -16385),
    {"N_SETPOS",
     kNounCode,
     0,
     {"CCCC110111000__", kNounForm2, "_________________1______"},
     kNounInflection,
     "",
     -1432},
    Intr("VI01_SETPOS", kVerbPlain, -4096),
    Trans("VT01_SETPOS", kVerbPlain, -4096),
    Adj("ADJ_SETPOS", -4096),
    Adv("ADV_SETPOS", -12288),
    {"NP_SETPOS",
     26,
     0,
     {"CCCC1120100010_", "000000010000000", "_________________1______"},
     kNounInflection,
     "",
     -1432},
    Adj("ADJP_SETPOS", -3480, 4),
    Adv("ADVP_SETPOS", -12288, 7),
    {"VP_SETPOS", 52, 0, {kVerbPlain, "", ""}, kVerbInflection, kVerbSuffix, -2665},
    {"PP_SETPOS", 30, 0, {"xyzzy", "01101___", ""}, kAdverbInflection, kAdverbSuffix, -3480},
    {"AUX_SETPOS", 9, 0, {"C11100______", "", ""}, 2, "", -4096},
    Plain("CONJ_SETPOS", 383, 73, -4096),
    Noun("N_HYPHEN", -4096, "________________2_______"),
    Intr("VI01_HYPHEN", kVerbPlain, -8809),
    Trans("VT01_HYPHEN", kVerbPlain, -8809),
    Adj("ADJ_HYPHEN", -9624),
    Adv("ADV_HYPHEN", -10857),
    Plain("N_MINNUM", 873, kNounInflection),
    Plain("N_HOURNUM", 425, kNounInflection),
    Plain("N_ORDNUM", 70, kNounInflection),
    Plain("N_YEAR", 576, kNounInflection),
    Plain("N_NUMBER", 130, kNounInflection),
    Plain("N_DECINUM", 15, kNounInflection),
    {"N_IDENTIFIER",
     kNounCode,
     0,
     {"SSSC1101110F0__", kNounForm2, kNounForm3},
     kNounInflection,
     "",
     kCommonPValue},
    Plain("N_PHONENUM", 130, kNounInflection),
    {"N_INTERNET_ADDRESS",
     kNounCode,
     0,
     {"CCCC1110100G401", kProperForm2, kProperForm3},
     kNounInflection,
     "",
     -815},
    Plain("N_ALLCAPWORD", 555, kNounInflection, -3119),
    {"N_CAPSEQ",
     kNounCode,
     0,
     {"CCCC1100110U20_", "020000000000000", kNounForm3},
     kNounInflection,
     "",
     -12288},
}};

// Clears the whole field before copying, so no bytes of an earlier, longer text remain behind the
// new one. A 15-byte text such as "00010__________" is followed by NUL bytes only, and a text over
// kFormStringMaxLength loses its end.
void CopyFormField(FormStringField& field, const char* text) {
  field.fill('\0');
  const std::size_t length = std::min(std::strlen(text), kFormStringMaxLength);
  std::memcpy(field.data(), text, length);
}

}  // namespace

// The position of a row in this span is also the bit by which UsedRows marks it, so both rely on
// the order staying fixed during a run.
std::span<const DerivedFormRow> DerivedFormTable() { return kRows; }

const DerivedFormRow* FindDerivedFormRow(std::string_view name) {
  for (const DerivedFormRow& row : kRows) {
    // Compares the full length and the case: "trans" does not find "trans.", and "SB." does not
    // find "sb.".
    if (name == row.name) {
      return &row;
    }
  }
  return nullptr;
}

bool FindDerivedForm(std::string_view name, std::uint32_t* posCode, FormStringSet* formStrings,
                     std::uint32_t* inflectionCode, std::int16_t* pValue) {
  // The search comes before any write, which is how a failed call leaves every output as it was.
  const DerivedFormRow* row = FindDerivedFormRow(name);
  if (row == nullptr) {
    return false;
  }
  if (posCode != nullptr) {
    *posCode = row->posCode;
  }
  if (formStrings != nullptr) {
    // All three fields are rewritten even when a text is empty. A "#" is copied as it stands;
    // putting the word in its place is left to FillReadingFromRow.
    for (std::size_t i = 0; i < 3; ++i) {
      CopyFormField(formStrings->field[i], row->formStrings[i]);
    }
  }
  if (inflectionCode != nullptr) {
    *inflectionCode = row->inflectionCode;
  }
  if (pValue != nullptr) {
    *pValue = row->pValue;
  }
  return true;
}

}  // namespace ej
