/*
 * Reads the IPADIC dictionary sources into tables of word costs, one per word class, with separate
 * tables for place names and personal names. Load decodes each .csv file from EUC-JP row by row
 * and hands the UTF-8 text to AddCsv, which fills the tables; the const lookups then search them
 * by exact UTF-8 spelling. Where rows repeat a word the lowest cost stays, so the order in which
 * files and rows arrive does not change the result.
 */
#include "lexicon/word_costs.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <vector>

#include "lexicon/euc_jp_decoder.h"

namespace lexicon {
namespace {

// Empty fields are kept, so positions stay fixed: "a,,b" gives three fields and an empty line
// gives one. The views point into the line and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    out.push_back(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

// The class of a row by its first part-of-speech field; nothing for particles, affixes,
// auxiliaries and symbols.
std::optional<WordClass> ClassOf(std::string_view pos) {
  if (pos == "\xe5\x90\x8d\xe8\xa9\x9e") return WordClass::kNoun;                   // 名詞
  if (pos == "\xe5\x8b\x95\xe8\xa9\x9e") return WordClass::kVerb;                   // 動詞
  if (pos == "\xe5\xbd\xa2\xe5\xae\xb9\xe8\xa9\x9e") return WordClass::kAdjective;  // 形容詞
  if (pos == "\xe5\x89\xaf\xe8\xa9\x9e") return WordClass::kAdverb;                 // 副詞
  return std::nullopt;
}

}  // namespace

std::optional<WordCosts> WordCosts::Load(const std::string& dir, std::string& error) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".csv") files.push_back(e.path());
  if (ec || files.empty()) {
    error = dir + ": no IPADIC sources (*.csv) there";
    return std::nullopt;
  }
  WordCosts costs;
  EucJpDecoder decoder;
  std::string utf8;
  for (const auto& f : files) {
    // Binary mode leaves a carriage return in place; AddCsv strips it.
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      error = f.string() + ": cannot be read";
      return std::nullopt;
    }
    // Line by line, so that one row that is not EUC-JP costs only itself.
    std::string line;
    while (std::getline(in, line))
      if (decoder.Decode(line, utf8)) costs.AddCsv(utf8);
  }
  return costs;
}

void WordCosts::AddCsv(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last row without a newline ends at the end of the text; start then passes the size and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto f = Fields(line);
    int cost = 0;
    // Field 0 is the surface form, 3 the cost, 4 to 6 the part of speech with its subdivisions, 9
    // the conjugation form. The size test comes first because it guards the indexing that follows.
    if (f.size() < 11 || f[0].empty() ||
        std::from_chars(f[3].data(), f[3].data() + f[3].size(), cost).ec != std::errc())
      continue;
    const auto c = ClassOf(f[4]);
    if (!c) continue;
    // Conjugating words are listed once per form: only the dictionary form counts.
    if (f[9] != "*" && f[9] != "\xe5\x9f\xba\xe6\x9c\xac\xe5\xbd\xa2") continue;  // 基本形
    const std::string word(f[0]);
    const bool name =
        *c == WordClass::kNoun && f[5] == "\xe5\x9b\xba\xe6\x9c\x89\xe5\x90\x8d\xe8\xa9\x9e";  // 固有名詞
    // The flag stays true only while each counted row of the word is a proper noun. One other row
    // clears it for good, since try_emplace leaves an existing entry alone.
    auto [it, added] = names_.try_emplace(word, name);
    if (!name) it->second = false;
    // Place names only: a country or region is what an English name turns into (日本, アジア).
    if (name && f[6] == "\xe5\x9c\xb0\xe5\x9f\x9f") {  // 地域
      auto [nit, fresh] = name_costs_.try_emplace(word, cost);
      if (!fresh && cost < nit->second) nit->second = cost;
    }
    if (name && f[6] == "\xe4\xba\xba\xe5\x90\x8d") {  // 人名
      auto [pit, fresh] = person_costs_.try_emplace(word, cost);
      if (!fresh && cost < pit->second) pit->second = cost;
    }
    // Proper nouns stay out of the class tables, so Cost gives nothing for a word that is only a
    // name.
    if (name) continue;
    auto& table = costs_[static_cast<int>(*c)];
    auto& at_cost = words_at_cost_[static_cast<int>(*c)];
    auto [cit, fresh] = table.try_emplace(word, cost);
    // at_cost counts the words of the class by their current lowest cost. A word seen at 9000 and
    // then at 4000 moves from one count to the other, so the counts always add up to the table's
    // size.
    if (fresh) {
      ++at_cost[cost];
    } else if (cost < cit->second) {
      --at_cost[cit->second];
      ++at_cost[cost];
      cit->second = cost;
    }
  }
}

// Both limits must hold: in a class of 20000 words a cost needs 100 words (100 * 200 = 20000),
// while in one of 4000 the floor of 50 decides, as one in 200 would be just 20.
bool WordCosts::DefaultCost(WordClass c, int cost) const {
  const auto& at_cost = words_at_cost_[static_cast<int>(c)];
  auto it = at_cost.find(cost);
  // At least 50 words and one in 200 of the class: a value no measured frequency repeats so often.
  return it != at_cost.end() && it->second >= 50 && it->second * 200 >= costs_[static_cast<int>(c)].size();
}

std::optional<int> WordCosts::Cost(WordClass c, std::string_view utf8) const {
  const auto& table = costs_[static_cast<int>(c)];
  auto it = table.find(std::string(utf8));
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::optional<int> WordCosts::NameCost(std::string_view utf8) const {
  auto it = name_costs_.find(std::string(utf8));
  if (it == name_costs_.end()) return std::nullopt;
  return it->second;
}

std::optional<int> WordCosts::PersonNameCost(std::string_view utf8) const {
  auto it = person_costs_.find(std::string(utf8));
  if (it == person_costs_.end()) return std::nullopt;
  return it->second;
}

// A word that no counted row lists gives false, the same answer as for a word that is also
// something else.
bool WordCosts::OnlyAName(std::string_view utf8) const {
  auto it = names_.find(std::string(utf8));
  return it != names_.end() && it->second;
}

}  // namespace lexicon
