/*
 * Gathers English for Japanese words from a hand-written core, EDICT entries and lists of names,
 * and hands it out as phase records and alternatives entries. Words are kept under their EUC-JP
 * headword and the symbol id of their category. AddCore has to run before AddEdict: an EDICT word
 * whose key the core holds is turned into alternatives for the core's word, and potentials take
 * their English from the core's verbs. Where EDICT words compete for one key the lower rank wins,
 * and among names the lower cost. Records and Alternatives read what has been gathered by then, so
 * they come last.
 */
#include "tools/classic-je-dict/je_dictionary_source.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "classic/common/kanji_code.h"
#include "lexicon/edict_inversion.h"
#include "platform/text/cp932.h"
#include "tools/classic-je-dict/name_romanizer.h"

namespace classic {

namespace {

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// RECORD(line number, words) for each line that holds words once its "#" comment is cut off;
// false as soon as RECORD is.
template <typename Record>
bool ForEachRecord(std::string_view text, Record record) {
  std::istringstream in{std::string(text)};
  std::string line;
  // Blank and comment lines are counted too, so the number given to the record function is the
  // line's place in the source.
  for (int number = 1; std::getline(in, line); ++number) {
    // The cut is made at the first "#" wherever it stands, so a value cannot hold one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto words = Words(line);
    if (!words.empty() && !record(number, words)) return false;
  }
  return true;
}

bool Has(const std::vector<std::string>& tags, std::string_view tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// substr stops at the end of the text, so a text shorter than the start compares unequal and needs
// no length test.
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Lower-case letters alone, and "y" counts as a consonant; the spelling rules below build on that.
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// A verb of one syllable ending in one vowel and one consonant doubles that consonant (stop,
// stopped); w, x and y never double.
bool DoublesItsEnd(const std::string& verb) {
  const std::size_t n = verb.size();
  // Three letters are needed because verb[n - 3] is read below. A phrase is refused here, so
  // AddEdictWord passes the first word by itself.
  if (n < 3 || verb.find(' ') != std::string::npos) return false;
  const char last = verb[n - 1];
  if (IsVowel(last) || last == 'w' || last == 'x' || last == 'y') return false;
  // "stop" passes with its single "o" between consonants; "cook" fails on its two vowels and
  // "help" on the "l" before its last letter.
  if (!IsVowel(verb[n - 2]) || IsVowel(verb[n - 3])) return false;
  // Counts runs of vowels as syllables: "stop" has one, while "visit" has two and keeps its single
  // "t".
  int vowels = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (IsVowel(verb[i]) && (i == 0 || !IsVowel(verb[i - 1]))) ++vowels;
  return vowels == 1;
}

// Tells "study" (studied, studies) from "play" (played, plays).
bool ConsonantY(const std::string& w) {
  return w.size() >= 2 && w.back() == 'y' && !IsVowel(w[w.size() - 2]);
}

// The tests go from the special to the general: stop gives stopped, study studied, use used and
// walk walked. The verb must not be empty, since its last letter is read.
std::string RegularPast(const std::string& verb, bool doubles) {
  if (doubles) return verb + verb.back() + "ed";
  if (ConsonantY(verb)) return verb.substr(0, verb.size() - 1) + "ied";
  if (verb.back() == 'e') return verb + "d";
  return verb + "ed";
}

// The values of a core property: "," between them, "\," for a comma inside one.
std::vector<std::string> SplitValues(const std::string& text) {
  // Starts with one empty value, so empty text gives one empty value and "a," gives "a" and "".
  // The text a\,b,c gives "a,b" and "c"; a backslash before another character is kept as it is.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
      out.back() += ',';
      ++i;
    } else if (text[i] == ',') {
      out.emplace_back();
    } else {
      out.back() += text[i];
    }
  }
  return out;
}

// "be" and "have" are answered first because the endings would give "bes" and "haves". The rest go
// by ending: study gives studies, watch watches, go goes and play plays. The verb must not be
// empty.
std::string ThirdPerson(const std::string& verb) {
  if (verb == "be") return "is";
  if (verb == "have") return "has";
  if (ConsonantY(verb)) return verb.substr(0, verb.size() - 1) + "ies";
  const char last = verb.back();
  // A verb of one letter has no last two, so the letter itself stands in and matches neither "sh"
  // nor "ch".
  const std::string two = verb.size() >= 2 ? verb.substr(verb.size() - 2) : verb;
  if (last == 's' || last == 'x' || last == 'z' || last == 'o' || two == "sh" || two == "ch")
    return verb + "es";
  return verb + "s";
}

// Doubling is settled by the caller: stop gives stopping. Then lie gives lying, and make drops its
// "e" for making, while see keeps it for seeing because a vowel stands before the last letter.
std::string Participle(const std::string& verb, bool doubles) {
  if (verb == "be") return "being";
  if (doubles) return verb + verb.back() + "ing";
  const std::size_t n = verb.size();
  if (n >= 2 && verb.compare(n - 2, 2, "ie") == 0) return verb.substr(0, n - 2) + "ying";
  if (n >= 3 && verb.back() == 'e' && !IsVowel(verb[n - 2])) return verb.substr(0, n - 1) + "ing";
  return verb + "ing";
}

// The properties whose values are English text; the others hold the grammar's codes.
bool IsEnglishText(const std::string& property) {
  // AddCore sends ASCII values of these properties through WideEnglish and stores ASCII values of
  // other properties unchanged, so a new property with English text has to be listed here.
  static const char* const kEnglish[] = {"E_LEX",    "E_PAST", "E_PP",   "E_3S",    "E_ING",      "E_PL",
                                         "E_POSS",   "E_PREP", "E_CONJ", "E_LANG",  "E_TIMEPREP", "E_OBJPREP",
                                         "E_BECOMP", "E_NAME", "E_ANY",  "E_EVERY", "E_NONE"};
  return std::find(std::begin(kEnglish), std::end(kEnglish), property) != std::end(kEnglish);
}

// Judges the first word by its ending, and counts the ending only when at least three letters
// stand before it. So "drawing up" is refused for "drawing", while "bring" and "deal" pass
// although they end in "ing" and "al".
bool CanBeAVerb(const std::string& gloss) {
  const std::string first = gloss.substr(0, gloss.find(' '));
  for (const char* ending : {"ing", "ment", "tion", "sion", "ance", "ence", "ity", "ness", "al"})
    if (first.size() > std::strlen(ending) + 2 &&
        first.compare(first.size() - std::strlen(ending), std::string::npos, ending) == 0)
      return false;
  return true;
}

// Categories without a class of their own here, such as ADJV or SUFFIX, are looked up with the
// cost of a noun.
lexicon::WordClass CostClass(const std::string& category) {
  if (category == "V") return lexicon::WordClass::kVerb;
  if (category == "ADJ") return lexicon::WordClass::kAdjective;
  if (category == "ADV") return lexicon::WordClass::kAdverb;
  return lexicon::WordClass::kNoun;
}

// The glosses of the entry's senses of the category after the one chosen, as the grammar would
// take them, each once and at most kMostAlternatives; obsolete senses are left out.
constexpr std::size_t kMostAlternatives = 8;
// An alternatives key holds 31 bytes.
constexpr std::size_t kAlternativesKeyBytes = 32;

std::vector<std::string> OtherRenderings(const lexicon::EdictEntry& entry, const std::string& category,
                                         const std::string& chosen) {
  std::vector<std::string> out;
  for (const auto& sense : entry.senses) {
    const auto c = TreeCategory(sense.pos);
    // When renderings of a verb are wanted, noun senses tagged "vs" count as well, as AddEdict
    // makes verbs of such nouns. Their glosses still have to pass CanBeAVerb below.
    const bool asVerb = category == "V" && c && *c == "N" && Has(sense.pos, "vs");
    if (!c || (*c != category && !asVerb) || Has(sense.misc, "arch") || Has(sense.misc, "obs")) continue;
    for (const std::string& gloss : sense.glosses) {
      // The gloss is brought into the form of the chosen one before they are compared, so that a
      // leading "to " does not make the same verb look like another rendering.
      const auto english = GrammarGloss(gloss, category);
      if (!english || (asVerb && !CanBeAVerb(*english)) || *english == chosen ||
          std::find(out.begin(), out.end(), *english) != out.end())
        continue;
      out.push_back(*english);
      if (out.size() == kMostAlternatives) return out;
    }
  }
  return out;
}
// "at" for a time of the clock, "on" for a day of the week, nothing for other nouns.
const char* TimePreposition(const std::string& english) {
  const auto ends = [&](std::string_view end) {
    return english.size() >= end.size() && english.compare(english.size() - end.size(), end.size(), end) == 0;
  };
  // Clock times are matched by their ending, so "3 o'clock" gets "at" whatever the hour. A day has
  // to be the whole text: "Monday" gets "on", "Monday morning" gets no preposition.
  if (ends("o'clock") || ends("noon") || ends("midnight")) return "at";
  for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
    if (english == day) return "on";
  return nullptr;
}

// The preposition an English verb puts before its object, for the verbs that take one.
const char* ObjectPreposition(const std::string& verb) {
  static const std::map<std::string, const char*, std::less<>> kVerbs = {
      {"wait", "for"},   {"look", "at"},     {"listen", "to"},    {"search", "for"},   {"depend", "on"},
      {"reply", "to"},   {"belong", "to"},   {"apologize", "to"}, {"apologise", "to"}, {"care", "for"},
      {"hope", "for"},   {"arrive", "at"},   {"laugh", "at"},     {"stare", "at"},     {"complain", "about"},
      {"talk", "about"}, {"think", "about"}, {"ask", "for"},      {"pay", "for"}};
  // The whole English is looked up, so "wait" gives "for", while a phrase such as "look after" is
  // not found and gets no second preposition.
  const auto it = kVerbs.find(verb);
  return it == kVerbs.end() ? nullptr : it->second;
}

// The classes of an English noun the grammar needs: a person (who; to a person) and a mass noun
// (water, music: no "a").
std::vector<std::pair<std::string, std::vector<std::string>>> NounClasses(const std::string& english) {
  // Both word lists are matched against the whole English text, which is why "younger brother" has
  // an entry beside "brother".
  static const std::set<std::string, std::less<>> kPeople = {"person",
                                                             "people",
                                                             "man",
                                                             "men",
                                                             "woman",
                                                             "women",
                                                             "child",
                                                             "children",
                                                             "boy",
                                                             "girl",
                                                             "baby",
                                                             "kid",
                                                             "friend",
                                                             "teacher",
                                                             "student",
                                                             "pupil",
                                                             "doctor",
                                                             "nurse",
                                                             "parent",
                                                             "parents",
                                                             "father",
                                                             "mother",
                                                             "son",
                                                             "daughter",
                                                             "brother",
                                                             "sister",
                                                             "younger brother",
                                                             "older brother",
                                                             "younger sister",
                                                             "older sister",
                                                             "husband",
                                                             "wife",
                                                             "uncle",
                                                             "aunt",
                                                             "cousin",
                                                             "grandfather",
                                                             "grandmother",
                                                             "grandchild",
                                                             "nephew",
                                                             "niece",
                                                             "neighbor",
                                                             "neighbour",
                                                             "guest",
                                                             "customer",
                                                             "visitor",
                                                             "boss",
                                                             "colleague",
                                                             "stranger",
                                                             "adult",
                                                             "everyone",
                                                             "everybody",
                                                             "someone",
                                                             "somebody",
                                                             "author",
                                                             "writer",
                                                             "novelist",
                                                             "poet",
                                                             "artist",
                                                             "painter",
                                                             "singer",
                                                             "musician",
                                                             "pianist",
                                                             "actor",
                                                             "actress",
                                                             "player",
                                                             "driver",
                                                             "lawyer",
                                                             "police officer",
                                                             "policeman",
                                                             "president",
                                                             "king",
                                                             "queen",
                                                             "prince",
                                                             "princess",
                                                             "manager",
                                                             "employee",
                                                             "worker",
                                                             "classmate",
                                                             "girlfriend",
                                                             "boyfriend",
                                                             "lover",
                                                             "tourist",
                                                             "passenger",
                                                             "patient",
                                                             "scientist",
                                                             "engineer",
                                                             "farmer",
                                                             "soldier",
                                                             "secretary",
                                                             "clerk",
                                                             "waiter",
                                                             "waitress",
                                                             "cook",
                                                             "owner",
                                                             "leader",
                                                             "member",
                                                             "human being",
                                                             "resident",
                                                             "inhabitant",
                                                             "citizen",
                                                             "partner",
                                                             "foreigner",
                                                             "professor",
                                                             "dentist",
                                                             "pilot"};
  static const std::set<std::string, std::less<>> kMass = {
      "water",       "milk",       "tea",       "coffee",     "juice",     "beer",        "wine",
      "sake",        "rice",       "bread",     "meat",       "beef",      "pork",        "salt",
      "sugar",       "butter",     "cheese",    "soup",       "ice",       "food",        "money",
      "information", "advice",     "news",      "music",      "homework",  "work",        "weather",
      "rain",        "snow",       "air",       "furniture",  "luggage",   "baggage",     "equipment",
      "knowledge",   "help",       "love",      "peace",      "happiness", "health",      "electricity",
      "gas",         "oil",        "traffic",   "research",   "progress",  "fun",         "damage",
      "permission",  "luck",       "patience",  "courage",    "education", "history",     "science",
      "nature",      "grass",      "sand",      "blood",      "smoke",     "garbage",     "trash",
      "mail",        "poetry",     "grammar",   "clothing",   "software",  "data",        "sunlight",
      "wood",        "breakfast",  "lunch",     "dinner",     "soccer",    "baseball",    "tennis",
      "football",    "basketball", "golf",      "volleyball", "chess",     "mathematics", "math",
      "physics",     "chemistry",  "economics", "literature", "art",       "medicine",    "violence",
      "freedom",     "justice",    "silence",   "space",      "scenery"};
  // Plurals the word builder's rules do not make.
  static const std::map<std::string, const char*, std::less<>> kPlurals = {
      {"child", "children"}, {"man", "men"},     {"woman", "women"}, {"person", "people"},
      {"foot", "feet"},      {"tooth", "teeth"}, {"mouse", "mice"},  {"sheep", "sheep"},
      {"fish", "fish"},      {"deer", "deer"},   {"wife", "wives"},  {"knife", "knives"},
      {"leaf", "leaves"},    {"life", "lives"},  {"wolf", "wolves"}, {"policeman", "policemen"}};
  // One noun can get several properties: "child" gets E_PLURAL with "children" and E_HUMAN, "fish"
  // gets E_PLURAL alone, and an unlisted noun gets none. The plural is English text and is
  // widened; "T" is a code and stays ASCII.
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  if (const auto plural = kPlurals.find(english); plural != kPlurals.end())
    out.push_back({"E_PLURAL", {WideEnglish(plural->second)}});
  if (kPeople.count(english)) out.push_back({"E_HUMAN", {"T"}});
  if (kMass.count(english)) out.push_back({"E_MASS", {"T"}});
  return out;
}

// Every character of the UTF-8 text is of three bytes and between first and last.
bool AllInRange(const std::string& utf8, unsigned first, unsigned last) {
  // Empty text is refused, so a missing spelling does not count as kana.
  if (utf8.empty() || utf8.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < utf8.size(); i += 3) {
    const auto a = static_cast<unsigned char>(utf8[i]), b = static_cast<unsigned char>(utf8[i + 1]),
               c = static_cast<unsigned char>(utf8[i + 2]);
    // Joins the payload bits of the three bytes: E3 82 A2 gives 0x3000 + 0x80 + 0x22 = 0x30A2, the
    // katakana ア. The test below also wants a three-byte lead, which refuses "abc" although its
    // length is a multiple of three.
    const unsigned code = ((a & 0x0F) << 12) | ((b & 0x3F) << 6) | (c & 0x3F);
    if ((a & 0xF0) != 0xE0 || code < first || code > last) return false;
  }
  return true;
}
// Katakana and the long vowel mark alone (U+30A1 to U+30FC).
bool AllKatakana(const std::string& utf8) { return AllInRange(utf8, 0x30A1, 0x30FC); }
// U+3041 to U+3096. The long vowel mark is U+30FC and lies outside, so a word holding it does not
// count as hiragana.
bool AllHiragana(const std::string& utf8) { return AllInRange(utf8, 0x3041, 0x3096); }

}  // namespace

