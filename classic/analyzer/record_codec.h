// The dictionary record text of user and technical words: "CON/" or "VOWEL/" and then
// properties NAME "," VALUE "/". One encoder and one decoder per word class turn the fields of a
// word entry into a record text and back.
//
// Every text value (plurals, past forms, modifier phrases, comparison forms) is stored widened
// to full-width EUC-JP, so no "/", ",", blank or bracket typed by the user can end a value early
// or break the analysis tree; decoding narrows it back and gives Shift-JIS.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

enum WordClass : std::uint8_t {
  kNoun = 1,
  kSahenNoun = 2,
  kVerb = 3,
  kAdjective = 4,
  kAdjectivalNoun = 5,
  kAdverb = 6,
  kDeterminer = 7,
  kConjunction = 8,
  kPrefix = 9,
  kCounter = 10,
  kSahenVerb = 20,
};

inline constexpr int kSemanticGroups = 19;

/// The fields of a word entry as the registration dialogs fill them. Texts are Shift-JIS.
struct WordEntry {
  std::uint8_t wordClass = kNoun;
  std::string headword;
  std::string english;
  int pronunciation = 0;  // 0 CON, 1 VOWEL
  // nouns and counters
  int subcategory = 0;  // 0 NOUN, 1 VERBN
  std::bitset<kSemanticGroups> semantics;
  std::vector<std::int16_t> headPositions;  // nouns: all; verbs: the first
  int article = 0;                          // 0 none, 1 THE, 2 A, 3 NONE
  int numberType = 0;                       // 0 C, 1 U, 2 P
  int plural = 0;                           // 0 REGULAR, 1 IRRE
  std::string pluralText;
  // verbs
  int inflectionType = 0;  // J_INF_TYPE code
  int caseType = 0;        // 0 I, 1 T, 2 TI
  std::string modifier;    // E_ADV
  int passive = 1;         // 0 writes E_FORM_PAT PASS
  int pastForms = 0;       // 0 REGULAR, 1 DOUBLE, 2 IRRE
  std::string past;
  std::string pastParticiple;
  int ingForm = 0;  // 0 REGULAR, 1 DOUBLE
  // adjectives, adverbs, determiners
  int semanticCategory = 0;  // E_SEM_CAT
  int comparison = 0;        // 0 ER, 1 DE, 2 MO, 3 IRRE, 4 NO_CHANGE
  std::string comparative;
  std::string superlative;
  int deepCase = 3;  // E_DEEP_CASE
  // the adverb form of an adjective
  std::string adverbForm;  // E_ADV_LEX
  std::string adverbHeadword;
  std::string adverbEnglish;
  int adverbDeepCase = 3;
  int adverbComparison = 0;
  std::string adverbComparative;
  std::string adverbSuperlative;
  int adverbPronunciation = 0;
};

/// The record text of an entry (ASCII names, EUC-JP values).
std::string EncodeRecord(const WordEntry& entry);
/// The entry of a stored word: `headwordEuc` and `english` (Shift-JIS) as the table keeps them,
/// the class and its record text.
WordEntry DecodeRecord(std::uint8_t wordClass, std::string_view headwordEuc, std::string_view english,
                       std::string_view record);

/// The value of the first property `name` of a record text or dictionary line; "J_LEX",
/// "J_CAT", "E_LEX" and "HEAD_PRONUNCIATION" give the leading fields of a dictionary line
/// (J_LEX "," J_CAT "," E_LEX "," record). std::nullopt when there is none.
std::optional<std::string> GetRecordField(std::string_view line, std::string_view name);
/// The value of property `name` of a record text (the part after the pronunciation).
std::optional<std::string> GetProperty(std::string_view record, std::string_view name);

/// "名詞", "サ変名詞", ... (Shift-JIS), "？？？" for an unknown class.
std::string ClassTitle(int wordClass);
/// The analyzer category of a class: "N", "V", ..., empty for an unknown class.
std::string_view ClassSymbol(int wordClass);
/// The J_INF_TYPE name of a code (EUC-JP), "？？？" for an unknown code; the code of a name, 0
/// when unknown.
std::string InflectionTypeName(int code);
int InflectionTypeCode(std::string_view eucName);
/// The key length of a headword of a class (bytes of the stem); the verb's ending length
/// follows its conjugation type.
std::size_t KeyLength(std::uint8_t wordClass, std::size_t headwordBytes, int inflectionType);

/// The J_SEM value of a set of semantic flags, and the flags of a value.
std::string SemanticCodes(const std::bitset<kSemanticGroups>& flags);
std::bitset<kSemanticGroups> SemanticFlags(std::string_view codes);

}  // namespace classic
