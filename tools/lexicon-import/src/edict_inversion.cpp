#include "lexicon/edict_inversion.h"

#include <algorithm>

#include "dictc/japanese_coding.h"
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

// Register and spelling tags that make a word an unlikely first choice.
double Penalty(const std::vector<std::string>& misc) {
  double p = 0;
  for (const std::string& m : misc) {
    if (m == "arch" || m == "obs" || m == "obsc" || m == "X" || m == "vulg" || m == "rare" || m == "dated")
      p += 6;
    else if (m == "hon" || m == "hum" || m == "male" || m == "fem" || m == "col" || m == "sl" ||
             m == "derog" || m == "m-sl" || m == "joc" || m == "poet" || m == "sens" || m == "id" ||
             m == "yoji" || m == "proverb" || m == "chn" || m == "fam")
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
                               std::function<bool(const std::string&, const std::string&)> accepts)
    : wordnet_(wordnet), accepts_(std::move(accepts)) {}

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
  if (!accepts_(japanese.text, japanese.tag)) {
    ++counts_.not_mapped;
    return;
  }
  ++counts_.glosses;
  double score = 10 - Penalty(sense.misc);
  // A word of a subject field is the general reader's second choice; so is a loanword in
  // katakana when a native word competes with it.
  for (const std::string& f : sense.fields)
    if (DomainOfField(f) != 0) {
      score -= 3;
      break;
    }
  if (IsKatakana(japanese.text)) score -= 2;
  if (entry.common) score += 5;
  if (sense_index == 0) score += 2;
  if (gloss_index == 0) score += 1;
  score += 2.0 / static_cast<double>(sense.glosses.size());
  score += 1.0 / static_cast<double>(entry.senses.size());
  Candidate& c = candidates_[{english, family}][japanese];
  if (c.japanese.text.empty()) {
    c.japanese = japanese;
    c.score = score;
  } else {
    // The same word again under another sense or reading: its best score.
    c.score = std::max(c.score, score);
  }
  c.common = c.common || entry.common;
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
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (list.size() > keep) list.resize(keep);
    out[key.first].readings[key.second].candidates = std::move(list);
  }
  return out;
}

}  // namespace lexicon