// A line such as "go went gone" is filed under "go". A later line for the same base replaces the
// earlier one. The first line without exactly three words ends the reading with its number in the
// reason, and forms read before it stay.
bool IrregularVerbs::Parse(std::string_view text, std::string& why) {
  return ForEachRecord(text, [&](int number, const std::vector<std::string>& w) {
    if (w.size() != 3) {
      why = std::to_string(number) + ": a verb needs its base, past and participle";
      return false;
    }
    forms[w[0]] = {w[1], w[2]};
    return true;
  });
}

// The first tag that is known decides, in the order of the entry: "adv", "n" gives ADV and "n",
// "vs" gives N. Unknown tags such as "vi" are passed over, and a list with none known gives
// nothing. A plain "vs" counts as a noun; AddEdict adds the verb itself.
std::optional<std::string> TreeCategory(const std::vector<std::string>& pos) {
  for (const std::string& p : pos) {
    if (p == "adj-i") return "ADJ";
    if (p == "adj-na") return "ADJV";
    if (p == "adj-pn") return "DET";
    if (p == "adv") return "ADV";
    if (p == "conj") return "CONJ";
    if (p == "ctr" || p == "suf" || p == "n-suf") return "SUFFIX";
    if (p == "pref" || p == "n-pref") return "PREFIX";
    if (StartsWith(p, "v1") || StartsWith(p, "v5") || p == "vk" || p == "vs-i" || p == "vs-s" || p == "vz")
      return "V";
    if (p == "n" || p == "n-adv" || p == "n-t" || p == "pn" || p == "vs") return "N";
  }
  return std::nullopt;
}

