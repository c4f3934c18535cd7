#include "engine/dictionary/forms/paraphrase_display.h"

#include "engine/dictionary/base/byte_string.h"
#include "engine/dictionary/forms/form_classes.h"
#include "engine/dictionary/forms/form_rules.h"
#include "engine/transfer/kana/romaji_kana.h"

namespace ej {

namespace {

constexpr ConjugationRowKey kVerbRows[] = {
    {42, "ru"}, {43, "ru"}, {44, "ru"}, {45, "uru"}, {46, "ru"}, {47, "ru"}, {34, "u"}, {33, "u"}, {32, "u"},
    {38, "u"},  {39, "u"},  {36, "u"},  {31, "u"},   {35, "u"},  {37, "u"},  {40, "u"}, {41, "u"},
};
constexpr ConjugationRowKey kAdjectivalRows[] = {
    {101, "i"},      {146, "na"},    {147, "na"},     {148, "no"},    {174, ""},       {145, ""},
    {159, "ru"},     {156, "ru"},    {157, "ru"},     {158, "uru"},   {0, "u"},        {0, "u"},
    {150, "u"},      {149, "u"},     {151, "u"},      {0, "u"},       {0, "ru"},       {152, "u"},
    {153, "u"},      {154, "u"},     {155, "u"},      {117, "ta"},    {116, "ta"},     {114, "ta"},
    {115, "ta"},     {103, "da"},    {102, "da"},     {104, "da"},    {105, "da"},     {107, "deiru"},
    {106, "deiru"},  {108, "deiru"}, {109, "deiru"},  {144, "ta"},    {123, "ta"},     {124, "ta"},
    {125, "ita"},    {171, "ta"},    {118, "ta"},     {119, "ta"},    {120, "ita"},    {121, "ta"},
    {122, "ta"},     {134, "teiru"}, {131, "teiru"},  {132, "teiru"}, {133, "iteiru"}, {172, "teiru"},
    {126, "teiru"},  {127, "teiru"}, {128, "iteiru"}, {129, "teiru"}, {130, "teiru"},  {111, "deiru"},
    {110, "deiru"},  {112, "deiru"}, {113, "deiru"},  {143, "teiru"}, {140, "teiru"},  {141, "teiru"},
    {142, "iteiru"}, {173, "teiru"}, {135, "teiru"},  {136, "teiru"}, {137, "iteiru"}, {138, "teiru"},
    {139, "teiru"},
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The rule kind that matches the English reading's part of speech, or -1. The names are matched
// by their beginning, not whole: verb readings carry VT01, VI07 and the like, and no symbol is
// named "V" alone, so a whole-name match would never show a verb through its form rules. Codes
// from 1,580 on name no symbol and so count as none, like the codes of 15,000 and more.
int KindOfReading(GrammarCode pos) {
  const std::string_view name = GrammarSymbolName(pos);  // empty from 1,580 on
  if (StartsWith(name, "N")) return word_kind::kNoun;
  if (StartsWith(name, "V")) return word_kind::kVerb;
  if (StartsWith(name, "ADJ")) return word_kind::kAdjective;
  if (StartsWith(name, "ADV")) return word_kind::kAdverb;
  return -1;
}

// The dictionary form through the conjugation table of the target's class, when it has a row.
bool DisplayByConjugationTable(const std::string& s, TargetSymbol target, std::string& out) {
  const int wordClass = TargetSymbolWordClass(target);
  const int table = wordClass == target_class::kVerb        ? kVerbConjugationTable
                    : wordClass == target_class::kAdjective ? kAdjectivalConjugationTable
                                                            : -1;
  const std::uint32_t category = TargetSymbolCategoryCode(target);
  if (table < 0 || category == 0) return false;
  for (const ConjugationRowKey& row : ConjugationTableRows(table)) {
    if (row.categoryCode == category) {
      out = KanaOfString(s + row.dictionaryFormEnding);
      return true;
    }
  }
  return false;
}

// Turns the coded form "{stem}tail" back into the word through the form rule that made it.
std::string DisplayByFormRule(const std::string& s, TargetSymbol target, int kind) {
  const std::string_view targetName = TargetSymbolName(target);
  for (const FormRuleItem& item : FormRuleItems(kind)) {
    for (const FormRuleForm& form : item.forms) {
      if (targetName != JapaneseFormClassTag(form.formClass)) continue;
      const std::string_view tail = form.tail ? form.tail : "";
      if (s.size() < tail.size() + 1) continue;
      const std::size_t cut = s.size() - tail.size();
      if (std::string_view(s).substr(cut) != tail || s[cut - 1] != '}') continue;
      return KanaOfRomaji(s.substr(0, cut) + (form.formEnding ? form.formEnding : ""));
    }
  }
  return {};
}

}  // namespace

std::span<const ConjugationRowKey> ConjugationTableRows(int table) {
  if (table == kVerbConjugationTable) return kVerbRows;
  if (table == kAdjectivalConjugationTable) return kAdjectivalRows;
  return {};
}

std::string ParaphraseDisplayText(std::string_view text, TargetSymbol target, GrammarCode pos) {
  const std::string s = StripMO2(std::string(text).c_str());
  if (s.empty()) return {};
  std::string out;
  if (DisplayByConjugationTable(s, target, out)) return out;
  const int kind = KindOfReading(pos);
  if (kind >= 0) {
    out = DisplayByFormRule(s, target, kind);
    if (!out.empty()) return out;
  }
  return KanaOfString(s);
}

}  // namespace ej
