/*
 * Reads a list of accepted Japanese choices and scores a dictionary against it, one result for
 * each row. ParseGoldList turns the text into rows, and ScoreAgainstGold gathers the base readings
 * of each headword, chooses one by part of speech and compares its first paraphrase with the row's
 * choices. GoldPosOfSymbol and StandsInFor link grammar symbols to the list's parts of speech, the
 * first being tried on all readings before the second. A row without a usable reading stays in the
 * results as not accepted, so it lowers the share.
 */
#include "lexicon/gold_check.h"

#include <initializer_list>

#include "dictc/japanese_coding.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/forms/paraphrase_display.h"
#include "platform/text/cp932.h"

namespace lexicon {
namespace {

constexpr std::string_view kNone = "(none)";

// The pieces are views into `s`, which must outlive them. Empty pieces are kept, so "a||b" gives
// three and an empty text gives one; callers drop those they don't want.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = s.find(sep, start);
    out.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Texts that give no Japanese of their own: the null marker, and the definite article's "sono",
// which the generation drops unless articles are shown.
bool GivesNothing(const std::string& stored) { return stored == "zxj" || stored == "sono"; }

// Whether the accepted UTF-8 text is the stored one: as stored, coded under the paraphrase's
// form tag, or (romaji particles) as the text the user is shown.
bool Matches(const std::string& acceptedUtf8, const std::string& stored, const std::string& shownUtf8,
             std::string_view tag) {
  // "(none)" is settled here and is not tried as Japanese text.
  if (acceptedUtf8 == kNone) return GivesNothing(stored);
  std::size_t replaced = 0;
  // A choice that loses a character in the conversion is refused, since the altered text could
  // match something the list never said.
  const std::string sjis = platform::text::Utf8ToCp932(acceptedUtf8, &replaced);
  if (replaced != 0 || sjis.empty()) return false;
  if (sjis == stored || acceptedUtf8 == shownUtf8) return true;
  std::string error;
  // Text that cannot be coded under this tag is no error here; the trial with the particle removed
  // still follows.
  if (auto coded = dictc::CodeJapaneseText(sjis, tag, error); coded && *coded == stored) return true;
  // An adjective a reader writes with its particle (最初の, 静かな) is stored without it.
  for (std::string_view particle : {"\xe3\x81\xae", "\xe3\x81\xaa"}) {
    // The size test keeps a choice that is nothing but the particle from being cut to empty text.
    // 静かな goes from 9 bytes to 6 and is compared again as 静か; each call shortens the text, so the
    // recursion ends.
    if (acceptedUtf8.size() > particle.size() &&
        std::string_view(acceptedUtf8).substr(acceptedUtf8.size() - particle.size()) == particle)
      return Matches(acceptedUtf8.substr(0, acceptedUtf8.size() - particle.size()), stored, shownUtf8, tag);
  }
  return false;
}

}  // namespace

std::string_view GoldPosOfSymbol(std::string_view s) {
  // These names are compared whole. "N" as a prefix would also take in NUMBER, NOR and NEG, which
  // belong to other parts of speech.
  static const std::pair<const char*, const char*> kExact[] = {
      {"N", "noun"},       {"N1", "noun"},     {"N2", "noun"},       {"NCOMP", "noun"},
      {"HAVE", "verb"},    {"BE", "verb"},     {"HAVEVT01", "verb"}, {"ABOUT", "prep"},
      {"OF", "prep"},      {"TO", "prep"},     {"OVER", "prep"},     {"ART", "det"},
      {"ART2", "det"},     {"ART3", "det"},    {"DET", "det"},       {"DEMO", "det"},
      {"PREDET", "det"},   {"THIS", "det"},    {"EVERY", "det"},     {"ALL", "det"},
      {"AUX", "aux"},      {"NUMBER", "num"},  {"ORDINAL", "num"},   {"INTERJ", "interj"},
      {"HELLO", "interj"}, {"CONJ", "conj"},   {"SCONJ", "conj"},    {"CONJWHETHER", "conj"},
      {"IF", "conj"},      {"THOUGH", "conj"}, {"OR", "conj"},       {"NOR", "conj"},
      {"THAN", "conj"},    {"PRN", "pron"},    {"PRN2", "pron"},     {"WHQ", "pron"},
      {"WHAT", "pron"},    {"WHOSE", "pron"},  {"WHQADV", "adv"},    {"NEG-ADV", "adv"},
      {"DET-ALL", "det"},  {"NEG-DET", "det"}, {"NEG-PRN", "pron"},  {"HOW", "adv"},
      {"WHY", "adv"},      {"THERE", "adv"},   {"HERE", "adv"},      {"NEG", "adv"},
      {"TOO", "adv"},      {"ONCE", "adv"},    {"THEN", "adv"},      {"HOWEVER", "adv"}};
  for (auto [name, pos] : kExact)
    if (s == name) return pos;
  // Families with many members are recognised by prefix, after the exact names. HAVEVT01 does not
  // begin with VT, which is why it needs its place in the table.
  if (StartsWith(s, "VT") || StartsWith(s, "VI")) return "verb";
  if (StartsWith(s, "ADJ")) return "adj";
  if (StartsWith(s, "ADV")) return "adv";
  if (StartsWith(s, "PREP")) return "prep";
  if (StartsWith(s, "INTERJ")) return "interj";
  if (StartsWith(s, "CONJ")) return "conj";
  // An empty answer equals no part of speech from ParseGoldList, which refuses rows where that
  // field is empty.
  return {};
}

bool StandsInFor(std::string_view s, std::string_view pos) {
  // A name ending in "*" matches as a prefix, any other as a whole: "DET*" takes DET and DET-ALL
  // but not NEG-DET, and "PREP" takes PREP alone. The names must not be empty, because back() is
  // called on them.
  auto any = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
      if (s == n || (n.back() == '*' && StartsWith(s, n.substr(0, n.size() - 1)))) return true;
    return false;
  };
  if (pos == "det") return any({"WHQ", "WHAT", "WHOSE", "NEG-DET", "DET*"});
  if (pos == "pron") return any({"NEG-PRN", "WHQ", "WHAT", "DET*"});
  if (pos == "adj") return any({"DET*", "ORDINAL"});
  if (pos == "adv") return any({"NEG-ADV", "PREP", "ORDINAL"});
  if (pos == "noun") return any({"TITLE*"});
  if (pos == "conj") return any({"DET*"});
  return false;
}

