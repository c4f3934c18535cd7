/*
 * Holds the conjugation rules of two tables, one for verbs and one for adjectival forms, and
 * expands them into grids indexed by class and form. Most rules are written as compact
 * "stem+ending" patterns, which one helper splits and fills with the parameters of a class. Each
 * grid has a main block and a variant block, the latter filled just where a form has a second
 * shape. Later steps overwrite or derive from earlier ones, so the order in which a table is
 * filled matters. A missing "+" or an unknown form name or class code throws std::logic_error
 * instead of leaving a gap.
 */
#include "engine/transfer/conjugation/conjugation_rules.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace ej {

namespace {

using Slot = std::optional<ConjugationRule>;

// "stem+ending" into an entry; in the adjectival rules the capitals C and P in the stem and a
// leading T in the ending stand for the class's parameters.
ConjugationRule Expand(std::string_view pattern, std::uint16_t flags, std::string_view c = {},
                       std::string_view p = {}, std::string_view t = {}) {
  // The split is at the first "+", and either side may be empty: "+ru" has no stem change, "i+"
  // has no ending, and "+" has neither. A pattern must not be null, since a string_view cannot be
  // made from a null pointer.
  const std::size_t plus = pattern.find('+');
  if (plus == std::string_view::npos) throw std::logic_error("conjugation pattern without \"+\"");
  std::string stem(pattern.substr(0, plus));
  std::string ending(pattern.substr(plus + 1));
  // The whole stem has to equal "C" or "P" to be replaced, so literal stems such as "su" or "s"
  // pass through unchanged.
  if (stem == "C") stem = c;
  if (stem == "P") stem = p;
  // Just the leading T is swapped and the rest is kept. With p = "N" and t = "d", "P+Teiru"
  // becomes stem "N" and ending "deiru"; with p = "s" and t = "it", "P+Ta" becomes "s" and "ita".
  if (!ending.empty() && ending[0] == 'T') ending = std::string(t) + ending.substr(1);
  return {stem, ending, flags};
}

// Makes a table whose grids have one row per class code and one column per form, with every slot
// empty. The sizes are read from the table's own vectors because the parameters have already been
// moved from.
ConjugationTableRules EmptyTable(std::vector<std::string> forms, std::vector<std::uint32_t> codes) {
  ConjugationTableRules t;
  t.forms = std::move(forms);
  t.classCodes = std::move(codes);
  t.main.assign(t.classCodes.size(), std::vector<Slot>(t.forms.size()));
  // The copy has to be taken while main is still empty; after that the two blocks are filled
  // independently.
  t.variant = t.main;
  return t;
}

// The Cohort-P variant: "masiou" where the main entry has "masyou".
ConjugationRule CohortPVariant(ConjugationRule rule) {
  // The rule is a copy, so the main entry stays as it is, and stem and flags carry over. For
  // "imasyou" the match is at 1 and the result is "imasiou".
  const std::size_t at = rule.ending.find("masyou");
  if (at == std::string::npos) throw std::logic_error("Cohort-P without masyou");
  rule.ending.replace(at, 6, "masiou");
  return rule;
}

// ---- Verb table ----

const std::vector<std::string> kVerbForms = {"Present",      "Past",     "Cont",   "Gerund", "Passive",
                                             "Cause",        "Neg",      "Cohort", "Imper",  "Imper-IP",
                                             "Imper-Neg-IP", "Cohort-P", "Polite"};
// These three constants are column positions in kVerbForms and have to move with it if a form is
// inserted or reordered.
constexpr int kVerbGerund = 3;
constexpr int kVerbNeg = 6;
constexpr int kVerbCohortP = 11;

struct VerbRow {
  std::uint32_t code;
  // One pattern per form, in the order of kVerbForms. Leaving one out would still compile, but the
  // last pointers would be null, which Expand cannot take.
  std::array<const char*, 13> entries;
};

// The row order sets the class index, from 0 for code 42 to 5 for code 47. Codes 44 and 45 spell
// many of the same texts but divide them differently: "su+ru" against "s+uru". Code 45 keeps the
// stem change at "s" throughout and puts the vowel in the ending.
const VerbRow kVerbRows[] = {
    {42,
     {"+ru", "+ta", "+te", "+", "+rare", "+sase", "+na", "+you", "+nasa", "+ro", "+runa", "+masyou", "+ma"}},
    {43,
     {"u+ru", "i+ta", "i+te", "i+", "o+rare", "o+sase", "o+na", "o+you", "i+nasa", "o+i", "u+runa",
      "i+masyou", "i+ma"}},
    {44,
     {"su+ru", "si+ta", "si+te", "si+", "sa+re", "sa+se", "si+na", "si+you", "si+nasa", "si+ro", "su+runa",
      "si+masyou", "si+ma"}},
    {45,
     {"s+uru", "s+ita", "s+ite", "s+i", "s+are", "s+ase", "s+ana", "s+iyou", "s+inasa", "s+iro", "s+uruna",
      "s+imasyou", "s+ima"}},
    {46,
     {"su+ru", "si+ta", "si+te", "si+", "se+rare", "si+sase", "si+na", "si+you", "si+nasa", "si+ro",
      "su+runa", "si+masyou", "si+ma"}},
    {47,
     {"zu+ru", "zi+ta", "zi+te", "zi+", "zi+rare", "zi+sase", "zi+na", "zi+you", "zi+nasa", "zi+ro",
      "zu+runa", "zi+masyou", "zi+ma"}},
};

// Consonant classes: code, consonant, and the Past and Cont entries.
struct ConsonantVerb {
  std::uint32_t code;
  // Replaces the C of the shared patterns in VerbTableRules. Past and cont are written out in full
  // because they differ within one consonant: codes 34 and 33 both have "k", yet give "i+ta" and
  // "Q+ta".
  const char* consonant;
  const char* past;
  const char* cont;
};
// These classes follow the rows of kVerbRows, so code 34 gets index 6 and code 41 gets index 16.
const ConsonantVerb kConsonantVerbs[] = {
    {34, "k", "i+ta", "i+te"},   {33, "k", "Q+ta", "Q+te"},   {32, "g", "i+da", "i+de"},
    {38, "s", "s+ita", "s+ite"}, {39, "t", "Q+ta", "Q+te"},   {36, "n", "N+da", "N+de"},
    {31, "b", "N+da", "N+de"},   {35, "m", "N+da", "N+de"},   {37, "r", "Q+ta", "Q+te"},
    {40, "w", "Q+ta", "Q+te"},   {41, "w", "w+uta", "w+ute"},
};
constexpr std::uint32_t kVerbClassWithIrregularNeg = 37;

// ---- Adjectival table ----

const std::vector<std::string> kAdjectivalForms = {
    "Attributive", "Present",    "Present-IP",   "Present-P",   "Past",          "Past-IP",      "Past-P",
    "Perfect",     "Perfect-P",  "Cont",         "Gerund",      "LookGerund",    "Gerund-Co",    "Cause",
    "LetCauseoi",  "LetCauseok", "Neg",          "Negha",       "Negha-P",       "Neg-IP",       "Neg-P",
    "Cohort",      "Cohortto",   "Cohort-P",     "Cohort-Neg",  "Cohort-Neg-IP", "Imper",        "Imper-IP",
    "Imper-P",     "Imper-Neg",  "Imper-Neg-IP", "Imper-Neg-P", "D-Present",     "D-Past",       "D-Cont",
    "D-Gerund",    "D-Neg",      "D-Cohort",     "D-Imper",     "D-Imper-IP",    "D-Imp-Neg-IP", "D-Polite"};

// The position of a code is its class index in both blocks, so reordering the list moves the rows.
// A code of 0 marks a reserved index; there are four, at 10, 11, 15 and 16. Each nonzero code has
// to be unique, because the lookup stops at the first match and a second row would stay empty.
const std::vector<std::uint32_t> kAdjectivalCodes = {
    101, 146, 147, 148, 174, 145, 159, 156, 157, 158, 0,   0,   150, 149, 151, 0,   0,
    152, 153, 154, 155, 117, 116, 114, 115, 103, 102, 104, 105, 107, 106, 108, 109, 144,
    123, 124, 125, 171, 118, 119, 120, 121, 122, 134, 131, 132, 133, 172, 126, 127, 128,
    129, 130, 111, 110, 112, 113, 143, 140, 141, 142, 173, 135, 136, 137, 138, 139};

// Finds a column by name, so the listed tables do not depend on form order. A misspelt name throws
// while the table is built, where a silent miss would leave an empty slot.
int AdjectivalForm(std::string_view name) {
  for (std::size_t f = 0; f < kAdjectivalForms.size(); ++f)
    if (kAdjectivalForms[f] == name) return static_cast<int>(f);
  throw std::logic_error("no adjectival form " + std::string(name));
}

// The five types of verb class: the consonant type and the four fixed ones.
enum Type { kConsonant, kType159, kType156, kType157, kType158 };

// A row has no form name of its own: its place in kFamily1 is the form index. The rows therefore
// have to match kAdjectivalForms in number and order, and inserting a form in one list means
// inserting it in the other.
struct Family1Row {
  std::uint16_t flags;
  // Indexed by the value of Type, so the enumerators and these five columns share one order. The
  // parameters C, P and T occur in the consonant column alone; the other four are spelled out.
  std::array<const char*, 5> byType;  // consonant, 159, 156, 157, 158
};

// The main block of family 1, by form in column order.
const Family1Row kFamily1[] = {
    {16384, {"C+u", "+ru", "u+ru", "u+ru", "+uru"}},                                   // Attributive
    {1, {"C+u", "+ru", "u+ru", "u+ru", "+uru"}},                                       // Present
    {32769, {"C+u", "+ru", "u+ru", "u+ru", "+uru"}},                                   // Present-IP
    {1, {"C+imasu", "+masu", "i+masu", "i+masu", "+imasu"}},                           // Present-P
    {1, {"P+Ta", "+ta", "i+ta", "i+ta", "+ita"}},                                      // Past
    {32769, {"P+Ta", "+ta", "i+ta", "i+ta", "+ita"}},                                  // Past-IP
    {1, {"C+imasita", "+masita", "i+masita", "i+masita", "+imasita"}},                 // Past-P
    {2049, {"P+Ta", "+ta", "i+ta", "i+ta", "+ita"}},                                   // Perfect
    {2049, {"C+imasita", "+masita", "i+masita", "i+masita", "+imasita"}},              // Perfect-P
    {1, {"P+Te", "+te", "i+te", "i+te", "+ite"}},                                      // Cont
    {1, {"C+i", "+", "i+", "i+", "+i"}},                                               // Gerund
    {1, {"C+uyouni", "+ruyouni", "u+ruyouni", "u+ruyouni", "+uruyouni"}},              // LookGerund
    {1025, {"C+i", "+", "i+", "i+", "+i"}},                                            // Gerund-Co
    {1, {"C+ase", "+sase", "o+sase", "a+se", "+ase"}},                                 // Cause
    {1, {"C+aseteoi", "+saseteoi", "o+saseteoi", "a+seteoi", "+aseteoi"}},             // LetCauseoi
    {1, {"C+aseteok", "+saseteok", "o+saseteok", "a+seteok", "+aseteok"}},             // LetCauseok
    {1, {"C+ana", "+na", "o+na", "i+na", "+ana"}},                                     // Neg
    {1, {"C+ihasina", "+hasina", "i+hasina", "i+hasina", "+ihasina"}},                 // Negha
    {1, {"C+ihasimaseN", "+hasimaseN", "i+hasimaseN", "i+hasimaseN", "+ihasimaseN"}},  // Negha-P
    {32769, {"C+ana", "+na", "o+na", "i+na", "+ana"}},                                 // Neg-IP
    {1, {"C+imaseN", "+maseN", "i+maseN", "i+maseN", "+imaseN"}},                      // Neg-P
    {1, {"C+ou", "+you", "o+you", "i+you", "+iyou"}},                                  // Cohort
    {1, {"C+outo", "+youto", "o+youto", "i+youto", "+iyouto"}},                        // Cohortto
    {1, {"C+imasyou", "+masyou", "i+masyou", "i+masyou", "+imasyou"}},                 // Cohort-P
    {1, {"C+anaiyouni", "+naiyouni", "o+naiyouni", "i+naiyouni", "+anaiyouni"}},       // Cohort-Neg
    {32769, {"C+anaiyouni", "+naiyouni", "o+naiyouni", "i+naiyouni", "+anaiyouni"}},   // Cohort-Neg-IP
    {1, {"C+inasai", "+nasai", "i+nasai", "i+nasai", "+inasai"}},                      // Imper
    {1, {"C+e", "+ro", "o+i", "i+ro", "+iro"}},                                        // Imper-IP
    {1, {"P+Tekudasai", "+tekudasai", "i+tekudasai", "i+tekudasai", "+itekudasai"}},   // Imper-P
    {1, {"P+Tehaike", "+tehaike", "i+tehaike", "i+tehaike", "+itehaike"}},             // Imper-Neg
    {1, {"C+una", "+runa", "u+runa", "u+runa", "+uruna"}},                             // Imper-Neg-IP
    {1,
     {"C+anaidekudasai", "+naidekudasai", "o+naidekudasai", "i+naidekudasai",
      "+anaidekudasai"}},                                             // Imper-Neg-P
    {4097, {"C+u", "+ru", "u+ru", "u+ru", "+uru"}},                   // D-Present
    {4097, {"P+Ta", "+ta", "i+ta", "i+ta", "+ita"}},                  // D-Past
    {4097, {"P+Te", "+te", "i+te", "i+te", "+ite"}},                  // D-Cont
    {4097, {"C+i", "+", "i+", "i+", "+i"}},                           // D-Gerund
    {4097, {"C+ana", "+na", "o+na", "i+na", "+ana"}},                 // D-Neg
    {4097, {"C+ou", "+you", "o+you", "i+you", "+iyou"}},              // D-Cohort
    {4097, {"C+inasai", "+nasai", "i+nasai", "i+nasai", "+inasai"}},  // D-Imper
    {4097, {"C+e", "+ro", "o+i", "i+ro", "+iro"}},                    // D-Imper-IP
    {4097, {"C+una", "+runa", "u+runa", "u+runa", "+uruna"}},         // D-Imp-Neg-IP
    {4097, {"C+ima", "+ma", "i+ma", "i+ma", "+ima"}},                 // D-Polite
};

// Families 2 to 6 depart from family 1 in these forms; null: the family-1 entry.
struct FamilyOverride {
  const char* form;
  // Indexed by family number minus 2. The flag beside a null pattern is not read, because the
  // family-1 entry keeps its own flags as well.
  std::array<const char*, 5> pattern;  // families 2..6
  std::array<std::uint16_t, 5> flags;
};
// For code 135 of family 6, with p = "i" and t = "t", Present goes from "k" + "u" to "i" +
// "teiru". Flags are replaced together with the pattern: Attributive carries 16384 in four of
// these families but 0 in family 5.
const FamilyOverride kFamilyOverrides[] = {
    {"Attributive", {"P+Ta", "P+Ta", "P+Teiru", "P+Ta", "P+Teiru"}, {16384, 16384, 16384, 0, 16384}},
    {"Present", {nullptr, "P+Teiru", "P+Teiru", "P+Teiru", "P+Teiru"}, {1, 1, 1, 1, 1}},
    {"Present-IP", {nullptr, "P+Teiru", "P+Teiru", "P+Teiru", "P+Teiru"}, {1, 32769, 32769, 32769, 32769}},
    {"Present-P", {nullptr, "P+Teimasu", "P+Teimasu", "P+Teimasu", "P+Teimasu"}, {1, 1, 1, 1, 1}},
    {"Past", {nullptr, "P+Teita", "P+Teita", "P+Teita", nullptr}, {1, 1, 1, 1, 1}},
    {"Past-IP", {nullptr, "P+Teita", "P+Teita", "P+Teita", nullptr}, {1, 32769, 32769, 32769, 1}},
    {"Past-P", {nullptr, "P+Teimasita", "P+Teimasita", "P+Teimasita", nullptr}, {1, 1, 1, 1, 1}},
    {"Perfect", {nullptr, "P+Teita", "P+Teita", "P+Teita", "P+Teit"}, {1, 2049, 2049, 2049, 1}},
    {"Perfect-P",
     {nullptr, "P+Teimasita", "P+Teimasita", "P+Teimasita", "P+Teimasita"},
     {1, 2049, 2049, 2049, 1}},
    {"Cont", {nullptr, "P+Teite", "P+Teite", "P+Teite", nullptr}, {1, 1, 1, 1, 1}},
    {"LookGerund",
     {nullptr, "P+Teiruyouni", "P+Teiruyouni", "P+Teiruyouni", "P+Teiruyouni"},
     {1, 1, 1, 1, 1}},
    {"Neg", {nullptr, "P+Teina", "P+Teina", "P+Teina", "P+Teina"}, {1, 1, 1, 1, 1}},
    {"Negha", {"P+Tehaina", "P+Tehaina", "P+Tehaina", "P+Tehaina", "P+Tehaina"}, {1, 1, 1, 1, 1}},
    {"Negha-P",
     {"P+TehaimaseN", "P+TehaimaseN", "P+TehaimaseN", "P+TehaimaseN", "P+TehaimaseN"},
     {1, 1, 1, 1, 1}},
    {"Neg-IP", {nullptr, "P+Teina", "P+Teina", "P+Teina", "P+Teina"}, {1, 32769, 32769, 32769, 32769}},
    {"Neg-P", {nullptr, "P+TeimaseN", "P+TeimaseN", "P+TeimaseN", "P+TeimaseN"}, {1, 1, 1, 1, 1}},
};

struct VerbClass {
  std::uint32_t code;
  int family;
  Type type;
  // Replaces a stem of "C", as p does for "P" and t for a leading T of the ending. The pointers
  // are not owned; the values used here are string literals, which outlive the table.
  const char* c;
  const char* p;
  const char* t;
};

VerbClass Consonant(std::uint32_t code, int family, const char* c, const char* p, const char* t) {
  return {code, family, kConsonant, c, p, t};
}
// Supplies the parameters that the family overrides need, since their patterns use P and T for the
// fixed types too. The values reproduce the family-1 columns: "P+Ta" gives "i" + "ta" for types
// 156 and 157, and "ita" with no stem change for 158. The c parameter is empty because no pattern
// that reaches these types has a C.
VerbClass OfType(std::uint32_t code, int family, Type type) {
  switch (type) {
    case kType159:
      return {code, family, type, "", "", "t"};
    case kType156:
    case kType157:
      return {code, family, type, "", "i", "t"};
    case kType158:
      return {code, family, type, "", "", "it"};
    default:
      throw std::logic_error("not a fixed type");
  }
}

// The order of this list has no effect, as each class is placed by looking up its code. Together
// with 101 and the five codes built from the class 146 lists, it covers each nonzero code of
// kAdjectivalCodes.
std::vector<VerbClass> VerbClasses() {
  return {
      // family 1
      Consonant(149, 1, "k", "Q", "t"),
      Consonant(150, 1, "k", "i", "t"),
      Consonant(151, 1, "m", "N", "d"),
      Consonant(152, 1, "r", "Q", "t"),
      Consonant(153, 1, "s", "s", "it"),
      Consonant(154, 1, "t", "Q", "t"),
      Consonant(155, 1, "w", "Q", "t"),
      OfType(159, 1, kType159),
      OfType(156, 1, kType156),
      OfType(157, 1, kType157),
      OfType(158, 1, kType158),
      // family 2
      Consonant(114, 2, "r", "Q", "t"),
      Consonant(115, 2, "w", "Q", "t"),
      OfType(117, 2, kType159),
      OfType(116, 2, kType157),
      // family 3
      Consonant(103, 3, "g", "i", "d"),
      Consonant(102, 3, "b", "N", "d"),
      Consonant(104, 3, "m", "N", "d"),
      Consonant(105, 3, "n", "N", "d"),
      // family 4
      Consonant(107, 4, "g", "i", "d"),
      Consonant(106, 4, "b", "N", "d"),
      Consonant(108, 4, "m", "N", "d"),
      Consonant(109, 4, "n", "N", "d"),
      Consonant(172, 4, "k", "Q", "t"),
      Consonant(126, 4, "k", "i", "t"),
      Consonant(127, 4, "r", "Q", "t"),
      Consonant(128, 4, "s", "s", "it"),
      Consonant(129, 4, "t", "Q", "t"),
      Consonant(130, 4, "w", "Q", "t"),
      OfType(134, 4, kType159),
      OfType(131, 4, kType156),
      OfType(132, 4, kType157),
      OfType(133, 4, kType158),
      // family 5
      Consonant(171, 5, "k", "Q", "t"),
      Consonant(118, 5, "k", "i", "t"),
      Consonant(119, 5, "r", "Q", "t"),
      Consonant(120, 5, "s", "s", "it"),
      Consonant(121, 5, "t", "Q", "t"),
      Consonant(122, 5, "w", "Q", "t"),
      OfType(144, 5, kType159),
      OfType(123, 5, kType156),
      OfType(124, 5, kType157),
      OfType(125, 5, kType158),
      // family 6
      Consonant(111, 6, "g", "i", "d"),
      Consonant(110, 6, "b", "N", "d"),
      Consonant(112, 6, "m", "N", "d"),
      Consonant(113, 6, "n", "N", "d"),
      Consonant(173, 6, "k", "Q", "t"),
      Consonant(135, 6, "k", "i", "t"),
      Consonant(136, 6, "r", "Q", "t"),
      Consonant(137, 6, "s", "s", "it"),
      Consonant(138, 6, "t", "Q", "t"),
      Consonant(139, 6, "w", "Q", "t"),
      OfType(143, 6, kType159),
      OfType(140, 6, kType156),
      OfType(141, 6, kType157),
      OfType(142, 6, kType158),
  };
}

// Reads the family-1 pattern whatever family v belongs to, which lets FillVerbClass use it both as
// the starting point and as a source of variants. For code 151, form 4 is "P+Ta" and gives "N" +
// "da".
ConjugationRule Family1Entry(const VerbClass& v, int form) {
  const Family1Row& row = kFamily1[form];
  return Expand(row.byType[v.type], row.flags, v.c, v.p, v.t);
}

// Fills the row in layers: the complete family-1 set, then the overrides of the family, then the
// variants. The overrides have to come second, or the family-1 loop would wipe them out, and index
// must be the row of v.code.
void FillVerbClass(ConjugationTableRules& table, int index, const VerbClass& v) {
  std::vector<Slot>& main = table.main[index];
  std::vector<Slot>& variant = table.variant[index];
  for (std::size_t f = 0; f < kAdjectivalForms.size(); ++f) main[f] = Family1Entry(v, static_cast<int>(f));
  if (v.family > 1) {
    for (const FamilyOverride& o : kFamilyOverrides) {
      const char* pattern = o.pattern[v.family - 2];
      if (pattern) main[AdjectivalForm(o.form)] = Expand(pattern, o.flags[v.family - 2], v.c, v.p, v.t);
    }
  }
  const int cohortP = AdjectivalForm("Cohort-P");
  // Dereferences the main slot, so it has to follow the loop that fills it.
  variant[cohortP] = CohortPVariant(*main[cohortP]);
  if (v.family == 6) {
    // In family 6 the overrides have taken the main slots of these negatives, so the family-1
    // forms are kept as variants. Code 135 has "i" + "teina" in main and "k" + "ana" here.
    for (const char* form : {"Neg", "Neg-IP", "Neg-P"})
      variant[AdjectivalForm(form)] = Family1Entry(v, AdjectivalForm(form));
  }
  // The r-consonant classes of families 1, 2 and 5: a stem in "a" is read as an irregular negative.
  if (v.type == kConsonant && std::string_view(v.c) == "r" &&
      (v.family == 1 || v.family == 2 || v.family == 5)) {
    struct Irregular {
      const char* form;
      const char* pattern;
      std::uint16_t flags;
    };
    // These flags are the ones of the matching main entry plus 2: 1 becomes 3, 32769 becomes 32771
    // and 4097 becomes 4099. The patterns have a literal stem "a" and no parameters, so they are
    // the same for each class that gets them.
    const Irregular irregulars[] = {{"Neg", "a+", 3},
                                    {"Neg-IP", "a+", 32771},
                                    {"Cohort-Neg", "a+iyouni", 3},
                                    {"Cohort-Neg-IP", "a+iyouni", 32771},
                                    {"Imper-Neg-P", "a+idekudasai", 3},
                                    {"D-Neg", "a+", 4099}};
    for (const Irregular& i : irregulars) {
      const std::string_view form = i.form;
      // Family 5 has replaced its main Neg and Neg-IP with "P+Teina", which is not built on the r
      // stem. Its Cohort-Neg, Cohort-Neg-IP, Imper-Neg-P and D-Neg still come from family 1 and so
      // keep the irregular variant.
      if (v.family == 5 && (form == "Neg" || form == "Neg-IP")) continue;
      variant[AdjectivalForm(form)] = Expand(i.pattern, i.flags);
    }
  }
}

// A class given form by form: "Form stem+ending" with an optional "(flags)".
struct ListedEntry {
  const char* form;
  const char* pattern;
  std::uint16_t flags;
};

// Gives a main entry for each of the 42 adjectival forms, so no slot of the row stays empty. The
// stem change is empty throughout; the class varies in its endings alone.
const ListedEntry kClass101Main[] = {
    {"Attributive", "+i", 16384},
    {"Present", "+i", 1},
    {"Present-IP", "+i", 32769},
    {"Present-P", "+idesu", 1},
    {"Past", "+kaQta", 1},
    {"Past-IP", "+kaQta", 32769},
    {"Past-P", "+kaQtadesu", 1},
    {"Perfect", "+kaQta", 2049},
    {"Perfect-P", "+kaQtadesu", 2049},
    {"Cont", "+kute", 1},
    {"Gerund", "+ku", 1},
    {"LookGerund", "+ku", 8193},
    {"Gerund-Co", "+ku", 1025},
    {"Cause", "+kusi", 1},
    {"LetCauseoi", "+kusaseteoi", 1},
    {"LetCauseok", "+kusaseteok", 1},
    {"Neg", "+kuna", 1},
    {"Negha", "+kuhana", 1},
    {"Negha-P", "+kuhaarimaseN", 1},
    {"Neg-IP", "+kuna", 32769},
    {"Neg-P", "+kuarimaseN", 1},
    {"Cohort", "+kuarou", 1},
    {"Cohortto", "+kuarouto", 1},
    {"Cohort-P", "+kusimasyou", 1},
    {"Cohort-Neg", "+kunaiyouni", 1},
    {"Cohort-Neg-IP", "+kunaiyouni", 32769},
    {"Imper", "+kuarinasai", 1},
    {"Imper-IP", "+kuare", 1},
    {"Imper-P", "+kuaQtekudasai", 1},
    {"Imper-Neg", "+kuaQtehaike", 1},
    {"Imper-Neg-IP", "+kuaruna", 1},
    {"Imper-Neg-P", "+kuaQtehaikemaseN", 1},
    {"D-Present", "+kunaru", 1},
    {"D-Past", "+kunaQta", 1},
    {"D-Cont", "+kunaQte", 1},
    {"D-Gerund", "+kuari", 1},
    {"D-Neg", "+kunarana", 1},
    {"D-Cohort", "+kunarou", 1},
    {"D-Imper", "+kunarinasai", 1},
    {"D-Imper-IP", "+kunare", 1},
    {"D-Imp-Neg-IP", "+kunaruna", 1},
    {"D-Polite", "+kunarima", 1},
};
// Covers just the forms with a second shape, for example Cohort with "kusiyou" beside "kuarou" in
// main. Forms not listed keep an empty variant slot.
const ListedEntry kClass101Variant[] = {
    {"Cause", "+kusu", 1},
    {"Cohort", "+kusiyou", 1},
    {"Cohortto", "+kusiyouto", 1},
    {"Cohort-P", "+kusimasiou", 1},
    {"Imper", "+kusinasai", 1},
    {"Imper-IP", "+kusiro", 1},
    {"Imper-P", "+kusitekudasai", 1},
    {"Imper-Neg", "+kusitehaike", 1},
    {"Imper-Neg-IP", "+kusuruna", 1},
    {"Imper-Neg-P", "+kusitehaikemaseN", 1},
};

// A full row, shared as the base of five classes, so an edit here reaches codes 146, 147, 148, 174
// and 145 unless a later step overwrites the slot. Forms such as Present-IP and Neg-IP carry flags
// 1 here, where class 101 has 32769.
const ListedEntry kClass146Main[] = {
    {"Attributive", "+na", 0},
    {"Present", "+dearu", 1},
    {"Present-IP", "+da", 1},
    {"Present-P", "+desu", 1},
    {"Past", "+deaQta", 1},
    {"Past-IP", "+daQta", 1},
    {"Past-P", "+desita", 1},
    {"Perfect", "+deaQta", 2049},
    {"Perfect-P", "+desita", 2049},
    {"Cont", "+de", 1},
    {"Gerund", "+ni", 1},
    {"LookGerund", "+ni", 8193},
    {"Gerund-Co", "+de", 1025},
    {"Cause", "+nisi", 1},
    {"LetCauseoi", "+nisaseteoi", 1},
    {"LetCauseok", "+nisaseteok", 1},
    {"Neg", "+dena", 1},
    {"Negha", "+dehana", 1},
    {"Negha-P", "+dehaarimaseN", 1},
    {"Neg-IP", "+zyana", 1},
    {"Neg-P", "+dearimaseN", 1},
    {"Cohort", "+dearou", 1},
    {"Cohortto", "+dearouto", 1},
    {"Cohort-P", "+nisimasyou", 1},
    {"Cohort-Neg", "+denaiyouni", 1},
    {"Cohort-Neg-IP", "+zyanaiyouni", 1},
    {"Imper", "+dearinasai", 1},
    {"Imper-IP", "+deare", 1},
    {"Imper-P", "+deaQtekudasai", 1},
    {"Imper-Neg", "+deaQtehaike", 1},
    {"Imper-Neg-IP", "+dearuna", 1},
    {"Imper-Neg-P", "+deaQtehaikemaseN", 1},
    {"D-Present", "+ninaru", 1},
    {"D-Past", "+ninaQta", 1},
    {"D-Cont", "+ninaQte", 1},
    {"D-Gerund", "+deari", 1},
    {"D-Neg", "+ninarana", 1},
    {"D-Cohort", "+ninarou", 1},
    {"D-Imper", "+ninarinasai", 1},
    {"D-Imper-IP", "+ninare", 1},
    {"D-Imp-Neg-IP", "+ninaruna", 1},
    {"D-Polite", "+ninarima", 1},
};
const ListedEntry kClass146Variant[] = {
    {"Cause", "+nisu", 1},
    {"Neg-IP", "+ziana", 1},
    {"Neg-P", "+dehaarimaseN", 1},
    {"Cohort", "+nisiyou", 1},
    {"Cohortto", "+nisiyouto", 1},
    {"Cohort-P", "+nisimasiou", 1},
    {"Cohort-Neg-IP", "+zianaiyouni", 1},
    {"Imper", "+nisinasai", 1},
    {"Imper-IP", "+nisiro", 1},
    {"Imper-P", "+nisitekudasai", 1},
    {"Imper-Neg", "+nisitehaike", 1},
    {"Imper-Neg-IP", "+nisuruna", 1},
    {"Imper-Neg-P", "+nisitehaikemaseN", 1},
};
// Lists the differences from kClass146Main alone and is laid over it. Past, for example, is absent
// and so stays "deaQta".
const ListedEntry kClass145Main[] = {
    {"Attributive", "+", 0},
    {"Gerund", "+dearuyouni", 1},
    {"LookGerund", "+dearuyouni", 8193},
    {"Cause", "+dearuyounisi", 1},
    {"LetCauseoi", "+dearuyounisaseteoi", 1},
    {"LetCauseok", "+dearuyounisaseteok", 1},
    {"Cohort-P", "+dearimasyou", 1},
};
// Stands alone, with no class 146 variants beneath it. That is why Neg-IP, Neg-P and Cohort-Neg-IP
// are repeated here, while forms such as Imper have no variant in class 145.
const ListedEntry kClass145Variant[] = {
    {"Cause", "+dearuyounisu", 1},        {"Neg-IP", "+ziana", 1},
    {"Neg-P", "+dehaarimaseN", 1},        {"Cohort-P", "+dearimasiou", 1},
    {"Cohort-Neg-IP", "+zianaiyouni", 1},
};

template <std::size_t N>
void Put(std::vector<Slot>& block, const ListedEntry (&entries)[N]) {
  // Overwrites the listed slots and leaves the others as they are, which is what makes a second
  // call work as an overlay. If a form were listed twice, the later entry would win.
  for (const ListedEntry& e : entries) block[AdjectivalForm(e.form)] = Expand(e.pattern, e.flags);
}

// Returns the first match. Asking for code 0 would give index 10 each time, so the reserved rows
// have to be filled by walking the indexes.
int IndexOfCode(const ConjugationTableRules& t, std::uint32_t code) {
  for (std::size_t i = 0; i < t.classCodes.size(); ++i)
    if (t.classCodes[i] == code) return static_cast<int>(i);
  throw std::logic_error("no class " + std::to_string(code));
}

}  // namespace

