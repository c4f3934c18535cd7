/*
 * Produces English inflected forms and tests whether a phrase starts with a preposition. Inflect
 * opens the compiled dictionary and asks DictionaryForm first; an empty answer passes the word on
 * to RuleForm. A dictionary that cannot be opened or read therefore leaves the ending rules to
 * answer. No dictionary is kept between calls.
 */
#include "wordbook/inflection.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/entry.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "platform/files/native_path.h"

namespace wordbook {
namespace {

// Grammar codes from this value up, like negative ones, are skipped before their name is looked
// up.
constexpr int kGrammarCodeLimit = 15000;

// What a code asks of the dictionary: the word class letter its grammar code names begin with,
// and the letter the form code text of the wanted form holds at `position`.
struct FormQuery {
  char wordClass;
  char letter;
  std::size_t position;
};

std::optional<FormQuery> QueryFor(int code) {
  if (code == form_code::kNounPlural) return FormQuery{'N', 'P', 0};
  // Folds the transitive and then the intransitive codes onto the plain verb codes 5 to 8: 16 and
  // 11 both become 6. Code 14 belongs to neither range and ends in the default case.
  if (code >= 15 && code <= 18) code -= 10;
  if (code >= 10 && code <= 13) code -= 5;
  switch (code) {
    case form_code::kVerbPast:
      return FormQuery{'V', '2', 1};
    case form_code::kVerbThirdPerson:
      return FormQuery{'V', 'S', 0};
    case form_code::kVerbIng:
      return FormQuery{'V', 'G', 2};
    case form_code::kVerbPastParticiple:
      return FormQuery{'V', 'D', 3};
    default:
      return std::nullopt;
  }
}

// Reads the first form string of a reading. The field is a fixed array that may be filled to its
// end without a zero, so the length is bounded by its size as well.
std::string FormCodeText(const ej::FinePOS_EX& reading) {
  ej::FormStringSet set{};
  reading.Rep()->FormStrings(set, reading.Position());
  const auto& field = set.field[0];
  std::size_t length = 0;
  while (length < field.size() && field[length] != '\0') ++length;
  return std::string(field.data(), length);
}

// Counts y as a vowel, and every other character outside the list, even a digit, as a consonant.
bool IsVowel(char c) {
  switch (c) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
    case 'Y':
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
      return true;
    default:
      return false;
  }
}

// Does not depend on the locale and is defined for negative char values, which std::isspace is
// not.
bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool EndsWith(std::string_view word, std::string_view ending) {
  return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

// Sorted by their bytes; "through" stands twice, as it always has.
constexpr std::array<std::string_view, 70> kPrepositions = {
    "aboard",     "about",  "above",   "across",    "after",  "against", "albeit", "along",      "alongside",
    "amid",       "amidst", "among",   "around",    "as",     "at",      "before", "behind",     "below",
    "beneath",    "beside", "besides", "between",   "beyond", "by",      "circa",  "concerning", "despite",
    "down",       "during", "except",  "for",       "from",   "in",      "inside", "into",       "like",
    "minus",      "near",   "of",      "off",       "on",     "onto",    "out",    "over",       "past",
    "per",        "plus",   "re",      "regarding", "round",  "since",   "than",   "through",    "through",
    "throughout", "thru",   "till",    "to",        "toward", "towards", "under",  "underneath", "unlike",
    "until",      "up",     "upon",    "via",       "with",   "within",  "without"};

}  // namespace

// Goes through each reading of each entry found for the word, keeps those of the wanted word
// class, and collects the headwords of their forms whose code text has the wanted letter. Each
// reading offers at most one candidate, and the highest rank among them wins.
std::string DictionaryForm(const std::string& word, int code, const ej::Dictionary_EX& dictionary) {
  const std::optional<FormQuery> query = QueryFor(code);
  if (!query || dictionary.IsNull()) return {};
  std::string winner;
  // Empty until a candidate is found, so the first one is taken whatever its rank, even a negative
  // one.
  std::optional<std::int16_t> winnerRank;
  for (auto entries = dictionary.Lookup(word); !entries.AtEnd(); entries.Advance()) {
    const ej::Entry_EX entry = entries.Current();
    for (auto readings = entry.FinePOSes(); !readings.AtEnd(); readings.Advance()) {
      const ej::FinePOS_EX reading = readings.Current();
      ej::EntryRep_EX* rep = reading.Rep();
      // The lookup can lead to readings that belong to a different entry; only the word's own
      // count.
      if (rep == nullptr || !rep->IsSameEntry(*entry.Rep())) continue;
      const std::int16_t grammarCode = rep->POSCode(reading.Position());
      if (grammarCode < 0 || grammarCode >= kGrammarCodeLimit) continue;
      if (ej::GrammarSymbolName(static_cast<ej::GrammarCode>(grammarCode))[0] != query->wordClass) continue;

      std::vector<std::string> candidates;
      for (auto forms = reading.CFs(); !forms.AtEnd(); forms.Advance()) {
        const ej::FinePOS_EX form = forms.Current();
        const std::string codeText = FormCodeText(form);
        // The size is tested first because a code text may be too short to have a letter at that
        // position.
        if (codeText.size() > query->position && codeText[query->position] == query->letter) {
          candidates.push_back(form.Entry().Headword());
        }
      }
      if (candidates.empty()) continue;
      std::string candidate = candidates.front();
      // Of several forms the longest is taken, the earlier one on a tie: for "run", "running"
      // beats "run". A single form is accepted without a length test, so a past as short as "ran",
      // or one equal to the word, can stand.
      if (candidates.size() > 1) {
        for (const std::string& c : candidates) {
          if (c.size() > candidate.size()) candidate = c;
        }
        // Several forms none longer than the word itself: none is taken to be the inflection.
        if (word.size() >= candidate.size()) continue;
      }
      const std::int16_t rank = rep->PValue(reading.Position(), true);
      // The comparison is strict, so the earlier reading stays on equal ranks.
      if (!winnerRank || rank > *winnerRank) {
        winner = candidate;
        winnerRank = rank;
      }
    }
  }
  return winner;
}

std::string RuleForm(std::string_view word, int code) {
  while (!word.empty() && IsAsciiBlank(word.back())) word.remove_suffix(1);
  std::string w(word);
  const auto yAfterConsonant = [&] { return w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]); };
  switch (code) {
    case form_code::kNounPlural:
    case form_code::kVerbThirdPerson:
      // A single letter or an empty text takes a plain s before the endings are looked at: "x"
      // gives "xs", not "xes".
      if (w.size() < 2) return w + "s";
      // So "dish" gives "dishes" and "go" gives "goes".
      for (std::string_view ending : {"s", "sh", "ch", "o", "x", "z"}) {
        if (EndsWith(w, ending)) return w + "es";
      }
      // "city" becomes "cities", but "boy" has a vowel before its y and becomes "boys".
      if (yAfterConsonant()) return w.substr(0, w.size() - 1) + "ies";
      return w + "s";
    case form_code::kVerbPast:
    case form_code::kVerbPastParticiple:
      if (w.size() <= 1) return w + "ed";
      // "like" gives "liked", "carry" gives "carried" and "play" gives "played".
      if (w.back() == 'e') return w + "d";
      if (yAfterConsonant()) return w.substr(0, w.size() - 1) + "ied";
      return w + "ed";
    case form_code::kVerbIng:
      // A final e is dropped, as in "make" and "making", but a double e stays: "see" gives
      // "seeing".
      if (w.size() >= 2 && w.back() == 'e' && !EndsWith(w, "ee")) return w.substr(0, w.size() - 1) + "ing";
      return w + "ing";
    case form_code::kComparative:
      return "more " + w;
    case form_code::kSuperlative:
      return "most " + w;
    default:
      return w;
  }
}

