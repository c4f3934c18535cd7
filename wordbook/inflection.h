// English inflections for the entry dialog: the plural of a noun and the four forms of a verb,
// taken from the compiled system dictionary when it knows the word (went as the past of go) and
// made by rules on the word's ending otherwise; and the test that a prepositional phrase begins
// with a preposition.
#pragma once

#include <string>
#include <string_view>

#include "engine/dictionary/model/dictionary.h"

namespace wordbook {

/// The grammatical form numbers the generator takes.
namespace form_code {
inline constexpr int kNounSingular = 2;
inline constexpr int kNounPlural = 3;
inline constexpr int kVerbBase = 4;
inline constexpr int kVerbPast = 5;
inline constexpr int kVerbThirdPerson = 6;
inline constexpr int kVerbIng = 7;
inline constexpr int kVerbPastParticiple = 8;
// 10 to 13 and 15 to 18: the past, third person, -ing form and past participle of intransitive
// and of transitive verbs.
inline constexpr int kComparative = 23;
inline constexpr int kSuperlative = 24;
}  // namespace form_code

/// The form of `word` for `code`: the system dictionary's (opened afresh for each call from
/// `systemDictionaryPath`, code page 932; a dictionary that cannot be opened is passed over),
/// else the rules'. An empty word gives an empty text.
std::string Inflect(const std::string& word, int code, const std::string& systemDictionaryPath);

/// The form the dictionary gives: for a noun plural (3) or a verb form (5 to 8, 10 to 13, 15 to
/// 18), among the word's own readings of that word class, the form of the reading with the
/// highest rank; empty when the dictionary has none or for any other code.
std::string DictionaryForm(const std::string& word, int code, const ej::Dictionary_EX& dictionary);

/// The form the ending rules make (trailing ASCII blanks removed first): plural and third person
/// -s/-es/-ies, past and past participle -d/-ed/-ied (no consonant doubled), -ing, and "more " and
/// "most " for the comparative and superlative; the word itself for every other code.
std::string RuleForm(std::string_view word, int code);

/// True when the phrase's first word (up to its first ASCII blank) is one of the 70 English
/// prepositions, compared byte for byte (so "About" is not).
bool IsPreposition(std::string_view phrase);

}  // namespace wordbook