// Builds the codes first and the rows afterwards from the same two lists in the same order. The
// running index relies on this: changing the order of one pass without the other would put rules
// under the wrong code.
ConjugationTableRules VerbTableRules() {
  std::vector<std::uint32_t> codes;
  for (const VerbRow& r : kVerbRows) codes.push_back(r.code);
  for (const ConsonantVerb& c : kConsonantVerbs) codes.push_back(c.code);
  ConjugationTableRules t = EmptyTable(kVerbForms, codes);
  int index = 0;
  for (const VerbRow& r : kVerbRows) {
    for (std::size_t f = 0; f < r.entries.size(); ++f)
      t.main[index][f] = Expand(r.entries[f], f == kVerbGerund ? 0 : 1);
    ++index;
  }
  for (const ConsonantVerb& c : kConsonantVerbs) {
    // The second and third patterns are placeholders for Past and Cont. They must not reach
    // Expand, which throws on a text without "+"; the loop below puts the class's own past and
    // cont in their place.
    const std::array<const char*, 13> patterns = {"C+u",   "",          "",     "C+i",     "C+are",
                                                  "C+ase", "C+ana",     "C+ou", "C+inasa", "C+e",
                                                  "C+una", "C+imasyou", "C+ima"};
    for (std::size_t f = 0; f < patterns.size(); ++f) {
      const char* pattern = f == 1 ? c.past : f == 2 ? c.cont : patterns[f];
      // For code 34, "C+imasyou" gives "k" + "imasyou". Stems written out in past or cont, such as
      // "Q" or "w", are not "C" and pass unchanged. Gerund gets flags 0 and the other forms 1.
      t.main[index][f] = Expand(pattern, f == kVerbGerund ? 0 : 1, c.consonant);
    }
    ++index;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Runs after both loops because it copies from the main block; an empty Cohort-P slot could
    // not be dereferenced here.
    t.variant[i][kVerbCohortP] = CohortPVariant(*t.main[i][kVerbCohortP]);
    if (codes[i] == kVerbClassWithIrregularNeg) t.variant[i][kVerbNeg] = ConjugationRule{"a", "", 3};
  }
  return t;
}

