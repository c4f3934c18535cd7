/*
 * Finds terms by their EUC-JP key in a compiled dictionary file and lists them in the profile.
 * Load checks the file, keeps its tables in memory and closes it again; Open then holds a
 * descriptor for the reads of entries and records until Close. A lookup narrows from the length
 * map to the prefixes in memory and only then reads the file. last_ carries the position from one
 * hit to the next call with `next`, so those calls must follow a successful lookup on the same
 * open file.
 */
#include "classic/analyzer/technical_dictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/user_word_dictionary.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "platform/text/cp932.h"

namespace classic {

namespace {

// pread may deliver less than asked, so it is repeated until the block is full. End of file before
// that counts as failure, like an error.
bool ReadAt(int fd, std::uint64_t offset, void* data, std::size_t size) {
  auto* out = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Put together byte by byte, lowest first, so neither the machine's byte order nor alignment
// matters: 10 27 00 00 (hex) gives 10000.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Backslash, colon and slash all end a folder part: "C:\dic\BIO.sdc" leaves "BIO.sdc" for the
// mark.
std::string FileLabel(const std::string& path) {
  const auto cut = path.find_last_of("\\:/");
  return DictionaryMark(cut == std::string::npos ? path : path.substr(cut + 1));
}

std::string Widened(std::string_view text) {
  std::string wide(text);
  // When widening fails the result is empty, so callers never see a partly converted text.
  if (!WidenAsciiToEuc(wide, 4000)) wide.clear();
  return wide;
}

}  // namespace

TechnicalDictionary::~TechnicalDictionary() { Close(); }

void TechnicalDictionary::Free() {
  Close();
  loaded_ = false;
  path_.clear();
  label_.clear();
  count_ = 0;
  last_ = -1;
  lengthMap_.clear();
  prefixes_.clear();
}

bool TechnicalDictionary::Load(const std::string& path, std::string* message) {
  // The old dictionary is given up before the new file is tried, so a failed load leaves the slot
  // unloaded.
  Close();
  loaded_ = false;
  path_.clear();
  label_.clear();
  count_ = 0;
  last_ = -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *message = platform::text::Utf8ToCp932("専門用語辞書ファイル（") + path +
               platform::text::Utf8ToCp932("）が開けません。");
    return false;
  }
  const auto damaged = [&] {
    ::close(fd);
    *message = platform::text::Utf8ToCp932("専門用語辞書ファイルのデータが異常です。");
    lengthMap_.clear();
    prefixes_.clear();
    return false;
  };
  struct stat st {};
  // The last 9 bytes are the count (4) and the signature (5); a shorter file cannot hold them.
  if (::fstat(fd, &st) != 0 || st.st_size < 9) return damaged();
  size_ = static_cast<std::uint64_t>(st.st_size);
  unsigned char tail[9];
  if (!ReadAt(fd, size_ - 9, tail, sizeof tail)) return damaged();
  if (!CheckDictionarySignature(std::string_view(reinterpret_cast<char*>(tail + 4), 5), 2)) return damaged();
  count_ = U32(tail);
  // The entry table, the tables and the prefixes must all lie inside the file.
  const std::uint64_t fixed = kTrailerSize + 9 + std::uint64_t{count_} * (kPrefixSize + kEntrySize);
  // Tested before the tables are allocated, so a damaged count cannot ask for huge buffers. The
  // sum is made in 64 bits because a large count times 14 would overflow 32. For 100 entries the
  // file needs at least 27,308 + 9 + 1,400 = 28,717 bytes.
  if (fixed > size_) return damaged();
  // Cannot drop below zero after the test above. This offset is both the upper bound for records
  // and the start of the labels.
  recordsEnd_ = size_ - kTrailerSize - 9 - std::uint64_t{count_} * kPrefixSize;
  std::string labels(kLabels * kLabelSize, '\0');
  lengthMap_.resize(kMapCharacters * 3);
  prefixes_.resize(std::size_t{count_} * kPrefixSize);
  if (!ReadAt(fd, recordsEnd_, labels.data(), labels.size()) ||
      !ReadAt(fd, recordsEnd_ + labels.size(), lengthMap_.data(), lengthMap_.size()) ||
      !ReadAt(fd, recordsEnd_ + kTrailerSize, prefixes_.data(), prefixes_.size())) {
    return damaged();
  }
  for (std::size_t k = 0; k < kLabels; ++k) {
    const char* label = labels.data() + k * kLabelSize;
    // The search stops at 19 bytes, so a label without a NUL does not run on into its neighbour.
    labels_[k].assign(label, strnlen(label, kLabelSize - 1));
  }
  ::close(fd);
  path_ = path;
  label_ = FileLabel(path);
  loaded_ = true;
  return true;
}

bool TechnicalDictionary::Open() {
  Close();
  if (!loaded_) return false;
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // A file changed since it was loaded is not trusted for this sentence.
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || static_cast<std::uint64_t>(st.st_size) != size_)) Close();
  // A position from the previous sentence must not serve a `next` call in this one.
  last_ = -1;
  return fd_ >= 0;
}

