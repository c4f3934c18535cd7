/*
 * Turns one UTF-8 dictionary line, "written [reading] /field/field/", into an entry of senses with
 * tags and glosses, or nothing when the line is malformed. ParseEdictLine cuts off the head, then
 * walks the slash-separated fields, peeling tag groups from the front of each and cleaning the
 * rest into a gloss. State runs from field to field: the current sense stays open until a number
 * or a part-of-speech tag starts another, and the last part-of-speech tags carry over.
 */
#include "lexicon/edict_entry.h"

#include <algorithm>
#include <iterator>

namespace lexicon {
namespace {

// A group counts as tags when each of its tokens is a number or stands in one of the three tables.
// One unlisted token turns the whole group, known tags included, into a qualifier, so a new tag
// has to be added to the table of its kind.
constexpr std::string_view kPosTags[] = {
    "adj-i",     "adj-ix",   "adj-na", "adj-no", "adj-pn", "adj-t",  "adj-f",   "adj",   "adj-kari", "adj-ku",
    "adj-shiku", "adj-nari", "adv",    "adv-to", "aux",    "aux-v",  "aux-adj", "conj",  "cop",      "ctr",
    "exp",       "int",      "n",      "n-adv",  "n-suf",  "n-pref", "n-t",     "n-pr",  "num",      "pn",
    "pref",      "prt",      "suf",    "unc",    "v1",     "v1-s",   "v2a-s",   "v4h",   "v4r",      "v5aru",
    "v5b",       "v5g",      "v5k",    "v5k-s",  "v5m",    "v5n",    "v5r",     "v5r-i", "v5s",      "v5t",
    "v5u",       "v5u-s",    "v5uru",  "vz",     "vi",     "vk",     "vn",      "vr",    "vs",       "vs-c",
    "vs-s",      "vs-i",     "vt",     "v5",     "iv",     "cop-da"};

constexpr std::string_view kMiscTags[] = {
    "uk",       "uK",     "abbr", "arch",    "obs",    "obsc", "hon",  "hum",  "pol",   "male", "fem",
    "col",      "sl",     "vulg", "derog",   "X",      "ok",   "oK",   "ik",   "iK",    "io",   "ateji",
    "gikun",    "on-mim", "m-sl", "chn",     "fam",    "id",   "poet", "joc",  "rare",  "yoji", "proverb",
    "aphorism", "quote",  "sens", "male-sl", "fem-sl", "euph", "form", "hist", "dated", "rK",   "sK"};

constexpr std::string_view kFieldTags[] = {
    "comp", "med",    "math",  "law",    "finc",    "econ",    "bus",   "physics", "chem",   "biol",
    "geol", "archit", "mil",   "ling",   "sports",  "sumo",    "baseb", "food",    "astron", "anat",
    "bot",  "zool",   "Buddh", "Shinto", "Christn", "music",   "mahj",  "shogi",   "go",     "MA",
    "engr", "gramm",  "geom",  "elec",   "mech",    "biochem", "genet", "ornith",  "pharm",  "psych",
    "psy",  "comm",   "cards", "hanaf",  "telec",   "physiol", "print", "rail",    "stat",   "tradem",
    "vidg", "mining", "film",  "electr", "mus"};

template <std::size_t N>
bool In(const std::string_view (&table)[N], std::string_view s) {
  return std::find(std::begin(table), std::end(table), s) != std::end(table);
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string_view> SplitComma(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // The <= lets a last empty piece through: "a," gives "a" and "", and "" gives one empty piece.
  // An empty token is no tag, so "()" is read as a qualifier.
  while (start <= s.size()) {
    std::size_t comma = s.find(',', start);
    if (comma == std::string_view::npos) comma = s.size();
    out.push_back(s.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// The text with every parenthesised part removed and runs of spaces collapsed; nothing when a
// parenthesis does not close.
std::optional<std::string> WithoutQualifiers(std::string_view s) {
  std::string out;
  int depth = 0;
  for (char c : s) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth == 0) return std::nullopt;
      --depth;
    } else if (depth == 0) {
      // Spaces on both sides of a removed part would otherwise both stay: "big (old) house"
      // becomes "big house".
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
  }
  if (depth != 0) return std::nullopt;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::optional<EdictEntry> ParseEdictLine(std::string_view line) {
  // Control characters have no place in an entry: a NUL would cut a text short, a tab split it.
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  EdictEntry entry;
  std::size_t space = line.find(' ');
  if (space == 0 || space == std::string_view::npos) return std::nullopt;
  entry.written = std::string(line.substr(0, space));
  std::size_t pos = space + 1;
  // The reading is optional and stays empty without brackets; EdictInversion::AddGloss then falls
  // back to the written form.
  if (pos < line.size() && line[pos] == '[') {
    std::size_t close = line.find(']', pos);
    if (close == std::string_view::npos) return std::nullopt;
    entry.reading = std::string(line.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    while (pos < line.size() && line[pos] == ' ') ++pos;
  }
  if (pos >= line.size() || line[pos] != '/') return std::nullopt;
  std::string_view body = line.substr(pos + 1);

  std::vector<std::string> pos_tags;
  // Points into entry.senses, whose push_back may move the elements, so it is set again after each
  // one.
  EdictSense* sense = nullptr;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t slash = body.find('/', start);
    if (slash == std::string_view::npos) slash = body.size();
    std::string_view field = body.substr(start, slash - start);
    start = slash + 1;
    if (field.empty()) continue;
    // Tested before the tag groups, because P is in no table and the field would pass for a
    // qualifier with an empty gloss.
    if (field == "(P)") {
      entry.common = true;
      continue;
    }
    if (field.starts_with("EntL")) continue;  // the entry sequence number of EDICT2 lines
    // Leading tag groups.
    std::vector<std::string> new_pos, misc, fields;
    // The first field opens a sense even without tags, so sense is never null further down.
    bool new_sense = sense == nullptr;
    std::size_t i = 0;
    for (;;) {
      while (i < field.size() && field[i] == ' ') ++i;
      if (i >= field.size() || field[i] != '(') break;
      std::size_t close = field.find(')', i);
      // WithoutQualifiers finds the same unclosed parenthesis and the whole line is rejected.
      if (close == std::string_view::npos) break;
      auto tokens = SplitComma(field.substr(i + 1, close - i - 1));
      bool all_tags = true;
      for (auto t : tokens)
        if (!AllDigits(t) && !In(kPosTags, t) && !In(kMiscTags, t) && !In(kFieldTags, t)) all_tags = false;
      if (!all_tags) break;  // a qualifier: part of the gloss, removed below
      for (auto t : tokens) {
        if (AllDigits(t))
          new_sense = true;
        else if (In(kPosTags, t))
          new_pos.emplace_back(t);
        else if (In(kMiscTags, t))
          misc.emplace_back(t);
        else
          fields.emplace_back(t);
      }
      i = close + 1;
    }
    // New part-of-speech tags replace the old ones rather than add to them. In "/(n) (1)
    // dog/hound/(2) spy/" the first sense gets dog and hound, and the second gets spy and inherits
    // n.
    if (!new_pos.empty()) {
      pos_tags = new_pos;
      new_sense = true;
    }
    if (new_sense) {
      entry.senses.push_back({pos_tags, {}, {}, {}});
      sense = &entry.senses.back();
    }
    sense->misc.insert(sense->misc.end(), misc.begin(), misc.end());
    sense->fields.insert(sense->fields.end(), fields.begin(), fields.end());
    auto gloss = WithoutQualifiers(field.substr(i));
    if (!gloss) return std::nullopt;
    if (!gloss->empty()) {
      sense->glosses.push_back(std::move(*gloss));
      // Kept in step with glosses, one flag for each. It is set when a qualifier comes before the
      // gloss: true for "(department) store", false for "store (large)".
      sense->narrowed.push_back(i < field.size() && field[i] == '(');
    }
  }
  // A field of tags alone can open a sense that never gets a gloss. After this, a returned entry
  // has at least one sense, and each sense at least one gloss.
  std::erase_if(entry.senses, [](const EdictSense& s) { return s.glosses.empty(); });
  if (entry.senses.empty()) return std::nullopt;
  return entry;
}

}  // namespace lexicon