// The gloss as CleanGloss leaves it, with the leading "to " taken off for a verb, so that "to eat"
// becomes "eat" for V and keeps its "to" for other categories. Nothing when the cleaning refuses
// the gloss.
std::optional<std::string> GrammarGloss(std::string_view gloss, std::string_view category) {
  // Digits are plain English too (3 o'clock): they are read as letters for the check.
  std::string lettered(gloss);
  for (char& c : lettered)
    if (c >= '0' && c <= '9') c = 'x';
  auto clean = lexicon::CleanGloss(lettered);
  // With digits in the gloss the cleaned text would hold "x" in their place ("x o'clock"), so the
  // gloss itself is returned as written, provided each of its characters is above zero.
  if (clean && lettered != gloss)
    clean = std::all_of(gloss.begin(), gloss.end(), [](char c) { return c > 0; })
                ? std::optional(std::string(gloss))
                : std::nullopt;
  if (!clean || clean->empty()) return std::nullopt;
  std::string english = *clean;
  if (category == "V" && StartsWith(english, "to ")) english.erase(0, 3);
  // A returned gloss has at least one character; AddEdictWord relies on that when it reads
  // english[0].
  if (english.empty()) return std::nullopt;
  return english;
}

// Goes by way of CP932. A character that had to be replaced there refuses the word, and so does a
// byte below 0x80 in the result, so a headword mixing Japanese with ASCII letters that stay single
// bytes has no form here. Empty text gives nothing as well.
std::optional<std::string> Utf8ToEuc(std::string_view utf8) {
  std::size_t replaced = 0;
  const std::string sjis = platform::text::Utf8ToCp932(utf8, &replaced);
  if (replaced) return std::nullopt;
  std::string euc = SjisToEucKeepSingle(sjis);
  for (unsigned char c : euc)
    if (c < 0x80) return std::nullopt;
  if (euc.empty()) return std::nullopt;
  return euc;
}