void TechnicalDictionary::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TechnicalDictionary::ReadEntry(std::uint32_t i, Entry* entry) const {
  unsigned char e[kEntrySize];
  if (fd_ < 0 || i >= count_ || !ReadAt(fd_, std::uint64_t{i} * kEntrySize, e, sizeof e)) return false;
  entry->offset = U32(e);
  // The length is signed: stored values from 0x8000 up become negative and are refused by the test
  // below, which also keeps the record between the entry table and the labels.
  entry->length = static_cast<std::int16_t>(e[4] | e[5] << 8);
  entry->keyLength = e[6];
  entry->flags = e[7];
  return entry->length >= 0 && entry->offset >= std::uint64_t{count_} * kEntrySize &&
         entry->offset + static_cast<std::uint64_t>(entry->length) <= recordsEnd_;
}

// A key is stored in two parts: its first six bytes in the prefix table, the rest at the start of
// the record up to a NUL. A key of four characters has 6 bytes there and 2 here; one of two
// characters leaves the record's part empty. The entry must have passed ReadEntry, as its length
// is used unchecked.
bool TechnicalDictionary::ReadTerm(std::uint32_t i, const Entry& entry, Term* term) const {
  std::string record(static_cast<std::size_t>(entry.length), '\0');
  if (!ReadAt(fd_, entry.offset, record.data(), record.size())) return false;
  const std::string_view prefix = Prefix(i);
  // A prefix that fills all six bytes has no NUL, hence the bounded length.
  std::string key(prefix.substr(0, strnlen(prefix.data(), kPrefixSize)));
  const auto keyEnd = record.find('\0');
  if (keyEnd == std::string::npos) return false;
  key += record.substr(0, keyEnd);
  const auto englishEnd = record.find('\0', keyEnd + 1);
  // The joined length has to agree with the entry, which catches a record that does not belong to
  // its prefix.
  if (englishEnd == std::string::npos || key.size() != entry.keyLength) return false;
  term->key = std::move(key);
  // The low six bits are the class; the upper two are links that Lookup follows: 0x40 for an entry
  // of the same key after this one, 0x80 for one before it.
  term->wordClass = entry.flags & 0x3F;
  term->english = record.substr(keyEnd + 1, englishEnd - keyEnd - 1);
  // The field list: the first field as stored, then code byte and text, each ended by "/".
  const std::string_view fields = std::string_view(record).substr(englishEnd + 1);
  term->fields.clear();
  const auto firstEnd = fields.find('/');
  if (firstEnd == std::string_view::npos) {
    term->fields = std::string(fields);
    return true;
  }
  term->fields = std::string(fields.substr(0, firstEnd + 1));
  std::size_t at = firstEnd + 1;
  while (at < fields.size()) {
    const auto code = static_cast<unsigned char>(fields[at]);
    // The search starts behind the code byte, so a code equal to "/" is not mistaken for the end
    // of the field.
    const auto end = fields.find('/', at + 1);
    const std::string_view text =
        fields.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
    // A field whose code has no label is dropped and reading goes on. With "X" as label 3, code 3
    // and text "ab" become "X," then the widened "ab" and "/".
    if (code >= 1 && code < kLabels && !labels_[code].empty()) {
      term->fields += labels_[code] + "," + Widened(text) + "/";
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return true;
}

// Bisects to the first match, then walks to the end of the run; `high` is one past the last. The
// prefixes must be in ascending byte order. A key shorter than six bytes matches every prefix that
// begins with it, a longer one is compared by its first six only.
bool TechnicalDictionary::PrefixRange(std::string_view key, std::uint32_t* low, std::uint32_t* high) const {
  const std::string_view head = key.substr(0, kPrefixSize);
  const auto compare = [&](std::uint32_t i) { return Prefix(i).substr(0, head.size()).compare(head); };
  std::uint32_t lo = 0, hi = count_;
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (compare(mid) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  std::uint32_t end = lo;
  while (end < count_ && compare(end) == 0) ++end;
  *low = lo;
  *high = end;
  return lo < end;
}

std::optional<std::string> TechnicalDictionary::Lookup(std::string_view key, bool next) {
  if (fd_ < 0) return std::nullopt;
  Entry entry{};
  std::uint32_t found = 0;
  if (next) {
    if (last_ < 0) return std::nullopt;
    Entry previous{};
    // Without the link on the previous entry there is no further one of this key.
    if (!ReadEntry(static_cast<std::uint32_t>(last_), &previous) || !(previous.flags & 0x40))
      return std::nullopt;
    found = static_cast<std::uint32_t>(last_ + 1);
    if (!ReadEntry(found, &entry)) return std::nullopt;
  } else {
    // Cleared first, so that after a failed lookup `next` cannot continue from an older hit.
    last_ = -1;
    const std::size_t characters = key.size() / 2;
    if (characters == 0 || characters > 24) return std::nullopt;
    const auto c1 = static_cast<unsigned char>(key[0]), c2 = static_cast<unsigned char>(key[1]);
    if (c1 < 0xA1 || c1 > 0xFE || c2 < 0xA1 || c2 > 0xFE) return std::nullopt;
    // The first character picks a cell in a 94 by 94 grid: B0 A3 (hex) gives 15 * 94 + 2 = 1412.
    const std::size_t cell = (c1 - 0xA1) * 94u + (c2 - 0xA1);
    const std::size_t bit = characters - 1;
    // Each cell has 24 bits, one per key length in characters. A key of 10 characters tests bit 9,
    // which is bit 1 of the second byte. A clear bit rules the key out without reading the file.
    if (!(lengthMap_[cell * 3 + bit / 8] & (1u << (bit % 8)))) return std::nullopt;
    std::uint32_t lo = 0, hi = 0;
    if (!PrefixRange(key, &lo, &hi)) return std::nullopt;
    // The run shares its prefix: bisect it by the full key read from the file.
    bool hit = false;
    while (lo < hi) {
      const std::uint32_t mid = lo + (hi - lo) / 2;
      Term term;
      if (!ReadEntry(mid, &entry) || !ReadTerm(mid, entry, &term)) return std::nullopt;
      const int c = std::string_view(term.key).compare(key);
      if (c == 0) {
        found = mid;
        hit = true;
        break;
      }
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (!hit) return std::nullopt;
    // The bisection may land on any of several equal keys; going back to the first lets later
    // `next` calls reach all of them.
    while (found > 0 && (entry.flags & 0x80)) {
      Entry before{};
      if (!ReadEntry(found - 1, &before)) break;
      --found;
      entry = before;
    }
  }
  Term term;
  // The steps back and the `next` step move by flags alone, so the key is confirmed here before
  // the position is remembered.
  if (!ReadTerm(found, entry, &term) || term.key != key) return std::nullopt;
  last_ = found;
  lastEnglish_ = term.english;
  return term.key + "," + std::string(ClassSymbol(term.wordClass)) + "," + Widened(term.english) + "," +
         term.fields;
}

// The file must be open, or the list is empty. Entries that cannot be read are left out without
// ending the search.
std::vector<TechnicalDictionary::Term> TechnicalDictionary::TermsBeginningWith(std::string_view prefix) {
  std::vector<Term> exact, longer;
  std::uint32_t lo = 0, hi = 0;
  if (fd_ < 0 || prefix.empty() || !PrefixRange(prefix, &lo, &hi)) return exact;
  for (std::uint32_t i = lo; i < hi; ++i) {
    Entry entry{};
    Term term;
    if (!ReadEntry(i, &entry) || !ReadTerm(i, entry, &term)) continue;
    // The range covers six bytes at most, so a longer prefix has to be compared with the full key.
    if (std::string_view(term.key).substr(0, prefix.size()) != prefix) continue;
    (term.key == prefix ? exact : longer).push_back(std::move(term));
  }
  exact.insert(exact.end(), std::make_move_iterator(longer.begin()), std::make_move_iterator(longer.end()));
  return exact;
}

int ListTechnicalTerms(TechnicalDictionary& dictionary, int slot, const EngineProfile& profile,
                       std::string_view word, int written) {
  const std::string section = "DIC_DISP\\SDIC" + std::to_string(slot);
  std::vector<std::pair<std::string, std::string>> listed;
  // Reads back the headword and class of up to ten values already written; the loop below needs
  // them to skip exact matches.
  for (int i = 1; i <= written && i <= 10; ++i) {
    const std::string value = profile.Get(section, "T" + std::to_string(i), "-", kProfileHitCapacity);
    const auto a = value.find('\x01');
    const auto b = a == std::string::npos ? a : value.find('\x01', a + 1);
    if (b != std::string::npos) listed.emplace_back(value.substr(0, a), value.substr(a + 1, b - a - 1));
  }
  int number = written;
  std::string value, headword, symbol;
  // Writes the value gathered so far. When it would be the 21st, it is not written: INFO is set,
  // the count stays at 20 and false ends the listing.
  const auto flush = [&]() -> bool {
    if (value.empty()) return true;
    if (++number > 20) {
      profile.Set(section, "INFO", "MORE DATA EXIST.");
      number = 20;
      return false;
    }
    profile.Set(section, "T" + std::to_string(number), value);
    value.clear();
    return true;
  };
  for (const auto& term : dictionary.TermsBeginningWith(word)) {
    const std::string h = EucToSjis(term.key);
    const std::string c(ClassSymbol(term.wordClass));
    // Only exact matches can repeat an earlier reading; longer terms are not compared with the
    // list.
    if (term.key == word) {
      bool seen = false;
      for (const auto& [lh, lc] : listed) seen = seen || (lh == h && lc == c);
      if (seen) continue;
    }
    std::string english = EucToSjis(term.english);
    if (term.wordClass == kVerb || term.wordClass == kSahenVerb) {
      if (const auto adverb = GetProperty(term.fields, "E_ADV")) {
        english += " \x81\x60 " + EucToSjis(NarrowEuc(*adverb));
      }
    }
    // Only neighbouring terms are joined, so a change of headword or class closes the value and
    // starts a new one.
    if (value.empty() || h != headword || c != symbol) {
      if (!flush()) return number;
      headword = h;
      symbol = c;
      value = h + "\x01" + c + "\x01";
    }
    value += english + "\x01";
  }
  // The last value is still pending when the loop ends and would be lost without this call.
  flush();
  return number;
}

}  // namespace classic
