/*
 * Codes a Japanese word by the first table item whose romaji ending fits it, and lists the base
 * forms that item allows. LookupCodedEntry does the matching, and the functions after it each run
 * it afresh, so no state passes between calls. Endings are recognised in the romanised word, but
 * stems and base forms are cut from the original bytes, so both spellings are tested before an
 * item is accepted.
 */
#include "engine/dictionary/forms/form_rules.h"

#include "engine/dictionary/base/sjis.h"
#include "engine/transfer/kana/romaji_kana.h"
#include "form_rule_table.h"

namespace ej {

namespace {

// Length of the character at text[i]: two bytes for a lead byte with a byte after it.
std::size_t CharLength(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // A lead byte at the end or before a NUL counts as one byte, so a walk never steps past the
  // text.
  return (IsSjisLeadByte(b) && i + 1 < text.size() && text[i + 1] != '\0') ? 2 : 1;
}

// Every character is a character: no NUL, no lead byte without a valid trail byte.
bool IsValidSjis(std::string_view text) {
  return SjisFirstInvalidChar(text.data(), text.data() + text.size()) == text.data() + text.size();
}

bool EndsWithAtBoundary(std::string_view text, const char* suffix) {
  return suffix == nullptr || SjisSuffixPosition(text, suffix).has_value();
}

bool ItemApplies(const FormRuleItem& item, std::string_view word, const RomanizedKana& romanized) {
  const auto start = SjisSuffixPosition(romanized.romaji, item.romajiEnding);
  if (!start) return false;
  // "takai" ends in "i" at a kana start and passes; "kaki" has its "i" inside "ki" and is refused.
  if (item.kanaStart && *start != 0 &&
      (*start >= romanized.offsets.size() || romanized.offsets[*start] == 0)) {
    return false;
  }
  // Every form must fit, not just one, because callers later cut by any form's ending without
  // checking again.
  for (const FormRuleForm& form : item.forms) {
    if (!EndsWithAtBoundary(word, form.ending) || !EndsWithAtBoundary(word, form.formEnding)) return false;
  }
  return true;
}

std::size_t Length(const char* s) { return s ? std::char_traits<char>::length(s) : 0; }

}  // namespace

std::span<const FormRuleItem> FormRuleItems(int kind) {
  // The empty span makes an unknown kind end as kNoFormRule in LookupCodedEntry.
  if (kind < 0 || kind >= word_kind::kCount) return {};
  return detail::kFormRuleKinds[kind];
}

std::optional<std::size_t> SjisSuffixPosition(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return std::nullopt;
  const std::size_t wanted = text.size() - suffix.size();
  if (text.substr(wanted) != suffix) return std::nullopt;
  // The suffix must start where a character starts, not on the trail byte of one.
  std::size_t i = 0;
  while (i < wanted) i += CharLength(text, i);
  // Bytes 8D 73 75 end with "su", but the walk goes from 0 to 2 and misses position 1, so the
  // match is refused.
  if (i != wanted) return std::nullopt;
  return wanted;
}

int LookupCodedEntry(CodedEntryLookup& result, int kind, std::string_view word) {
  result = CodedEntryLookup{};
  if (!IsValidSjis(word)) return kNoFormRule;
  const RomanizedKana romanized = RomanizeKana(word);
  const FormRuleItem* found = nullptr;
  // Table order matters: "suru" must precede "ru", or 愛する would lose its "su-" form.
  for (const FormRuleItem& item : FormRuleItems(kind)) {
    if (ItemApplies(item, word, romanized)) {
      found = &item;
      break;
    }
  }
  if (found == nullptr) return kNoFormRule;
  result.forms = found->forms;
  if (found->forms.size() == 1) return 0;
  result.severalForms = kind == word_kind::kAdjective ? 1 : kind == word_kind::kVerb ? 2 : 0;
  for (const FormRuleForm& form : found->forms) {
    // 愛している as an adjective gives 愛する, then 愛す. An item may hold at most kMaxRuleForms forms, the
    // size of baseForms.
    std::string base(word.substr(0, word.size() - Length(form.ending)));
    if (form.baseEnding) base += form.baseEnding;
    result.baseForms[result.baseFormCount++] = std::move(base);
  }
  return 0;
}

int FormStemText(std::string* coded, int* formClass, int kind, std::string_view word,
                 std::optional<std::string_view> wantedBase) {
  CodedEntryLookup lookup;
  if (const int status = LookupCodedEntry(lookup, kind, word); status != 0) return status;
  std::size_t chosen = 0;
  if (lookup.severalForms != 0 && lookup.baseFormCount != 0 && wantedBase) {
    for (std::size_t i = 0; i < lookup.baseFormCount; ++i) {
      if (lookup.baseForms[i] == *wantedBase) {
        chosen = i;
        break;
      }
    }
  }
  const FormRuleForm& form = lookup.forms[chosen];
  if (coded != nullptr) {
    // The verb 愛する becomes "{愛}su-"; with wantedBase 愛すった it becomes "{愛す}r-".
    const std::string_view stem = word.substr(0, word.size() - Length(form.formEnding));
    const std::string_view tail = form.tail ? form.tail : "";
    std::string text;
    text.reserve(stem.size() + tail.size() + 2);
    text.push_back('{');
    text.append(stem);
    text.push_back('}');
    text.append(tail);
    *coded = std::move(text);
  }
  if (formClass != nullptr) *formClass = form.formClass;
  return 0;
}

bool FormIsAlternative(int kind, std::string_view word, std::optional<std::string_view> baseForm) {
  CodedEntryLookup lookup;
  if (LookupCodedEntry(lookup, kind, word) != 0) return false;
  // A single form leaves no base to choose, so naming one is refused.
  if (lookup.severalForms == 0) return !baseForm || baseForm->empty();
  if (!baseForm) return false;
  for (std::size_t i = 0; i < lookup.baseFormCount; ++i) {
    if (lookup.baseForms[i] == *baseForm) return true;
  }
  return false;
}

std::string FirstAlternativeForm(int kind, std::string_view word) {
  CodedEntryLookup lookup;
  // A one-form item also gives an empty result; HasFormRule tells that apart from no rule.
  if (LookupCodedEntry(lookup, kind, word) != 0 || lookup.baseFormCount == 0) return {};
  return lookup.baseForms[0];
}

bool HasFormRule(std::string_view word, int kind) {
  CodedEntryLookup lookup;
  return LookupCodedEntry(lookup, kind, word) == 0;
}

}  // namespace ej
