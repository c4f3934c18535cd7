// The checks of the registration dialogs: each field's text, the duplicate test, and what the
// dialogs derive from their fields (the first sound of the English, its words, the verb's
// conjugation type and the choices it leaves). Findings are collected in one text (UTF-8), each
// on its own line, and shown together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/user_word_dictionary.h"

namespace classic {

enum class FieldKind { kJapanese = 2, kEnglish = 3, kPattern = 4 };

/// Appends the findings about a field (Shift-JIS text) to `messages`; `label` is UTF-8.
void CheckField(std::string_view sjis, FieldKind kind, std::string_view label, std::string* messages);

/// The duplicate group of a class: nouns and サ変 nouns are one, verbs and サ変 verbs another.
int DuplicateGroup(int wordClass);
/// The slot of a word with the same headword (EUC-JP) in the class's group, or -1.
int FindDuplicate(const UserWordDictionary& table, std::string_view headwordEuc, int wordClass);

/// Whether the first non-blank character of the English is a, i, u, e or o.
bool FirstSoundIsVowel(std::string_view english);
/// The English split at runs of blanks.
std::vector<std::string> EnglishWords(std::string_view english);

/// The conjugation type of a verb's headword (Shift-JIS) by its ending; 0 when none fits.
int ConjugationTypeOf(std::string_view sjisHeadword);
/// Bytes of the conjugation ending: 4 for ザ変, カ変, サ変非名 and サ変, else 2.
int EndingLength(int conjugationType);
/// The conjugation types the list offers for a derived type, in order.
std::vector<int> ConjugationChoices(int derivedType);
/// The index preselected among the choices: the current type when it is offered, else 0 (-1 for
/// an empty list).
int PreselectedChoice(const std::vector<int>& choices, int currentType);
/// The list text of a conjugation type (UTF-8).
std::string ConjugationName(int type);

/// Where a dialog stands: the registration mode (0 a new word or a modify of a plain word, 1 a
/// サ変 word, 2 the partner dialog of a pair), whether a modify leaves the headword unchanged,
/// and whether a partner is marked for replacement.
struct RegistrationState {
  int mode = 0;
  bool unchangedModify = false;
  int partnerClass = 0;
  bool defaults = false;   // the noun defaults of the CSV import
  int continuativeOf = 0;  // 4 or 5: the adverb dialog of that adjective's continuative form
};

/// The findings of OK in each dialog ("" when the word may be registered).
std::string CheckNoun(const UserWordDictionary& table, const WordEntry& noun, const RegistrationState& state);
std::string CheckVerb(const UserWordDictionary& table, const WordEntry& verb, const RegistrationState& state);
/// Adjectives (4) and adjectival nouns (5), adverbs (6), determiners (7), conjunctions and
/// prefixes (8, 9), counters (10). The adverb dialog of an adjective's continuative form does
/// not test the Japanese and English again.
std::string CheckOther(const UserWordDictionary& table, const WordEntry& entry,
                       const RegistrationState& state);

/// The Japanese of an adjective's continuative form: the last character made く (class 4) or
/// に (class 5). Shift-JIS.
std::string ContinuativeHeadword(std::string_view sjisHeadword, int wordClass);

/// Shift-JIS text from UTF-8 and back, for the dialogs' fields and messages.
std::string ToSjis(std::string_view utf8);
std::string FromSjis(std::string_view sjis);
/// EUC-JP of a headword as the table keys it.
std::string HeadwordKey(std::string_view sjis);

}  // namespace classic
