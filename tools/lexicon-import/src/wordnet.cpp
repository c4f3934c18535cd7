/*
 * Loads the WordNet database files into tables per part of speech and answers questions about
 * lemmas: their senses, irregular forms, verb frames and noun ancestors. The index files give each
 * lemma its synset offsets in order of sense, and those offsets are the keys into the synsets read
 * from the data files. Lemmas are stored in the form Key makes, and lookups by lemma pass their
 * argument through it. Sense counts attach to lemmas already indexed, so AddSenseCounts has to run
 * after AddIndex.
 */
#include "lexicon/wordnet.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace lexicon {
namespace {

// The order must match the values of WordNetPos: Load casts the loop index to it, and other
// methods use 0 for nouns and 1 for verbs directly.
const char* const kSuffix[4] = {"noun", "verb", "adj", "adv"};

template <class F>
void EachLine(std::string_view text, F&& f) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line[0] != ' ') f(line);  // the licence header lines start with spaces
    start = end + 1;
  }
}

// Runs of spaces count as one separator and trailing spaces add nothing, so field positions can be
// counted from the format. The views point into the line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole field must be a number: "12x" is refused although from_chars reads 12 from it. In base
// 16 "0a" gives 10.
template <class T>
bool Number(std::string_view s, T& out, int base = 10) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size();
}

// out is replaced only when the file opens; an empty file counts as read and gives an empty text.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Frames with an object: "Somebody ----s something" and the other frames that take one.
bool TransitiveFrame(int f) {
  switch (f) {
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 24:
    case 25:
    case 26:
    case 30:
    case 31:
      return true;
    // Numbers outside the list, unknown ones included, count as intransitive in Valency.
    default:
      return false;
  }
}

}  // namespace

