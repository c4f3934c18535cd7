/*
 * Turns the text of an English-Japanese dictionary into a map from headword, part-of-speech family
 * and Japanese word to a sense number. Load unpacks the whole file into memory and hands it to
 * AddText, which fills senses_ line by line; Sense then queries that map. Both sides build their
 * keys through Key, so a change there changes storing and lookup together. Stored senses are at
 * least 1, which leaves 0 free to mean "not found".
 */
#include "lexicon/freedict.h"

#include <zlib.h>

#include <cctype>
#include <cstdlib>

namespace lexicon {
namespace {

constexpr std::string_view kSuru = "\xe3\x81\x99\xe3\x82\x8b";  // する

std::string Key(std::string_view english, Family family, std::string_view japanese) {
  std::string key(english);
  key += '\t';
  key += static_cast<char>('0' + static_cast<int>(family));
  key += '\t';
  key += japanese;
  return key;
}

// The bytes are read as unsigned because plain char may be signed, and then no byte would compare
// as 0x80 or more.
bool HasNonAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The family of a headword line's part of speech ("<n>", "<v>", "<adj>", "<adv>", "<pn>").
std::optional<Family> FamilyOf(std::string_view pos) {
  if (pos == "n" || pos == "pn") return Family::kNoun;
  if (pos == "v") return Family::kVerb;
  if (pos == "adj") return Family::kAdj;
  if (pos == "adv") return Family::kAdv;
  return std::nullopt;
}

}  // namespace

std::optional<FreeDict> FreeDict::Load(const std::string& path, std::string& error) {
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (!f) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  // gzread gives 0 at the end of the data and a negative number on an error, so the value that
  // ended the loop tells the two apart.
  const bool failed = n < 0;
  gzclose(f);
  if (failed) {
    error = "cannot read " + path + " (damaged compressed data)";
    return std::nullopt;
  }
  FreeDict d;
  d.AddText(text);
  if (d.Size() == 0) {
    error = path + " holds no dictionary entry";
    return std::nullopt;
  }
  return d;
}

void FreeDict::AddText(std::string_view utf8) {
  std::string english;
  std::optional<Family> family;
  int sense = 0;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = Trim(utf8.substr(0, end));
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (line.empty()) continue;
    // A headword line ends in its part of speech and holds no Japanese.
    if (line.back() == '>' && !HasNonAscii(line.substr(0, line.find(" /")))) {
      const std::size_t open = line.rfind('<');
      const std::size_t cut = line.find(" /");
      // Whichever mark comes first ends the headword: in "house /haus/ <n>" cut is 5 and open is
      // 13, so head is "house". Without a pronunciation cut is npos and '<' decides.
      std::string_view head = Trim(line.substr(0, std::min(open, cut)));
      family = open == std::string_view::npos ? std::nullopt
                                              : FamilyOf(line.substr(open + 1, line.size() - open - 2));
      english.assign(head);
      sense = 1;
      continue;
    }
    // After a part of speech FamilyOf does not know, family is empty and the lines are skipped
    // until the next headword.
    if (!family || english.empty()) continue;
    // "2. マリー, メアリー": a numbered sense; a line without Japanese explains one.
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > 0 && digits + 1 < line.size() && line[digits] == '.' && line[digits + 1] == ' ') {
      // The number stays in force for the unnumbered lines that follow, even when this line itself
      // is an explanation skipped below.
      sense = std::atoi(std::string(line.substr(0, digits)).c_str());
      line = Trim(line.substr(digits + 2));
    }
    if (!HasNonAscii(line)) continue;
    while (!line.empty()) {
      const std::size_t comma = line.find(", ");
      std::string_view word = Trim(line.substr(0, comma));
      line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 2);
      if (word.empty() || !HasNonAscii(word)) continue;
      // try_emplace keeps the first sense seen: a word listed under 1 and again under 3 stays 1.
      senses_.try_emplace(Key(english, *family, word), sense > 0 ? sense : 1);
    }
  }
}

int FreeDict::Sense(const std::string& english, Family family, const std::string& japanese) const {
  auto it = senses_.find(Key(english, family, japanese));
  if (it != senses_.end()) return it->second;
  const std::string_view j = japanese;
  // The strict size test keeps a bare する from being cut to an empty word; 勉強する (12 bytes) is
  // retried as 勉強 (6 bytes).
  if (family == Family::kVerb && j.size() > kSuru.size() && j.substr(j.size() - kSuru.size()) == kSuru) {
    it = senses_.find(Key(english, family, j.substr(0, j.size() - kSuru.size())));
    if (it != senses_.end()) return it->second;
  }
  // 静か (a na-adjective as EDICT writes it) is 静かな there, 木製 is 木製の.
  if (family == Family::kAdj)
    for (std::string_view tail : {"\xe3\x81\xaa", "\xe3\x81\xae"}) {
      it = senses_.find(Key(english, family, japanese + std::string(tail)));
      if (it != senses_.end()) return it->second;
    }
  return 0;
}

}  // namespace lexicon