// Core records are split at whitespace, so a space inside an English value is written "_" there.
// "get_up" and "get up" therefore give the same text, which lets AddEdictWord compare EDICT's
// English with the core's.
std::string WideEnglish(std::string_view ascii) {
  std::string text(ascii);
  std::replace(text.begin(), text.end(), '_', ' ');
  WidenAsciiToEuc(text, 200);
  return text;
}

// Checks and stores one record a line. The first bad line ends the reading with its number and the
// reason in why; records before it have been stored by then.
bool JeDictionarySource::AddCore(std::string_view text, std::string& why) {
  return ForEachRecord(text, [&](int number, const std::vector<std::string>& w) {
    const auto fail = [&](const std::string& reason) {
      why = std::to_string(number) + ": " + reason;
      return false;
    };
    // The position doubles as the index into core_, with T at 1. The length test below is needed
    // because "TG" would be found as well.
    const auto phase = std::string("ATGM").find(w[0]);
    if (w.size() < 3 || w[0].size() != 1 || phase == std::string::npos)
      return fail("a record is PHASE HEADWORD CATEGORY PROPERTY=VALUE...");
    // Keys of grammar words are ASCII; Japanese headwords are EUC-JP.
    const bool asciiKey = std::all_of(w[1].begin(), w[1].end(), [](char c) { return c > 0; });
    const auto head = asciiKey ? std::optional<std::string>(w[1]) : Utf8ToEuc(w[1]);
    if (!head) return fail("the headword has no EUC-JP form");
    const auto category = symbol_(w[2]);
    if (!category) return fail("the grammar does not know the category " + w[2]);
    PhaseRecord record{*head, *category, 255, {}};
    for (std::size_t i = 3; i < w.size(); ++i) {
      const auto eq = w[i].find('=');
      // Refuses a field without "=" and one with nothing before it, such as "=x". "NAME=" passes
      // and gets one empty value from SplitValues.
      if (eq == std::string::npos || eq == 0) return fail("a property is NAME=VALUE: " + w[i]);
      std::vector<std::string> values;
      for (const std::string& item : SplitValues(w[i].substr(eq + 1))) {
        // English values are full-width; Japanese ones stay as they are.
        const bool ascii = std::all_of(item.begin(), item.end(), [](char c) { return c > 0; });
        // The choice is made for each value: E_LEX=get_up is widened, an ASCII code under a
        // property that is not English text is kept, and a Japanese value is turned into EUC-JP.
        if (ascii) {
          values.push_back(IsEnglishText(w[i].substr(0, eq)) ? WideEnglish(item) : item);
        } else if (auto euc = Utf8ToEuc(item)) {
          values.push_back(*euc);
        } else {
          return fail("a value has no EUC-JP form: " + item);
        }
      }
      // The core's English of a verb is its potential's English too (話す: speak, 話せる: can speak).
      if (phase == 1 && w[2] == "V" && w[i].compare(0, eq, "E_LEX") == 0 && !asciiKey) {
        std::string english = w[i].substr(eq + 1);
        std::replace(english.begin(), english.end(), '_', ' ');
        // Filed under the UTF-8 spelling, not the EUC-JP key, because AddEdict looks it up by the
        // entry's written form and reading. A second record for the same verb leaves the first
        // English in place.
        coreVerbs_.emplace(w[1], english);
      }
      record.properties.emplace_back(w[i].substr(0, eq), std::move(values));
    }
    if (phase == 1 && w[2] == "N") {
      // Gives a core noun the classes an EDICT noun would get. A property already present is kept,
      // so the core can set its own E_PLURAL where the built-in one does not suit.
      for (std::size_t i = 3; i < w.size(); ++i) {
        if (w[i].compare(0, 6, "E_LEX=") != 0) continue;
        std::string english = w[i].substr(6);
        std::replace(english.begin(), english.end(), '_', ' ');
        for (auto& extra : NounClasses(english))
          if (std::none_of(record.properties.begin(), record.properties.end(),
                           [&](const auto& p) { return p.first == extra.first; }))
            record.properties.push_back(std::move(extra));
      }
    }
    // Keys of the four phases go in, so a core record in any of them keeps EDICT from making a
    // word of its own there. The English is noted for phase T alone, as the text that EDICT's
    // renderings are compared with. Both are taken before the record is moved away below.
    coreKeys_.insert({record.headword, record.secondKey});
    if (phase == 1)
      for (const auto& [name, values] : record.properties)
        if (name == "E_LEX" && !values.empty())
          coreEnglish_.emplace(Key{record.headword, record.secondKey}, values[0]);
    core_[phase].push_back(std::move(record));
    return true;
  });
}

