#include "lexicon/edict_inversion.h"

#include <algorithm>

#include "dictc/japanese_coding.h"
#include "lexicon/freedict.h"
#include "lexicon/word_costs.h"
#include "lexicon/wordnet.h"
#include "platform/text/cp932.h"

namespace lexicon {
namespace {

bool Has(const std::vector<std::string>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The Japanese verb class of a sense, by its conjugation tag; empty when it has none.
std::string VerbTag(const std::vector<std::string>& pos) {
  static const std::pair<const char*, const char*> kTags[] = {
      {"v1", "VV"},      {"v5k", "VCk"}, {"v5k-s", "VCik"}, {"v5g", "VCg"}, {"v5s", "VCs"},   {"v5t", "VCt"},
      {"v5n", "VCn"},    {"v5b", "VCb"}, {"v5m", "VCm"},    {"v5r", "VCr"}, {"v5r-i", "VCr"}, {"v5u", "VCw"},
      {"v5u-s", "VCww"}, {"vk", "Vku"},  {"vs-i", "Vsu"},   {"vs", "Vsu"},  {"vz", "Vzu"}};
  for (const std::string& t : pos)
    for (auto [edict, tag] : kTags)
      if (t == edict) return tag;
  return {};
}

std::string AdjectiveTag(const std::vector<std::string>& pos) {
  if (Has(pos, "adj-i")) return "ADJ";
  if (Has(pos, "adj-na")) return "NAna";
  if (Has(pos, "adj-no")) return "NAno";
  return {};
}

// Senses that are phrases, and senses that are only particles, affixes, counters or other
// closed classes (the hand-written core covers their English side). A noun that is also a
// suffix (駅, "station") is still a noun.
bool Skipped(const std::vector<std::string>& pos) {
  if (Has(pos, "exp")) return true;
  for (const std::string& t : pos)
    if (t == "n" || t == "n-adv" || t == "n-t" || t == "adv" || t == "adv-to" || t.substr(0, 3) == "adj" ||
        (t.size() >= 2 && t[0] == 'v' && t != "vt" && t != "vi"))
      return false;
  return true;
}

// A name, not an acronym: Italy, not DBMS (whose letters spelled out in katakana no reader wants).
bool IsName(const std::string& english) {
  return english.size() > 1 && english[0] >= 'A' && english[0] <= 'Z' && english[1] >= 'a' &&
         english[1] <= 'z';
}

// Register and spelling tags that make a word an unlikely first choice.
double Penalty(const std::vector<std::string>& misc) {
  double p = 0;
  for (const std::string& m : misc) {
    if (m == "arch" || m == "obs" || m == "obsc" || m == "X" || m == "vulg" || m == "rare" || m == "dated")
      p += 6;
    else if (m == "on-mim")
      p += 4;  // ずるずる is never what "slowly" means to a reader
    else if (m == "hon" || m == "hum")
      p += 4;  // plain text first: 食べる, then 食う, then 召し上がる
    else if (m == "male" || m == "fem" || m == "col" || m == "sl" || m == "derog" || m == "m-sl" ||
             m == "joc" || m == "poet" || m == "sens" || m == "id" || m == "yoji" || m == "proverb" ||
             m == "chn" || m == "fam")
      p += 3;
    else if (m == "ok" || m == "oK" || m == "ik" || m == "iK" || m == "io" || m == "ateji" || m == "rK")
      p += 2;
  }
  return p;
}

int DomainOfField(std::string_view f) {
  static const std::pair<const char*, int> kDomains[] = {
      {"comp", 20}, {"med", 32},     {"math", 30},   {"law", 28},   {"finc", 25},  {"econ", 25},
      {"bus", 25},  {"physics", 36}, {"chem", 18},   {"biol", 16},  {"geol", 21},  {"archit", 15},
      {"mil", 33},  {"ling", 43},    {"sports", 50}, {"sumo", 50},  {"baseb", 53}, {"engr", 31},
      {"elec", 22}, {"astron", 40},  {"zool", 42},   {"psych", 39}, {"gramm", 43}};
  for (auto [name, d] : kDomains)
    if (f == name) return d;
  return 0;
}

bool IsParticle(std::string_view w) {
  for (const char* p : {"on", "in", "at", "to", "with", "for", "from", "of", "about", "into", "up", "out",
                        "off", "down", "over", "upon"})
    if (w == p) return true;
  return false;
}

// Katakana (U+30A1..U+30FA) and the prolonged sound mark (U+30FC) only.
bool IsKatakana(const std::string& utf8) {
  if (utf8.empty() || utf8.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < utf8.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(utf8[i]), b1 = static_cast<unsigned char>(utf8[i + 1]),
               b2 = static_cast<unsigned char>(utf8[i + 2]);
    const unsigned cp = (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
    if (b0 != 0xE3 || cp < 0x30A1 || cp > 0x30FC || (cp > 0x30FA && cp != 0x30FC)) return false;
  }
  return true;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Latin letters and digits only, full or half width (Ｓ, ＣＤ, OK): never a Japanese rendering.
bool LatinOnly(const std::string& utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      if (!((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'))) return false;
      ++i;
      continue;
    }
    // U+FF10..U+FF5A: full-width digits and letters (EF BC 90 .. EF BD 9A).
    if (i + 2 >= utf8.size() || b != 0xEF) return false;
    const auto b1 = static_cast<unsigned char>(utf8[i + 1]), b2 = static_cast<unsigned char>(utf8[i + 2]);
    const unsigned cp = (b & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
    if (!(cp >= 0xFF10 && cp <= 0xFF5A)) return false;
    i += 3;
  }
  return !utf8.empty();
}

WordNetPos PosOf(Family f) {
  switch (f) {
    case Family::kNoun:
      return WordNetPos::kNoun;
    case Family::kVerb:
      return WordNetPos::kVerb;
    case Family::kAdj:
      return WordNetPos::kAdj;
    case Family::kAdv:
      return WordNetPos::kAdv;
  }
  return WordNetPos::kNoun;
}

std::string SynsetKey(std::string_view english) {
  std::string k(english);
  for (char& c : k) {
    if (c == ' ')
      c = '_';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return k;
}

// Which English sense a Japanese sense renders: the WordNet senses of the word that share a
// synset with another gloss of the same Japanese sense ("human being" beside "human" for 人間).
struct SenseMatch {
  bool matched = false;
  double share = 0;          // the matched senses' part of the word's tag counts, each sense counted +1
  double expected = 0;       // when nothing matched: the bonus a rendering of a sense drawn by use gets
  int file = 0;              // lexicographer file of the most frequent matched sense
  std::uint32_t synset = 0;  // and its synset
};

SenseMatch MatchSense(const WordNet& wordnet, Family family, const std::string& english,
                      const EdictSense& sense, std::size_t gloss_index) {
  SenseMatch m;
  const auto senses = wordnet.Senses(PosOf(family), english);
  if (senses.empty()) return m;
  std::vector<std::string> others;
  for (std::size_t g = 0; g < sense.glosses.size(); ++g) {
    if (g == gloss_index) continue;
    std::string_view other = sense.glosses[g];
    for (std::string_view prefix : {"to ", "a ", "an ", "the "})
      if (StartsWith(other, prefix)) other.remove_prefix(prefix.size());
    if (auto clean = CleanGloss(other)) others.push_back(SynsetKey(*clean));
  }
  double total = 0, matched = 0;
  int best = -1;
  for (const WordNetSense& s : senses) {
    total += s.count + 1;
    if (!s.words) continue;
    bool shares = false;
    for (const std::string& o : others)
      shares = shares || std::find(s.words->begin(), s.words->end(), o) != s.words->end();
    if (!shares) continue;
    m.matched = true;
    matched += s.count + 1;
    if (s.count > best) {
      best = s.count;
      m.file = s.file;
      m.synset = s.synset;
    }
  }
  m.share = total > 0 ? matched / total : 0;
  // Without a synonym to tell the sense, the Japanese renders each sense as often as it is used:
  // a word of one sense (soccer) is rendered in it by every Japanese word that glosses it.
  // Synonyms that name none of the word's senses make its common one a little less likely.
  double squares = 0;
  for (const WordNetSense& s : senses) squares += (s.count + 1.0) * (s.count + 1.0) / (total * total);
  m.expected = 4 * squares - 1 - (others.empty() ? 0.0 : 0.5);
  return m;
}

// How much more common than the average word of its class IPADIC counts the Japanese word
// (its word costs: lower is more common), about -1.5 .. +2 points; -1 when IPADIC lacks it, 0
// when its cost is a default one that measures nothing.
double FrequencyBonus(const WordCosts& costs, const Japanese& j, bool name) {
  struct Scale {
    WordClass c;
    double median, step;
  };
  Scale scale{WordClass::kNoun, 5600, 1000};
  std::string word = j.text;
  static const std::string kSuru = "\xe3\x81\x99\xe3\x82\x8b";
  if (j.tag == "Vsu" && word.size() > kSuru.size() && word.substr(word.size() - kSuru.size()) == kSuru) {
    word.resize(word.size() - kSuru.size());  // 勉強する: the noun 勉強
    scale = {WordClass::kNoun, 4700, 800};
  } else if (j.tag == "ADJ") {
    scale = {WordClass::kAdjective, 5000, 700};
  } else if (j.tag == "ADV") {
    scale = {WordClass::kAdverb, 5900, 800};
  } else if (!j.tag.empty() && j.tag[0] == 'V') {
    scale = {WordClass::kVerb, 7150, 250};
  }
  auto cost = costs.Cost(scale.c, word);
  if (!cost && scale.c == WordClass::kAdverb) cost = costs.Cost(WordClass::kNoun, word);
  // A country or a continent is a name in IPADIC too: 日本 and アジア are counted there.
  if (!cost && name && j.tag == "N") cost = costs.NameCost(word);
  if (!cost) return -1;
  // IPADIC prices a single character higher, so that a run of them is not read as one word each:
  // 店 and 量 are as common as two-kanji words that cost far less.
  if (scale.c == WordClass::kNoun && j.tag == "N" && word.size() <= 3) scale.median += 700;
  if (costs.DefaultCost(scale.c, *cost)) return 0;
  return std::clamp((scale.median - *cost) / scale.step, -1.5, 2.0);
}

}  // namespace

std::optional<std::string> CleanGloss(std::string_view gloss) {
  static const std::pair<const char*, char> kFold[] = {
      {"\xc4\x81", 'a'}, {"\xc4\x93", 'e'}, {"\xc4\xab", 'i'}, {"\xc5\x8d", 'o'}, {"\xc5\xab", 'u'},
      {"\xc4\x80", 'A'}, {"\xc4\x92", 'E'}, {"\xc4\xaa", 'I'}, {"\xc5\x8c", 'O'}, {"\xc5\xaa", 'U'}};
  std::string out;
  int words = 1;
  for (std::size_t i = 0; i < gloss.size(); ++i) {
    char c = gloss[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      bool folded = false;
      for (auto [utf8, ascii] : kFold)
        if (gloss.substr(i, 2) == utf8) {
          out += ascii;
          ++i;
          folded = true;
          break;
        }
      if (!folded) return std::nullopt;
      continue;
    }
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && c != ' ' && c != '-' && c != '\'' && c != '.') return std::nullopt;
    if (c == ' ') ++words;
    out += c;
  }
  if (out.empty() || words > 3) return std::nullopt;
  const char first = out[0];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return std::nullopt;
  return out;
}

bool StorableJapanese(const std::string& utf8, const std::string& tag) {
  std::size_t replaced = 0;
  const std::string sjis = platform::text::Utf8ToCp932(utf8, &replaced);
  if (replaced != 0 || sjis.empty()) return false;
  std::string error;
  return dictc::CodeJapaneseText(sjis, tag, error).has_value();
}

EdictInversion::EdictInversion(const WordNet& wordnet,
                               std::function<bool(const std::string&, const std::string&)> accepts,
                               const WordCosts* costs, const FreeDict* freedict)
    : wordnet_(wordnet), accepts_(std::move(accepts)), costs_(costs), freedict_(freedict) {}

void EdictInversion::Add(const EdictEntry& entry) {
  ++counts_.entries;
  for (std::size_t s = 0; s < entry.senses.size(); ++s) {
    const EdictSense& sense = entry.senses[s];
    if (Skipped(sense.pos)) continue;
    for (std::size_t g = 0; g < sense.glosses.size(); ++g) AddGloss(entry, sense, s, g, sense.glosses[g]);
  }
}

void EdictInversion::AddGloss(const EdictEntry& entry, const EdictSense& sense, std::size_t sense_index,
                              std::size_t gloss_index, const std::string& gloss) {
  const std::string verb_tag = VerbTag(sense.pos);
  const std::string adj_tag = AdjectiveTag(sense.pos);
  const bool noun = Has(sense.pos, "n") || Has(sense.pos, "n-adv") || Has(sense.pos, "n-t");
  const bool adverb = Has(sense.pos, "adv") || Has(sense.pos, "adv-to");
  const std::string written = Has(sense.misc, "uk") && !entry.reading.empty() ? entry.reading : entry.written;

  // The first broad part of speech the gloss fits, in the order verb, adjective, noun, adverb.
  Family family{};
  Japanese japanese;
  std::string english;
  if (!verb_tag.empty() && StartsWith(gloss, "to ")) {
    auto g = CleanGloss(gloss.substr(3));
    if (!g) return;
    if (!wordnet_.Has(WordNetPos::kVerb, *g)) {
      // "to depend on", "to consist of": the verb, when WordNet lacks the phrase.
      std::size_t space = g->find(' ');
      if (space == std::string::npos || !IsParticle(g->substr(space + 1)) ||
          !wordnet_.Has(WordNetPos::kVerb, g->substr(0, space)))
        return;
      g->resize(space);
    }
    family = Family::kVerb;
    english = *g;
    // A noun that takes suru is written without it.
    bool suru = verb_tag == "Vsu" && written.size() >= 6 &&
                written.substr(written.size() - 6) == "\xe3\x81\x99\xe3\x82\x8b";
    japanese = {verb_tag == "Vsu" && !suru ? written + "\xe3\x81\x99\xe3\x82\x8b" : written, verb_tag};
  } else {
    std::string_view bare = gloss;
    for (std::string_view article : {"a ", "an ", "the "})
      if (StartsWith(bare, article)) bare.remove_prefix(article.size());
    auto g = CleanGloss(bare);
    if (!g) return;
    english = *g;
    if (!adj_tag.empty() && wordnet_.Has(WordNetPos::kAdj, english)) {
      family = Family::kAdj;
      japanese = {written, adj_tag};
    } else if (noun && wordnet_.Has(WordNetPos::kNoun, english)) {
      family = Family::kNoun;
      japanese = {written, "N"};
    } else if (adverb && wordnet_.Has(WordNetPos::kAdv, english)) {
      family = Family::kAdv;
      japanese = {written, "ADV"};
    } else {
      return;
    }
  }
  // "very fast" (みるみる), "very much" (無性に): a degree the grammar builds from very and the
  // word; as a headword of its own it would outrank the word's plain rendering (速く).
  if ((family == Family::kAdv || family == Family::kAdj) &&
      (StartsWith(english, "very ") || StartsWith(english, "extremely ") || StartsWith(english, "too ")))
    return;
  if (!accepts_(japanese.text, japanese.tag)) {
    ++counts_.not_mapped;
    return;
  }
  const bool katakana = IsKatakana(japanese.text);
  // A reader never expects Latin letters (small: Ｓ), nor a place name for a common noun.
  if (LatinOnly(japanese.text) ||
      (family == Family::kNoun && costs_ && costs_->OnlyAName(japanese.text) && english[0] >= 'a')) {
    ++counts_.dropped;
    return;
  }
  ++counts_.glosses;
  double score = 10 - Penalty(sense.misc);
  bool field = false;
  for (const std::string& f : sense.fields) field = field || DomainOfField(f) != 0;
  // A word of a subject field is the general reader's second choice.
  if (field) score -= 3;
  // Foreign names are written in katakana (シンガポール): only a common noun loses for it.
  const bool name = IsName(english);
  if (katakana && !name) score -= 2;
  // A kanji abbreviation (星 for Singapore, 伊 for Italy) is no reader's first word; clipped
  // loanwords (インフレ, パソコン) are the usual ones.
  if (!katakana && Has(sense.misc, "abbr")) score -= 3;
  // 百貨店 is a "(department) store", 大和 "(ancient) Japan": a kind of the thing, not the thing.
  if (gloss_index < sense.narrowed.size() && sense.narrowed[gloss_index]) score -= 2;
  if (entry.common) score += 4;
  // The earlier the sense and the gloss, the more central the English word is to the Japanese
  // one: "to maintain" deep among 持つ's senses is not what 持つ means first.
  score += sense_index == 0 ? 1.5 : std::max(-1.5, 1.0 - 0.5 * static_cast<double>(sense_index));
  score += gloss_index == 0 ? 1.0 : std::max(-1.0, 0.5 - 0.3 * static_cast<double>(gloss_index));
  score += 0.5 / static_cast<double>(sense.glosses.size());
  score += 0.5 / static_cast<double>(entry.senses.size());
  const SenseMatch match = MatchSense(wordnet_, family, english, sense, gloss_index);
  // The Japanese of the English word's common senses first: 人間 (human being) before 仁 (virtue).
  // A synonym that names a rare sense says the Japanese covers that sense, not that it misses the
  // common one: such a match costs at most a point against knowing nothing, and a synonym of the
  // word's one sense (fireman beside firefighter for 消防士) confirms the rendering.
  score += match.matched ? std::max(4 * match.share - 1, match.expected - 1) + 0.5 : match.expected;
  const double frequency = costs_ ? FrequencyBonus(*costs_, japanese, name) : 0.0;
  score += frequency;
  Candidate& c = candidates_[{english, family}][japanese];
  if (c.japanese.text.empty() || score > c.score) {
    // The same word again under another sense or reading keeps its best score, and the class
    // of the sense that scored it.
    c.japanese = japanese;
    c.score = score;
    c.nounFile = match.file;
    c.nounSynset = match.synset;
  }
  c.common = c.common || entry.common;
  c.katakana = katakana;
  c.frequent = c.frequent || frequency > 0;
  c.general = c.general || !field;
  c.transitive = c.transitive || Has(sense.pos, "vt");
  c.intransitive = c.intransitive || Has(sense.pos, "vi");
  for (const std::string& f : sense.fields)
    if (int d = DomainOfField(f)) c.domains.insert(d);
}

EnglishLexicon EdictInversion::Finish(std::size_t keep) const {
  EnglishLexicon out;
  for (const auto& [key, by_japanese] : candidates_) {
    std::vector<Candidate> list;
    for (const auto& [j, c] : by_japanese) list.push_back(c);
    // A loanword only where no native word is common: possibility is 可能性, not ポシビリティー.
    bool nativeCommon = false;
    for (const Candidate& c : list) nativeCommon = nativeCommon || (!c.katakana && (c.common || c.frequent));
    if (nativeCommon)
      for (Candidate& c : list)
        if (c.katakana && !c.common && !IsName(key.first)) c.score -= 3;
    // A rendering another dictionary gives as well is one readers know: 与える for give, 道具
    // for tool, 成功 for success. Its senses come in no order of frequency, so any counts alike.
    if (freedict_)
      for (Candidate& c : list)
        if (freedict_->Sense(key.first, key.second, c.japanese.text) > 0) c.score += 2.0;
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (list.size() > keep) list.resize(keep);
    out[key.first].readings[key.second].candidates = std::move(list);
  }
  return out;
}

}  // namespace lexicon