std::vector<GoldRow> ParseGoldList(std::string_view tsv, std::vector<std::string>& errors) {
  std::vector<GoldRow> rows;
  std::size_t number = 0;
  for (std::string_view line : Split(tsv, '\n')) {
    // Blank lines and the heading are counted too, so the number in an error is the line's place
    // in the text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || (number == 1 && StartsWith(line, "rank\t"))) continue;
    const auto fields = Split(line, '\t');
    // The rank is not looked at, and the notes may be absent, so four fields are enough.
    if (fields.size() < 4 || fields[1].empty() || fields[2].empty() || fields[3].empty()) {
      errors.push_back("line " + std::to_string(number) + ": not rank, english, pos, japanese");
      continue;
    }
    GoldRow row{std::string(fields[1]), std::string(fields[2]), {}};
    for (std::string_view choice : Split(fields[3], '|'))
      if (!choice.empty()) row.accepted.emplace_back(choice);
    // A field such as "|" passes the test for an empty field but leaves no choice once the empty
    // pieces are dropped.
    if (row.accepted.empty()) {
      errors.push_back("line " + std::to_string(number) + ": no Japanese choice");
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

GoldScore ScoreAgainstGold(const ej::Dictionary_EX& dictionary, const std::vector<GoldRow>& rows) {
  GoldScore score;
  for (const GoldRow& row : rows) {
    GoldResult result{row, {}, {}, false};
    // The base readings of the headword (as written, else with a capital), in stored order.
    std::vector<ej::FinePOS_EX> readings;
    // Only a first letter from a to z is changed, by the ASCII distance of 32: "ms" gives "Ms". A
    // word already written with a capital stays the same, and the second pass then repeats the
    // first.
    std::string capital = row.english;
    if (!capital.empty() && capital[0] >= 'a' && capital[0] <= 'z')
      capital[0] = static_cast<char>(capital[0] - 32);
    // The lookup ignores case: the entries written as the word come first (cup before Cup, the
    // constellation), then those written with a capital (Ms before MS), then any other.
    for (int pass = 0; pass < 3 && readings.empty(); ++pass)
      for (auto e = dictionary.Lookup(pass == 1 ? capital : row.english); !e.AtEnd(); e.Advance()) {
        const std::string headword = e.Current().Headword();
        const bool fits = pass == 0 ? headword == row.english : pass == 1 ? headword == capital : true;
        if (!fits) continue;
        // Conjugated forms are left out. If a pass yields no base reading, even though an entry
        // fitted, the next pass is tried.
        for (auto f = e.Current().FinePOSes(); !f.AtEnd(); f.Advance())
          if (f.Current().BaseFinePOS() == f.Current()) readings.push_back(f.Current());
      }
    auto symbolOf = [](const ej::FinePOS_EX& reading) -> std::string {
      const int code = reading.Rep()->POSCode(reading.Position());
      if (code <= 0 || code >= static_cast<int>(ej::kGrammarSymbolCount)) return {};
      const char* name = ej::GrammarSymbolName(static_cast<ej::GrammarCode>(code));
      return name ? name : "";
    };
    // A reading of the row's part of speech; failing that, one of the closed class the engine
    // reads the word as instead (many: a determiner; up: a preposition used alone).
    const ej::FinePOS_EX* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass)
      for (const ej::FinePOS_EX& reading : readings) {
        const std::string symbol = symbolOf(reading);
        const bool fits = pass == 0 ? GoldPosOfSymbol(symbol) == row.pos : StandsInFor(symbol, row.pos);
        // A reading without paraphrases is passed over, which is what allows the first paraphrase
        // to be read below without another check.
        if (fits && !reading.Paraphrases().AtEnd()) {
          chosen = &reading;
          break;
        }
      }
    if (!chosen) {
      // With readings N and ART the symbol becomes "/N/ART"; a code outside the symbol table adds
      // a bare "/".
      for (const ej::FinePOS_EX& reading : readings) result.symbol += "/" + symbolOf(reading);
    } else {
      ej::EntryRep_EX& rep = *chosen->Rep();
      const int code = rep.POSCode(chosen->Position());
      const ej::Paraphrase_EX first = chosen->Paraphrases().Current();
      const std::string stored = first.Text();
      // The paraphrase's inflection code supplies the tag under which accepted texts are coded, so
      // both sides are compared in the same form.
      const auto target = static_cast<ej::TargetSymbol>(rep.ParaphraseInflectionCode(first.Position()));
      const char* tag = ej::TargetSymbolName(target);
      const std::string shown = platform::text::Cp932ToUtf8(
          ej::ParaphraseDisplayText(stored, target, static_cast<ej::GrammarCode>(code)));
      result.symbol = symbolOf(*chosen);
      // A text that gives nothing is reported as "(none)", as the list writes it; the stored text
      // serves when the display text is empty.
      result.first = GivesNothing(stored) ? std::string(kNone)
                     : !shown.empty()     ? shown
                                          : platform::text::Cp932ToUtf8(stored);
      for (const std::string& a : row.accepted)
        if (Matches(a, stored, shown, tag ? tag : "")) result.accepted = true;
    }
    // The count is taken before the result is moved into the list.
    if (result.accepted) ++score.accepted;
    score.results.push_back(std::move(result));
  }
  return score;
}

}  // namespace lexicon