void JeDictionarySource::AddEdict(const lexicon::EdictEntry& entry) {
  // Sense order is EDICT's order of frequency: the first sense of a category is its usual one.
  std::map<std::string, bool> seen;
  for (const auto& sense : entry.senses) {
    const auto category = TreeCategory(sense.pos);
    // A category is marked as seen further down, once a sense has given usable English. A sense
    // skipped here or for its gloss therefore leaves its place to the next one of that category.
    // The test for glosses guards front() below.
    if (!category || seen[*category] || sense.glosses.empty()) continue;
    if (Has(sense.misc, "arch") || Has(sense.misc, "obs")) continue;
    const auto english = GrammarGloss(sense.glosses.front(), *category);
    if (!english) continue;
    seen[*category] = true;
    // Common entries first; among the rest, and among the words that share a reading, the one
    // IPADIC finds most common.
    std::optional<int> cost;
    // With costs loaded, a word found neither by its written form nor by its reading is dropped,
    // unless it is known as a name. Without them each word goes on with a cost of 0.
    if (costs_) {
      cost = costs_->Cost(CostClass(*category), entry.written);
      if (!cost && !entry.reading.empty()) cost = costs_->Cost(CostClass(*category), entry.reading);
      // Names are words the analyzer finds too, as rare ones.
      if (!cost && costs_->OnlyAName(entry.written)) cost = 100000;
      if (!cost) continue;
    }
    // The lower rank wins. A common word of cost 5000 ranks 5000 and an uncommon one 1005000. The
    // reading of the common word, if not usually written in kana, gets 505000: behind words
    // written that way, but ahead of the uncommon one.
    const int rank = (entry.common ? 0 : 1) * 1000000 + cost.value_or(0);
    const std::vector<std::string> others = OtherRenderings(entry, *category, *english);
    // A verb tagged both "vi" and "vt" can take an object and is not marked.
    const bool intransitive = *category == "V" && Has(sense.pos, "vi") && !Has(sense.pos, "vt");
    AddEdictWord(entry.written, *category, *english, rank, others, intransitive);
    // A noun that takes する is found as a verb too (勉強 + する: study), when its gloss can be a
    // verb: "input", not "preservation" or "drawing up".
    if (*category == "N" && Has(sense.pos, "vs") && !seen["V"] && CanBeAVerb(*english)) {
      // Marked as seen so that a later verb sense of this entry does not add a second verb. In the
      // same way a verb sense that came earlier keeps this branch from running.
      seen["V"] = true;
      AddEdictWord(entry.written, "V", *english, rank, OtherRenderings(entry, "V", *english));
    }
    // Words usually written in kana are found by their reading too.
    if (!entry.reading.empty())
      AddEdictWord(entry.reading, *category, *english, rank + (Has(sense.misc, "uk") ? 0 : 500000), others,
                   intransitive);
    // The potential of a godan verb is a verb of its own to the analyzer (話す: 話せる, can
    // speak); a word EDICT has under that spelling keeps its own entry.
    if (*category == "V") {
      // Both spellings get a potential of their own, so 話す and はなす give 話せる and はなせる. An empty
      // reading gives none, because PotentialForm wants more than one kana.
      for (const std::string& written : {entry.written, entry.reading}) {
        const auto core = coreVerbs_.find(written);
        if (const auto potential = PotentialForm(written, sense.pos))
          AddPotential(*potential, core != coreVerbs_.end() ? core->second : *english, rank + kPotentialRank);
      }
    }
  }
}