std::string Inflect(const std::string& word, int code, const std::string& systemDictionaryPath) {
  if (word.empty()) return {};
  // Keeps its place as the dictionary to ask when the path has no native form, the file does not
  // open or its content is refused.
  ej::Dictionary_EX lookup = ej::CreateTemporaryDictionary();
  if (const std::optional<std::string> native = platform::files::NativePath(systemDictionaryPath)) {
    // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
    const int fd = ::open(native->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      try {
        // If this throws, the assignment has not taken place: lookup is still the temporary
        // dictionary, and the descriptor is still ours to close.
        lookup = ej::OpenCompiledDictionary(fd);  // owns the descriptor from here on
      } catch (...) {
        ::close(fd);  // not a compiled dictionary: the rules alone decide
      }
    }
  }
  std::string result;
  try {
    result = DictionaryForm(word, code, lookup);
  } catch (...) {
    // A dictionary damaged inside: the rules decide.
    result.clear();
  }
  // An empty result covers an unknown word, a code the dictionary is not asked about and a failed
  // lookup alike. The past of "go" is "went" if the dictionary supplies it, else "goed" by the
  // rules.
  return result.empty() ? RuleForm(word, code) : result;
}

// A phrase without a blank is compared whole. An empty phrase, or one that begins with a blank,
// has an empty first word and gives false.
bool IsPreposition(std::string_view phrase) {
  std::size_t end = 0;
  while (end < phrase.size() && !IsAsciiBlank(phrase[end])) ++end;
  const std::string_view first = phrase.substr(0, end);
  for (std::string_view preposition : kPrepositions) {
    if (preposition == first) return true;
    // Stops at the first table word past the one sought, which is right only while the table stays
    // sorted by bytes. For "because of" the search ends at "before".
    if (preposition > first) return false;
  }
  return false;
}

}  // namespace wordbook
