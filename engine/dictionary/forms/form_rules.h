// The form-rule table: recognises the ending of a Japanese word (code page 932 kanji and kana)
// and codes it as "{stem}tail", the form in which dictionaries store inflecting paraphrases.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ej {

/// The kinds of Japanese word the rules know; kinds 0 to 3 are also the word classes of English
/// readings (ParaphraseDisplayText).
namespace word_kind {
inline constexpr int kAdjective = 0;  // adjectives and phrases
inline constexpr int kAdverb = 1;
inline constexpr int kNoun = 2;
inline constexpr int kVerb = 3;
inline constexpr int kConjunction = 4;
inline constexpr int kPrepositionAdjectival = 5;
inline constexpr int kPrepositionAdverbial = 6;
inline constexpr int kCount = 7;
}  // namespace word_kind

/// Status of the form-rule routines when no rule item applies to the word.
inline constexpr int kNoFormRule = 301;
/// At most this many forms per rule item.
inline constexpr std::size_t kMaxRuleForms = 4;

/// One way to code a word. Null fields are "none"; texts are code page 932.
struct FormRuleForm {
  const char* ending;      // kana ending replaced in the base form, or null
  const char* baseEnding;  // what replaces `ending` in the base form, or null
  const char* formEnding;  // kana ending the stem is cut before, or null
  const char* tail;        // romaji tail of the coded form ("-" alone, or ending in "-")
  int formClass;           // 1 to 63
};

/// One rule item: applies when the romanised word ends with `romajiEnding` (and its forms'
/// endings end the word itself).
struct FormRuleItem {
  const char* romajiEnding;
  bool kanaStart;  // the ending must begin where a kana's romanisation begins
  std::span<const FormRuleForm> forms;
};

/// The rule items of a kind (0 to 6) in the order they are tried; empty for another kind.
std::span<const FormRuleItem> FormRuleItems(int kind);

/// What LookupCodedEntry found for a word.
struct CodedEntryLookup {
  /// 0 when the item has one form (or the kind lists no base forms); 1 for several forms of kind
  /// 0; 2 for several forms of kind 3.
  int severalForms = 0;
  std::span<const FormRuleForm> forms;
  /// With several forms: the word's base form under each form, in order (baseFormCount of them).
  std::array<std::string, kMaxRuleForms> baseForms;
  std::size_t baseFormCount = 0;
};

/// Finds the first rule item of `kind` that applies to `word`. Returns 0, or kNoFormRule when
/// none applies (also for a word that is not valid code page 932 throughout).
int LookupCodedEntry(CodedEntryLookup& result, int kind, std::string_view word);

/// Codes `word`: "{" + the word cut before the chosen form's FormEnding + "}" + Tail into `coded`
/// and the form's class into `formClass` (each when given). With several forms the one whose
/// base form equals `wantedBase` is chosen, else the first. Returns 0 or kNoFormRule.
int FormStemText(std::string* coded, int* formClass, int kind, std::string_view word,
                 std::optional<std::string_view> wantedBase = std::nullopt);

/// Whether `baseForm` (nothing or empty when the caller has none) is a base form the rule allows.
bool FormIsAlternative(int kind, std::string_view word, std::optional<std::string_view> baseForm);

/// The first base form the word's rule offers; empty when it lists none or no rule applies.
std::string FirstAlternativeForm(int kind, std::string_view word);

/// Whether some rule item of `kind` applies to `word`.
bool HasFormRule(std::string_view word, int kind);

/// The byte position where `text` ends with `suffix` at a character boundary (walking the text
/// character by character); text.size() for an empty suffix; nothing when it does not end so.
std::optional<std::size_t> SjisSuffixPosition(std::string_view text, std::string_view suffix);

}  // namespace ej
