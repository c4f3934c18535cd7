#include "lexicon/person_names.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "lexicon/euc_jp_decoder.h"

namespace lexicon {
namespace {

// WordNet's lexicographer file of people (noun.person): the emitter writes it as "N human".
constexpr int kPersonFile = 18;

// Katakana letters and the long-vowel mark only (ァ..ヺ, ー); a middle dot joins a full name.
bool AllKatakana(std::string_view s) {
  if (s.empty() || s.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < s.size(); i += 3) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    if (b0 != 0xe3) return false;
    const bool kana = (b1 == 0x82 && b2 >= 0xa1 && b2 <= 0xbf) || (b1 == 0x83 && b2 >= 0x80 && b2 <= 0xba);
    const bool long_mark = b1 == 0x83 && b2 == 0xbc;
    if (!kana && !long_mark) return false;
  }
  return true;
}

// One capitalized word of ASCII letters: Tom, Emily (not Tom Hanks, not O'Neil).
bool PlainName(std::string_view s) {
  if (s.size() < 2 || !std::isupper(static_cast<unsigned char>(s[0]))) return false;
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::islower(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// The kinds of name a person bears: surname, given, female, male, unclassified.
bool PersonTag(std::string_view tags) {
  while (!tags.empty()) {
    const std::size_t comma = tags.find(',');
    const std::string_view t = tags.substr(0, comma);
    if (t == "s" || t == "g" || t == "f" || t == "m" || t == "u") return true;
    tags.remove_prefix(comma == std::string_view::npos ? tags.size() : comma + 1);
  }
  return false;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The bases a word in small letters would have as a regular -s, -ed, -ing, -er or -est form
// (cars: car, tries: try, hoped: hope), so that a capitalized form of a word is no name.
std::vector<std::string> RegularBases(const std::string& w) {
  std::vector<std::string> out;
  auto cut = [&](std::string_view ending, std::string_view add) {
    if (w.size() > ending.size() + 1 && w.ends_with(ending))
      out.push_back(w.substr(0, w.size() - ending.size()) + std::string(add));
  };
  for (std::string_view e : {"s", "es", "ed", "d", "ing", "er", "r", "est", "st"}) cut(e, "");
  for (std::string_view e : {"ies", "ied", "ier", "iest"}) cut(e, "y");
  for (std::string_view e : {"ing", "er", "est"}) cut(e, "e");
  // hopped, bigger: the doubled consonant
  for (std::string_view e : {"ed", "ing", "er", "est"})
    if (w.size() > e.size() + 2 && w.ends_with(e) && w[w.size() - e.size() - 1] == w[w.size() - e.size() - 2])
      out.push_back(w.substr(0, w.size() - e.size() - 1));
  return out;
}

}  // namespace

std::optional<PersonNames> PersonNames::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  PersonNames names;
  EucJpDecoder decoder;
  std::string line, utf8;
  // Line by line, so that one line that is not EUC-JP costs only itself.
  while (std::getline(in, line))
    if (decoder.Decode(line, utf8)) names.AddText(utf8);
  if (in.bad()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  if (names.katakana_.empty()) {
    error = path + " holds no name";
    return std::nullopt;
  }
  return names;
}

void PersonNames::AddText(std::string_view utf8) {
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // HEAD [READING] /(tags) gloss/gloss/.../
    const std::size_t space = line.find(' ');
    const std::size_t slash = line.find(" /(");
    if (space == std::string_view::npos || slash == std::string_view::npos || space == 0) continue;
    const std::string_view head = line.substr(0, space);
    std::string_view body = line.substr(slash + 3);
    const std::size_t close = body.find(") ");
    if (close == std::string_view::npos) continue;
    const std::string_view tags = body.substr(0, close);
    body.remove_prefix(close + 2);
    if (!PersonTag(tags)) continue;
    const bool katakana = AllKatakana(head) && slash == space;
    ++entries_;
    while (!body.empty()) {
      const std::size_t cut = body.find('/');
      const std::string_view gloss = body.substr(0, cut);
      body.remove_prefix(cut == std::string_view::npos ? body.size() : cut + 1);
      if (!PlainName(gloss)) continue;
      const std::string name(gloss);
      if (katakana)
        katakana_[name].push_back({std::string(head), entries_});
      else
        ++written_otherwise_[name];
    }
  }
}

std::map<std::string, PersonNames::Choice> PersonNames::Chosen(const WordCosts& costs,
                                                               const FreeDict* freedict) const {
  std::map<std::string, Choice> out;
  for (const auto& [name, spellings] : katakana_) {
    auto other = written_otherwise_.find(name);
    if (other != written_otherwise_.end() && other->second > static_cast<int>(spellings.size())) continue;
    const Spelling* best = nullptr;
    int best_cost = 0;
    bool best_confirmed = false;
    for (const Spelling& s : spellings) {
      const auto cost = costs.PersonNameCost(s.katakana);
      if (!cost) continue;
      const bool confirmed = freedict && freedict->Sense(name, Family::kNoun, s.katakana) > 0;
      const bool better = !best || (confirmed && !best_confirmed) ||
                          (confirmed == best_confirmed &&
                           (*cost < best_cost || (*cost == best_cost && s.order < best->order)));
      if (better) {
        best = &s;
        best_cost = *cost;
        best_confirmed = confirmed;
      }
    }
    if (best) out.emplace(name, Choice{best->katakana, best_confirmed});
  }
  return out;
}

NameMergeCounts PersonNames::MergeInto(
    EnglishLexicon& lexicon, const WordCosts& costs, const FreeDict* freedict,
    const std::function<bool(const std::string& headword)>& covered) const {
  NameMergeCounts counts;
  const auto chosen = Chosen(costs, freedict);
  counts.skipped = katakana_.size() - chosen.size();
  // Every headword in small letters, to find a name that is also an English word in any case.
  std::map<std::string, int> lowered;
  for (const auto& [headword, word] : lexicon) ++lowered[Lower(headword)];
  for (const auto& [name, choice] : chosen) {
    Candidate c;
    c.japanese = {choice.katakana, "N"};
    c.score = 1;
    c.common = true;
    c.general = true;
    c.katakana = true;
    c.nounFile = kPersonFile;
    const std::string lower = Lower(name);
    if (covered(name) || covered(lower)) {
      ++counts.skipped;
      continue;
    }
    auto it = lexicon.find(name);
    const auto bases = RegularBases(lower);
    if (std::any_of(bases.begin(), bases.end(),
                    [&](const std::string& b) { return lowered.count(b) || covered(b); })) {
      ++counts.skipped;
      continue;
    }
    const int same_letters = lowered.count(lower) ? lowered.at(lower) : 0;
    if (it == lexicon.end() && same_letters == 0) {
      lexicon[name].readings[Family::kNoun].candidates.push_back(c);
      ++counts.added;
      continue;
    }
    // A saint's or a character's name with nothing common in it yields to the everyday one.
    const bool only_this = it != lexicon.end() && same_letters == 1;
    const auto& readings = only_this ? it->second.readings : std::map<Family, Reading>{};
    const bool uncommon_noun =
        readings.size() == 1 && readings.begin()->first == Family::kNoun &&
        std::none_of(readings.begin()->second.candidates.begin(), readings.begin()->second.candidates.end(),
                     [](const Candidate& x) { return x.common; });
    if (!uncommon_noun || !choice.confirmed) {
      ++counts.skipped;
      continue;
    }
    it->second.readings[Family::kNoun].candidates.assign(1, c);
    ++counts.replaced;
  }
  return counts;
}

}  // namespace lexicon