// Enters the potential as an ordinary verb, then marks the stored word with FEAT. The marking is a
// second step because AddEdictWord may refuse the word in favour of the core or of a better one.
void JeDictionarySource::AddPotential(const std::string& headword, const std::string& english, int rank) {
  // Only a form the analyzer knows as a verb can be met.
  if (costs_ && !costs_->Cost(CostClass("V"), headword)) return;
  AddEdictWord(headword, "V", english, rank, {});
  const auto head = Utf8ToEuc(headword);
  const auto id = symbol_("V");
  if (!head || !id) return;
  const auto it = edict_.find(Key{*head, *id});
  // A missing entry or another rank means that a different word holds the key, and that word must
  // not be marked as a potential.
  if (it == edict_.end() || it->second.rank != rank) return;
  auto& properties = it->second.properties;
  // The same form can arrive twice at one rank; the first entry then stays in place, and this test
  // keeps it from getting FEAT again.
  if (std::none_of(properties.begin(), properties.end(), [](const auto& p) { return p.first == "FEAT"; }))
    properties.push_back({"FEAT", {"POTENTIAL"}});
}

std::optional<std::string> PotentialForm(std::string_view verb, const std::vector<std::string>& pos) {
  // ある and its like have no potential; 行く's is 行ける like the others.
  if (std::none_of(pos.begin(), pos.end(),
                   [](const std::string& p) { return StartsWith(p, "v5") && p != "v5aru" && p != "v5r-i"; }))
    return std::nullopt;
  // Each kana of the u row is three bytes in UTF-8; its e row kana follows it in one table.
  static constexpr std::string_view kRows[][2] = {{"う", "え"}, {"く", "け"}, {"ぐ", "げ"},
                                                  {"す", "せ"}, {"つ", "て"}, {"ぬ", "ね"},
                                                  {"ぶ", "べ"}, {"む", "め"}, {"る", "れ"}};
  // A single kana has no stem before its ending, and an empty spelling ends here too, before the
  // last three bytes are cut off.
  if (verb.size() <= 3) return std::nullopt;
  // For 書く the last three bytes are く, which the table turns into け; with the stem before it and る
  // after it that makes 書ける.
  const std::string_view end = verb.substr(verb.size() - 3);
  for (const auto& row : kRows)
    if (end == row[0]) return std::string(verb.substr(0, verb.size() - 3)) + std::string(row[1]) + "る";
  return std::nullopt;
}