// "Post Office" becomes "post_office". Only ASCII letters are lowered; other bytes pass unchanged.
std::string WordNet::Key(std::string_view lemma) {
  std::string k(lemma);
  for (char& c : k) {
    if (c == ' ')
      c = '_';
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return k;
}

std::optional<WordNet> WordNet::Load(const std::string& dir, std::string& error) {
  WordNet wn;
  std::string text;
  for (int p = 0; p < 4; ++p) {
    const auto pos = static_cast<WordNetPos>(p);
    // "index." gives dir/index.noun, and the empty kind gives dir/noun.exc. Both files are
    // required for each part of speech.
    for (const char* kind : {"index.", ""}) {
      std::string path = dir + "/" + kind + kSuffix[p] + (*kind ? "" : ".exc");
      if (!ReadFile(path, text)) {
        error = path + ": cannot be read";
        return std::nullopt;
      }
      if (*kind)
        wn.AddIndex(pos, text);
      else
        wn.AddExceptions(pos, text);
    }
  }
  for (int p = 0; p < 4; ++p) {
    std::string path = dir + "/data." + kSuffix[p];
    if (!ReadFile(path, text)) {
      error = path + ": cannot be read";
      return std::nullopt;
    }
    wn.AddData(static_cast<WordNetPos>(p), text);
  }
  // Older installations lack the sense counts: every sense then counts alike.
  if (ReadFile(dir + "/cntlist.rev", text)) wn.AddSenseCounts(text);
  return wn;
}

// Fills the lemma table of one part of speech; a malformed line is skipped. A lemma that comes
// again replaces its earlier entry, counts included.
void WordNet::AddIndex(WordNetPos pos, std::string_view text) {
  auto& index = index_[static_cast<int>(pos)];
  EachLine(text, [&](std::string_view line) {
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    auto w = Words(line);
    int synsets = 0, pointers = 0;
    if (w.size() < 4 || !Number(w[2], synsets) || !Number(w[3], pointers)) return;
    // The offsets follow the four leading fields, the pointer symbols and two sense counts. For
    // "violin n 1 1 @ 1 0 00000010" that is 4 + 1 + 2 = 7, the eighth word.
    std::size_t first = 4 + static_cast<std::size_t>(pointers) + 2;
    if (synsets < 0 || pointers < 0 || first + static_cast<std::size_t>(synsets) > w.size()) return;
    Lemma lemma;
    for (int i = 0; i < synsets; ++i) {
      std::uint32_t offset = 0;
      if (Number(w[first + static_cast<std::size_t>(i)], offset)) lemma.synsets.push_back(offset);
    }
    index[Key(w[0])] = std::move(lemma);
  });
}

// The file maps an inflected form to its bases; the table is turned round. "ate eat" adds "ate" to
// the forms of "eat", and further forms follow in file order.
void WordNet::AddExceptions(WordNetPos pos, std::string_view text) {
  auto& irregular = irregular_[static_cast<int>(pos)];
  EachLine(text, [&](std::string_view line) {
    auto w = Words(line);
    if (w.size() < 2) return;
    for (std::size_t i = 1; i < w.size(); ++i) irregular[Key(w[i])].emplace_back(Key(w[0]));
  });
}

// Each synset gets its file number and words. Nouns also get their hypernyms, and verbs a second
// record in verb_synsets_ with their sentence frames.
void WordNet::AddData(WordNetPos pos, std::string_view text) {
  EachLine(text, [&](std::string_view line) {
    // offset lex_filenum ss_type w_cnt word lex_id ... p_cnt ptr... [f_cnt + f w ...] | gloss
    std::size_t bar = line.find(" | ");
    // The gloss is cut off so that its words cannot be read as fields; without a bar the whole
    // line is split.
    auto w = Words(line.substr(0, bar));
    std::uint32_t offset = 0;
    int file = 0, words = 0;
    // The word count is hexadecimal, unlike the pointer and frame counts: "0a" means ten words.
    if (w.size() < 4 || !Number(w[0], offset) || !Number(w[1], file) || !Number(w[3], words, 16)) return;
    // Words are appended to whatever the offset already holds, so each data line should be added
    // once.
    Synset& plain = synsets_[static_cast<int>(pos)][offset];
    plain.file = file;
    for (int n = 0; n < words && 5 + 2 * static_cast<std::size_t>(n) < w.size(); ++n) {
      std::string word = Key(w[4 + 2 * static_cast<std::size_t>(n)]);
      // Adjectives carry their syntactic marker: "galore(ip)".
      if (const std::size_t paren = word.find('('); paren != std::string::npos) word.resize(paren);
      plain.words.push_back(std::move(word));
    }
    if (pos == WordNetPos::kNoun) {
      // p_cnt, then {pointer_symbol offset pos source/target} per pointer.
      std::size_t at = 4 + 2 * static_cast<std::size_t>(words);
      // With two words, as in "violin 0 fiddle 0 002", the pointer count is at 4 + 2 * 2 = 8 and
      // the first pointer at 9.
      int pointers = 0;
      if (at >= w.size() || !Number(w[at], pointers) || pointers < 0) return;
      ++at;
      for (int n = 0; n < pointers && at + 2 < w.size(); ++n, at += 4) {
        // "@" is a hypernym and "@i" an instance hypernym. The target must also be a noun, because
        // offsets are distinct only within one part of speech's file.
        std::uint32_t target = 0;
        if ((w[at] == "@" || w[at] == "@i") && w[at + 2] == "n" && Number(w[at + 1], target))
          plain.hypernyms.push_back(target);
      }
      return;
    }
    if (pos != WordNetPos::kVerb) return;
    VerbSynset synset;
    std::size_t i = 4;
    for (int n = 0; n < words && i + 1 < w.size(); ++n, i += 2) synset.words.push_back(Key(w[i]));
    int pointers = 0;
    if (i >= w.size() || !Number(w[i], pointers) || pointers < 0) return;
    // Skips the count and four fields per pointer. In "01234567 36 v 01 play 0 000 01 + 08 00" i
    // goes from 6 to 7, where the frame count stands, and the frame read is 8 for word 0.
    i += 1 + 4 * static_cast<std::size_t>(pointers);
    int frames = 0;
    if (i >= w.size() || !Number(w[i], frames)) return;
    ++i;
    for (int n = 0; n < frames && i + 2 < w.size(); ++n, i += 3) {
      int f = 0, word = 0;
      if (w[i] != "+" || !Number(w[i + 1], f) || !Number(w[i + 2], word, 16)) break;
      synset.frames.push_back({f, word});
    }
    // Reached only when the frame count could be read; otherwise the verb synset exists in
    // synsets_ alone and Valency passes over it.
    verb_synsets_[offset] = std::move(synset);
  });
}

void WordNet::AddSenseCounts(std::string_view text) {
  EachLine(text, [&](std::string_view line) {
    // lemma%ss_type:lex_filenum:lex_id:head_word:head_id sense_number tag_cnt
    auto w = Words(line);
    const std::size_t percent = w.empty() ? std::string_view::npos : w[0].find('%');
    int type = 0, sense = 0, count = 0;
    if (w.size() != 3 || percent == std::string_view::npos || percent + 1 >= w[0].size() ||
        !Number(w[0].substr(percent + 1, 1), type) || !Number(w[1], sense) || !Number(w[2], count))
      return;
    // Types 1 to 4 are noun, verb, adjective and adverb. The range test on the next line has to
    // come before type is used as an index.
    static const int kPosOfType[] = {-1, 0, 1, 2, 3, 2};  // 5: adjective satellite
    if (type < 1 || type > 5 || sense < 1 || sense > 100 || count < 0) return;
    auto& index = index_[kPosOfType[type]];
    // The lemma is looked up as it stands, without Key, so it matches only in lower case with
    // underscores.
    auto it = index.find(std::string(w[0].substr(0, percent)));
    if (it == index.end() || static_cast<std::size_t>(sense) > it->second.synsets.size()) return;
    // Keeps counts either empty or as long as synsets, with zeros for senses not listed: a count
    // of 7 for sense 2 of three gives 0, 7, 0.
    it->second.counts.resize(it->second.synsets.size());
    it->second.counts[static_cast<std::size_t>(sense) - 1] = count;
  });
}

// Senses come in index order. The words pointer leads into this object's own tables, so the result
// must not outlive the WordNet. A synset without a data line still yields an entry, with its count
// alone filled in.
std::vector<WordNetSense> WordNet::Senses(WordNetPos pos, std::string_view lemma) const {
  std::vector<WordNetSense> out;
  const int p = static_cast<int>(pos);
  auto it = index_[p].find(Key(lemma));
  if (it == index_[p].end()) return out;
  for (std::size_t i = 0; i < it->second.synsets.size(); ++i) {
    WordNetSense sense;
    sense.count = i < it->second.counts.size() ? it->second.counts[i] : 0;
    if (auto s = synsets_[p].find(it->second.synsets[i]); s != synsets_[p].end()) {
      sense.file = s->second.file;
      sense.words = &s->second.words;
      sense.synset = s->first;
    }
    out.push_back(sense);
  }
  return out;
}

// Zero means either an unknown lemma or one without counts.
int WordNet::TagCount(WordNetPos pos, std::string_view lemma) const {
  auto it = index_[static_cast<int>(pos)].find(Key(lemma));
  if (it == index_[static_cast<int>(pos)].end()) return 0;
  int total = 0;
  for (int c : it->second.counts) total += c;
  return total;
}

bool WordNet::Has(WordNetPos pos, std::string_view lemma) const {
  return index_[static_cast<int>(pos)].count(Key(lemma)) != 0;
}

std::vector<std::string> WordNet::Irregular(WordNetPos pos, std::string_view base) const {
  auto& irregular = irregular_[static_cast<int>(pos)];
  auto it = irregular.find(Key(base));
  return it == irregular.end() ? std::vector<std::string>{} : it->second;
}

// A verb can be both transitive and intransitive, as the senses that count are combined. An
// unknown verb leaves both flags as VerbValency sets them.
VerbValency WordNet::Valency(std::string_view verb) const {
  VerbValency v;
  auto it = index_[1].find(Key(verb));
  if (it == index_[1].end()) return v;
  const std::string key = Key(verb);
  const auto& counts = it->second.counts;
  const int first = counts.empty() ? 0 : counts.front();
  for (std::size_t n = 0; n < it->second.synsets.size(); ++n) {
    // "finish" is transitive in its second most frequent sense, its first frames say otherwise.
    const int count = n < counts.size() ? counts[n] : 0;
    // The first two senses always count. A later one needs at least a tenth of the first sense's
    // count: with 30 for the first, 3 is enough and 2 is not. Without any counts only the first
    // two are used.
    if (n >= 2 && (first == 0 || count * 10 < first || count == 0)) continue;
    auto s = verb_synsets_.find(it->second.synsets[n]);
    if (s == verb_synsets_.end()) continue;
    // Frames number the words of a synset from 1, and 0 applies to all of them. If the verb is not
    // found among the words, only the frames numbered 0 apply.
    int word_number = 0;
    for (std::size_t i = 0; i < s->second.words.size(); ++i)
      if (s->second.words[i] == key) word_number = static_cast<int>(i) + 1;
    for (auto [frame, word] : s->second.frames) {
      if (word != 0 && word != word_number) continue;
      (TransitiveFrame(frame) ? v.transitive : v.intransitive) = true;
    }
  }
  return v;
}

// The file number of the first listed sense; nothing when the noun, its synsets or the data line
// is absent.
std::optional<int> WordNet::NounFile(std::string_view noun) const {
  auto it = index_[0].find(Key(noun));
  if (it == index_[0].end() || it->second.synsets.empty()) return std::nullopt;
  auto f = synsets_[0].find(it->second.synsets.front());
  if (f == synsets_[0].end()) return std::nullopt;
  return f->second.file;
}

// Returns 0 for an unknown noun. NounIsA can take that value as it is: it finds no synset there
// and answers false.
std::uint32_t WordNet::FirstNounSynset(std::string_view noun) const {
  auto it = index_[0].find(Key(noun));
  if (it == index_[0].end() || it->second.synsets.empty()) return 0;
  return it->second.synsets.front();
}

// Walks up the hypernyms from the synset, itself included, until one in the given file contains
// the lemma. The lemma is compared without Key, so it must be written like "musical_instrument".
bool WordNet::NounIsA(std::uint32_t synset, std::string_view lemma, int file) const {
  const auto& synsets = synsets_[0];
  std::vector<std::uint32_t> todo{synset};
  std::vector<std::uint32_t> seen;
  // The noun hierarchy is at most twenty levels deep; the bound only guards a damaged file.
  while (!todo.empty() && seen.size() < 1000) {
    const std::uint32_t at = todo.back();
    todo.pop_back();
    // A synset can be reached by several paths or by a cycle; each is expanded once.
    if (std::find(seen.begin(), seen.end(), at) != seen.end()) continue;
    seen.push_back(at);
    auto s = synsets.find(at);
    if (s == synsets.end()) continue;
    if (s->second.file == file &&
        std::find(s->second.words.begin(), s->second.words.end(), lemma) != s->second.words.end())
      return true;
    todo.insert(todo.end(), s->second.hypernyms.begin(), s->second.hypernyms.end());
  }
  return false;
}

}  // namespace lexicon
