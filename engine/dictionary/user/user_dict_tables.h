// The constant tables of the user dictionary: the readings a stored part-of-speech name gives,
// and the object particles of verbs.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ej {

/// One row of the reading table. `past` 1 rows need the record's flag "Y", 2 rows need it absent;
/// `noun` 1 rows need a headword starting with an ASCII capital, 2 rows one that does not.
struct UDFinePOSRow {
  const char* stored;   // string 1 of a record
  const char* reading;  // the reading's name in the derived-form table
  std::uint8_t transitive;
  std::uint8_t past;
  std::uint8_t noun;
};

/// The 34 rows in table order. In the rows of the names "V_INF", "V_3RD", "V_PAST", "V_PASTP"
/// and "V_GER" an even row is intransitive and an odd row transitive.
extern const std::array<UDFinePOSRow, 34> UDFinePOSTable;

/// True for "V_INF", "V_3RD", "V_PAST", "V_PASTP" and "V_GER": the names whose readings come
/// in an intransitive and a transitive form.
bool IsTwoWayVerbName(std::string_view stored);

/// Index of the fifteen verb names ("V_INF" to "VT_GER") among the verb families: family 0
/// "VT_", 1 "VI_", 2 "V_"; slot 0 infinitive, 1 past, 2 past participle, 3 third person, 4
/// gerund. False for any other name.
bool VerbNameSlot(std::string_view stored, int* family, int* slot);

/// Case-frame kind of a stored part-of-speech name: "ADJ" and "PP" 0, "ADV" 1, nouns 2, verbs
/// 3, "CONJ" 4, "PREPADJ" 5, "PREPADV" 6, anything else -1.
int RecordCaseFrameKind(std::string_view stored);

/// One particle: the key stored in a record, the kana of the group description (code page
/// 932) and the case frame the paraphrase's second text gives.
struct UDParticle {
  const char* key;
  const char* kana;
  const char* caseFrame;
};
extern const std::array<UDParticle, 10> UDParticleTable;

const UDParticle* FindParticleByKey(std::string_view key);
const UDParticle* FindParticleByKana(std::string_view kana);

}  // namespace ej