void JeDictionarySource::AddEdictWord(const std::string& headword, const std::string& category,
                                      const std::string& english, int rank,
                                      const std::vector<std::string>& alternatives, bool intransitive) {
  const auto head = Utf8ToEuc(headword);
  const auto id = symbol_(category);
  // The limit of 100 bytes is fifty two-byte characters. A word without an EUC-JP form or with a
  // category unknown to the grammar is dropped silently, since EDICT holds many words that do not
  // fit.
  if (!head || !id || head->size() > 100) return;
  const Key key{*head, *id};
  // The core's word stands, and EDICT can only add alternatives to it. Without English noted for
  // the key, as when the core has it in another phase than T, there is nothing to compare with and
  // the word is dropped.
  if (coreKeys_.count(key)) {
    const auto core = coreEnglish_.find(key);
    if (core == coreEnglish_.end()) return;
    auto it = coreAlternatives_.find(key);
    // On equal rank the alternatives that came first stay.
    if (it != coreAlternatives_.end() && it->second.rank <= rank) return;
    Word word;
    word.rank = rank;
    // EDICT's main rendering leads the alternatives unless the core already says the same. With
    // "big" in the core, "large" from EDICT and "big" and "great" as its others, the list becomes
    // "large", "great".
    for (const std::string& e : {english})
      if (WideEnglish(e) != core->second) word.alternatives.push_back(e);
    for (const std::string& a : alternatives)
      if (WideEnglish(a) != core->second && word.alternatives.size() < kMostAlternatives)
        word.alternatives.push_back(a);
    coreAlternatives_[key] = std::move(word);
    return;
  }
  auto it = edict_.find(key);
  // The better rank keeps the key, and on equal rank the word that came first.
  if (it != edict_.end() && it->second.rank <= rank) return;
  Word word;
  word.rank = rank;
  word.alternatives = alternatives;
  word.properties.push_back({"E_LEX", {WideEnglish(english)}});
  // B_FLAG goes with an entry in the alternatives dictionary, so the conditions have to match
  // those in Alternatives(): a list that is not empty and a key under 32 bytes.
  if (!alternatives.empty() && head->size() < kAlternativesKeyBytes)
    word.properties.push_back({"B_FLAG", {"1"}});
  // A name (Portugal, Tokyo) takes no article.
  if (category == "N" && english[0] >= 'A' && english[0] <= 'Z')
    word.properties.push_back({"E_ART", {"NONE"}});
  if (category == "N")
    for (auto& extra : NounClasses(english)) word.properties.push_back(std::move(extra));
  // A verb that takes no object: a clause of it qualifying a noun says what the noun does.
  if (intransitive) word.properties.push_back({"E_VI", {"T"}});
  // A time of the clock or a day takes its own preposition and no article (at 3 o'clock, on
  // Monday).
  if (category == "N") {
    if (const char* prep = TimePreposition(english)) {
      // "Monday" begins with a capital and got E_ART above as a name, so adding it here would
      // repeat it; "3 o'clock" has not got it yet.
      if (english[0] < 'A' || english[0] > 'Z') word.properties.push_back({"E_ART", {"NONE"}});
      word.properties.push_back({"E_TIMEPREP", {WideEnglish(prep)}});
    }
  }
  if (category == "V") {
    // Just the first word is inflected and the rest is put back after it with its leading space:
    // "look after" is split into "look" and " after", which gives "looked after", "looks after"
    // and "looking after".
    const std::string verb = english.substr(0, english.find(' '));
    const std::string rest = english.substr(verb.size());
    const bool doubles = DoublesItsEnd(verb);
    // Irregular forms are written out even for a single word, since no ending rule yields them.
    // With "go went gone" in the list, "go out" gets "went out" and "gone out".
    if (auto irregular = verbs_.forms.find(verb); irregular != verbs_.forms.end()) {
      word.properties.push_back({"E_PAST", {WideEnglish(irregular->second.first + rest)}});
      word.properties.push_back({"E_PP", {WideEnglish(irregular->second.second + rest)}});
    } else if (!rest.empty()) {
      // A regular verb standing alone does not come here and gets no E_PAST or E_PP; E_TYPE below
      // says whether its last consonant doubles.
      const std::string past = RegularPast(verb, doubles) + rest;
      word.properties.push_back({"E_PAST", {WideEnglish(past)}});
      word.properties.push_back({"E_PP", {WideEnglish(past)}});
    }
    // The word builders inflect one word; a verb with a particle gets its forms here.
    if (!rest.empty()) {
      word.properties.push_back({"E_3S", {WideEnglish(ThirdPerson(verb) + rest)}});
      word.properties.push_back({"E_ING", {WideEnglish(Participle(verb, doubles) + rest)}});
    }
    // "stop" is DOUBLE and "walk" REGULAR. Irregular verbs get the property as well, by the same
    // spelling test.
    word.properties.push_back({"E_TYPE", {doubles ? "DOUBLE" : "REGULAR"}});
    // "be sorry", "be hungry": "be" and its complement, which the grammar conjugates as "be".
    if (StartsWith(english, "be ") && english.size() > 3)
      word.properties.push_back({"E_BECOMP", {WideEnglish(english.substr(3))}});
    // English verbs that take their object after a preposition (wait for a friend).
    if (const char* prep = ObjectPreposition(english))
      word.properties.push_back({"E_OBJPREP", {WideEnglish(prep)}});
  }
  // Replaces a word of worse rank as a whole, so nothing of its properties or alternatives is left
  // behind.
  edict_[key] = std::move(word);
}