// Fills listed classes, then the verb classes, then the reserved rows. The steps that alter codes
// 148, 174 and 145 have to stay behind the loop that gives them the class 146 rows, which would
// otherwise undo them.
ConjugationTableRules AdjectivalTableRules() {
  ConjugationTableRules t = EmptyTable(kAdjectivalForms, kAdjectivalCodes);
  Put(t.main[IndexOfCode(t, 101)], kClass101Main);
  Put(t.variant[IndexOfCode(t, 101)], kClass101Variant);
  // 146 and its near copies 147, 148, 174 and 145.
  for (std::uint32_t code : {146u, 147u, 148u, 174u, 145u}) {
    const int i = IndexOfCode(t, code);
    Put(t.main[i], kClass146Main);
    // Class 145 is left out because overlaying its short variant list would not clear the extra
    // class 146 entries, such as those for Imper.
    if (code != 145) Put(t.variant[i], kClass146Variant);
  }
  // Column 0 is Attributive: code 148 takes "no" and code 174 an empty ending, where class 146 has
  // "na". The empty one is still a filled slot, not a missing one.
  t.main[IndexOfCode(t, 148)][0] = ConjugationRule{"", "no", 0};
  t.main[IndexOfCode(t, 174)][0] = ConjugationRule{"", "", 0};
  Put(t.main[IndexOfCode(t, 145)], kClass145Main);
  Put(t.variant[IndexOfCode(t, 145)], kClass145Variant);
  for (const VerbClass& v : VerbClasses()) FillVerbClass(t, IndexOfCode(t, v.code), v);
  // The slots of code 0 are never looked up; their base form carries the dictionary-form ending
  // that the row keys of the dictionary's display texts give for them.
  const char* zeroSlotEndings[] = {"u", "u", "u", "ru"};
  // Counts the zero codes met so far, so the endings go to indexes 10, 11, 15 and 16 in turn and
  // the last gets "ru". Nothing bounds the counter, so the number of endings has to match the
  // number of zero codes.
  int zero = 0;
  for (std::size_t i = 0; i < t.classCodes.size(); ++i)
    if (t.classCodes[i] == 0) t.main[i][0] = ConjugationRule{"", zeroSlotEndings[zero++], 16384};
  return t;
}

}  // namespace ej
