/*
 * Walks a compiled dictionary from entries to readings to paraphrases, gathering counts and
 * problem texts in one report, and separately measures how many distinct words of given texts can
 * be looked up. A bad code becomes a line in the report and the walk goes on, so one run lists the
 * problems of the whole dictionary. The helpers at the top decide which domains, form classes and
 * texts pass.
 */
#include "lexicon/dictionary_check.h"

#include <set>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/forms/form_classes.h"
#include "platform/text/cp932.h"

namespace lexicon {
namespace {

// Subject domains 1..58 that have a name; the others are holes in the numbering.
bool NamedDomain(std::uint32_t d) {
  // What passes is 1, 10 to 25, 27 to 40, 42 to 47 and 50 to 58.
  if (d < 1 || d > 58) return false;
  return !(d >= 2 && d <= 9) && d != 26 && d != 41 && d != 48 && d != 49;
}

// Inflecting form classes: a paraphrase under one of them must be stored coded.
bool Inflecting(int target) {
  // The name is looked up from the code, so the caller must have checked the range of `target`
  // first.
  const char* name = ej::TargetSymbolName(static_cast<ej::TargetSymbol>(target));
  const int form_class = ej::JapaneseFormClassNumber(std::string(":") + name);
  return form_class != 0 && form_class != ej::form_class::kN && form_class != ej::form_class::kAdv &&
         form_class != ej::form_class::kDet && form_class != ej::form_class::kConj;
}

bool IsAscii(const std::string& s) {
  // The cast matters where char is signed: a Shift-JIS lead byte would be negative there and pass
  // for ASCII.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

DictionaryReport CheckDictionary(const ej::Dictionary_EX& dictionary) {
  DictionaryReport report;
  std::set<std::string> headwords;
  for (auto it = dictionary.Begin(); !it.AtEnd(); it.Advance()) {
    ej::Entry_EX entry = it.Current();
    const std::string headword = entry.Headword();
    const std::string shown = platform::text::Cp932ToUtf8(headword);
    auto problem = [&](const std::string& what) { report.problems.push_back(shown + ": " + what); };
    ++report.entries;
    // Two entries with the same headword add two to `entries` but one to this set.
    headwords.insert(headword);
    std::size_t records = 0;
    for (auto f = entry.FinePOSes(); !f.AtEnd(); f.Advance()) {
      ej::FinePOS_EX reading = f.Current();
      ej::EntryRep_EX& rep = *reading.Rep();
      const auto pos = reading.Position();
      ++records;
      ++report.readings;
      // This check runs before conjugated forms are skipped, so their own POS codes are covered
      // too.
      const int code = rep.POSCode(pos);
      if (code <= 0 || code >= static_cast<int>(ej::kGrammarSymbolCount))
        problem("POS code " + std::to_string(code) + " names no grammar symbol");
      // A conjugated form reads its base's paraphrases and code pairs: check them once.
      if (!(reading.BaseFinePOS() == reading)) continue;
      ++report.base_readings;
      for (const auto& pair : reading.CodePairs())
        if (!NamedDomain(pair.domain))
          problem("subject domain " + std::to_string(pair.domain) + " has no name");
      for (auto p = reading.Paraphrases(); !p.AtEnd(); p.Advance()) {
        ej::Paraphrase_EX para = p.Current();
        ++report.paraphrases;
        const int target = rep.ParaphraseInflectionCode(para.Position());
        const std::string text = para.Text();
        const std::string text_shown = platform::text::Cp932ToUtf8(text);
        // Codes 0 and 1 are refused along with those past the table. The order of the branches
        // keeps Inflecting from seeing such a code.
        if (target <= 1 || target >= static_cast<int>(ej::kTargetSymbolCount)) {
          problem("paraphrase '" + text_shown + "': inflection code " + std::to_string(target) +
                  " names no target symbol");
        } else if (Inflecting(target) && !IsAscii(text) && text.find('{') == std::string::npos) {
          // An opening brace anywhere in the text counts as coded, and pure ASCII text is exempt.
          problem("paraphrase '" + text_shown +
                  "' :" + ej::TargetSymbolName(static_cast<ej::TargetSymbol>(target)) + " is not coded");
        }
      }
    }
    if (records == 0) problem("no readings");
  }
  report.headwords = headwords.size();
  return report;
}

Coverage MeasureCoverage(const ej::Dictionary_EX& dictionary, const std::vector<std::string>& texts) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::set<std::string> words;
  for (const std::string& text : texts) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (!letter(text[i])) {
        ++i;
        continue;
      }
      std::size_t start = i;
      // An apostrophe or hyphen stays in the word only when a letter follows: "well-known" is one
      // word, while "dogs' tails" gives "dogs" and "tails".
      while (i < text.size() && (letter(text[i]) || ((text[i] == '\'' || text[i] == '-') &&
                                                     i + 1 < text.size() && letter(text[i + 1]))))
        ++i;
      words.insert(text.substr(start, i - start));
    }
  }
  Coverage c;
  // The set keeps case apart, so "The" and "the" count as two words, each looked up as written and
  // in lower case.
  for (const std::string& w : words) {
    ++c.words;
    std::string lower = w;
    for (char& ch : lower)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (!dictionary.Lookup(w).AtEnd() || !dictionary.Lookup(lower).AtEnd()) ++c.known;
  }
  return c;
}

}  // namespace lexicon