// Takes text already in UTF-8 and keeps proper nouns for people and regions. Lines that do not fit
// are passed over without a report.
void JeDictionarySource::AddNames(std::string_view csv) {
  std::istringstream in{std::string(csv)};
  std::string line;
  while (std::getline(in, line)) {
    // One empty field to begin with, so "a,,b" gives three fields, the middle one empty. A
    // carriage return is dropped wherever it stands.
    std::vector<std::string> f(1);
    for (char c : line) {
      if (c == ',')
        f.emplace_back();
      else if (c != '\r')
        f.back() += c;
    }
    // Twelve fields are needed because the reading is taken from f[11] below.
    if (f.size() < 12 || f[0].empty() || f[5] != "固有名詞") continue;
    // People are divided into surnames, given names and the rest as NAME, and regions become
    // PLACE. Other proper nouns, such as organizations, are skipped.
    std::string kind;
    if (f[6] == "人名")
      kind = f[7] == "姓" ? "SURNAME" : f[7] == "名" ? "GIVEN" : "NAME";
    else if (f[6] == "地域")
      kind = "PLACE";
    else
      continue;
    int cost = 0;
    // A cost field that does not begin with a number, or that overflows an int, drops the line.
    if (std::from_chars(f[3].data(), f[3].data() + f[3].size(), cost).ec != std::errc()) continue;
    // A name written in hiragana alone is more often the end of a word read wrongly (ありま of
    // あります) than a name.
    if (AllHiragana(f[0])) continue;
    // A name written in katakana is a foreign one, spelt as English spells it.
    const bool katakana = AllKatakana(f[0]);
    // A katakana name is romanized from its own spelling; one in another script, such as kanji,
    // from the reading in the twelfth field.
    const std::string latin = RomanizeName(katakana ? f[0] : f[11], katakana);
    const auto head = Utf8ToEuc(f[0]);
    if (latin.empty() || !head || head->size() > 100) continue;
    auto it = names_.find(*head);
    // One headword keeps one name whatever its kind: a spelling that is both surname and place
    // goes to the lower cost, and on a tie to the line read first.
    if (it != names_.end() && it->second.cost <= cost) continue;
    names_[*head] = {latin, kind, cost};
  }
}

// Gathers from both maps. The category's symbol id becomes the entry's number, so a headword that
// is both noun and verb gives two entries with one key, told apart by that number.
std::vector<AlternativesEntry> JeDictionarySource::Alternatives() const {
  std::vector<AlternativesEntry> out;
  for (const auto* words : {&edict_, &coreAlternatives_})
    for (const auto& [key, word] : *words) {
      // The writer refuses a key over 31 bytes and would give up the whole dictionary for it, so
      // longer ones are left out here.
      if (word.alternatives.empty() || key.first.size() >= kAlternativesKeyBytes) continue;
      // The renderings are joined by NUL bytes into a single item. The writer refuses bytes 1 and
      // 2 inside an item but lets a NUL through.
      std::string item;
      for (const std::string& a : word.alternatives) {
        if (!item.empty()) item += '\0';
        item += a;
      }
      out.push_back({key.first, key.second, {item}});
    }
  return out;
}

// The phase counts along "ATGM" from 0 to 3 and has to stay in that range, as it indexes core_.
// For A, G and M the core's records are the whole answer; EDICT's words and the names go into T
// alone.
std::vector<PhaseRecord> JeDictionarySource::Records(int phase) const {
  std::vector<PhaseRecord> out = core_[phase];
  if (phase == 1) {
    // Alternatives for core words are gathered after the core was read, so the flag is set here on
    // the copies. A core record written with no EDICT rendering beside it gets none.
    for (PhaseRecord& r : out) {
      const auto it = coreAlternatives_.find(Key{r.headword, r.secondKey});
      if (it != coreAlternatives_.end() && !it->second.alternatives.empty() &&
          r.headword.size() < kAlternativesKeyBytes)
        r.properties.push_back({"B_FLAG", {"1"}});
    }
  }
  if (phase == 1) {
    // If the grammar does not know N, the names are left out and EDICT's words go in without name
    // properties.
    const auto noun = symbol_("N");
    for (const auto& [key, word] : edict_) {
      out.push_back({key.first, key.second, 255, word.properties});
      // A noun that is also a name keeps EDICT's English and carries the romanized name beside it,
      // so both readings are at hand. Words of other categories get no name even under the same
      // spelling.
      const auto name = noun && key.second == *noun ? names_.find(key.first) : names_.end();
      if (name != names_.end())
        out.back().properties.push_back({"E_NAME", {WideEnglish(name->second.latin)}});
      if (name != names_.end()) out.back().properties.push_back({"E_NAMEKIND", {name->second.kind}});
    }
    // Names nobody else gives English: their reading.
    for (const auto& [head, name] : names_) {
      // A noun from the core or from EDICT comes before a bare name, which also keeps the same
      // headword and category from being entered twice.
      if (!noun || coreKeys_.count({head, *noun}) || edict_.count({head, *noun})) continue;
      const std::string latin = WideEnglish(name.latin);
      out.push_back({head,
                     *noun,
                     255,
                     {{"E_LEX", {latin}},
                      {"E_NAME", {latin}},
                      {"E_NAMEKIND", {name.kind}},
                      {"E_ART", {"NONE"}},
                      {"E_PERS", {"3S"}}}});
    }
  }
  return out;
}

}  // namespace classic
