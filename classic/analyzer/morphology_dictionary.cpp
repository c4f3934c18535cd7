/*
 * Loads a morphological dictionary from two files and answers searches for keys, words and
 * properties. The index file is decoded whole into memory; the second file is checked against it,
 * its small tables are copied, and its large record areas are read on demand through Bytes or
 * ReadAt. A key search yields slot numbers, PickWords turns slots into records of a word area, and
 * LoadProperties later replaces a record's file reference with a loaded list. Number 0 is kept
 * free for "none" in slots, names and records alike.
 */
#include "classic/analyzer/morphology_dictionary.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "classic/common/kanji_code.h"

namespace classic {

namespace m = morphology;

namespace {

// Numbers are put together byte by byte, low byte first, because many header fields stand at odd
// offsets. The bytes 34 12 give 0x1234 on any host.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A read that ends early shortens the data and still returns true. The caller has to notice, as
// LoadIndex does by comparing the sizes in the header with the bytes received.
bool ReadWhole(const std::string& path, std::string* data) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) {
    ::close(fd);
    return false;
  }
  data->resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < data->size()) {
    const ssize_t n = ::read(fd, data->data() + done, data->size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  data->resize(done);
  return true;
}

// Reads `count` zero-terminated names of `width` bytes; false when one lacks its NUL.
bool ReadNames(const unsigned char* p, std::size_t count, std::size_t width,
               std::vector<std::string>* names) {
  names->clear();
  for (std::size_t i = 0; i < count; ++i, p += width) {
    const void* nul = std::memchr(p, 0, width);
    if (!nul) return false;
    names->emplace_back(reinterpret_cast<const char*>(p), static_cast<const unsigned char*>(nul) - p);
  }
  return true;
}

}  // namespace

// Also runs when Open gives up halfway, so both members may still be unset. The unmapping uses
// fileSize_, which must therefore keep the value it had when the file was mapped.
MorphologyDictionary::~MorphologyDictionary() {
  if (map_) ::munmap(map_, static_cast<std::size_t>(fileSize_));
  if (fd_ >= 0) ::close(fd_);
}

// The index comes first because LoadTables compares its entry count with the index's slot count.
// File names are appended to the directory as they are, with no separator added.
std::unique_ptr<MorphologyDictionary> MorphologyDictionary::Open(const std::string& directory,
                                                                 std::string* error) {
  std::unique_ptr<MorphologyDictionary> dictionary(new MorphologyDictionary);
  if (!dictionary->LoadIndex(directory + m::kIndexFile, error)) return nullptr;
  if (!dictionary->LoadTables(directory + m::kDictionaryFile, error)) return nullptr;
  return dictionary;
}

bool MorphologyDictionary::LoadIndex(const std::string& path, std::string* error) {
  std::string data;
  if (!ReadWhole(path, &data)) {
    *error = "Can't open " + path + " !";
    return false;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  if (data.size() < 8) {
    *error = path + ": no index header";
    return false;
  }
  // Held in 64 bits so that the size sum below cannot wrap. With 3 slots and 12 key bytes the file
  // must have exactly 8 + 12 + 12 = 32 bytes.
  const std::uint64_t slots = U32(p);
  const std::uint64_t keySize = U32(p + 4);
  if (slots == 0 || 8 + 4 * slots + keySize != data.size()) {
    *error = path + ": the slot count and the key area do not match the file";
    return false;
  }
  keys_.assign(data, 8 + 4 * slots, keySize);
  // The key area is stored with every bit inverted, terminators included, so it must be decoded
  // before the check for the final NUL.
  for (char& c : keys_) c = static_cast<char>(~c);
  if (!keys_.empty() && keys_.back() != '\0') {
    *error = path + ": the key area does not end with a key's end";
    return false;
  }
  // Slot 0 holds no key: its offset is not checked and its length stays 0, which is why the
  // searches begin at slot 1. For the others, the NUL at the end of the area keeps strlen inside
  // it.
  keySpans_.assign(slots, KeySpan{0, 0});
  for (std::uint64_t i = 0; i < slots; ++i) {
    keySpans_[i].offset = U32(p + 8 + 4 * i);
    if (i > 0 && keySpans_[i].offset >= keySize) {
      *error = path + ": a key offset lies outside the key area";
      return false;
    }
    if (i > 0)
      keySpans_[i].length = static_cast<std::uint32_t>(std::strlen(keys_.data() + keySpans_[i].offset));
  }
  // The slots of the keys beginning with each pair of bytes, so that a search starts there.
  pairRanges_.assign(std::size_t{1} << 16, {0, 0});
  // Keys shorter than two bytes are in no pair range, so a one-byte prefix has to be searched over
  // the whole range. An end of 0 marks an unused pair, since a real range ends at 2 or later.
  for (std::uint64_t i = 1; i < slots; ++i) {
    const std::string_view key = Key(static_cast<std::uint32_t>(i));
    if (key.size() < 2) continue;
    auto& range = pairRanges_[static_cast<unsigned char>(key[0]) << 8 | static_cast<unsigned char>(key[1])];
    if (range.second == 0) range.first = static_cast<std::uint32_t>(i);
    range.second = static_cast<std::uint32_t>(i + 1);
  }
  // Keys with the same first four bytes stand together, as the keys are sorted.
  std::vector<QuadRange> quads;
  for (std::uint64_t i = 1; i < slots; ++i) {
    const std::string_view key = Key(static_cast<std::uint32_t>(i));
    if (key.size() < 4) continue;
    const std::uint32_t bytes = U32(reinterpret_cast<const unsigned char*>(key.data()));
    // A run grows only while its slots are adjacent. Keys of fewer than four bytes are left out,
    // which costs nothing because they cannot begin with a four-byte prefix.
    if (!quads.empty() && quads.back().bytes == bytes && quads.back().end == i) {
      ++quads.back().end;
    } else {
      quads.push_back({bytes, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
    }
  }
  // At most half full, so that a search meets an empty entry soon.
  std::size_t size = 2;
  quadShift_ = 31;
  // Size and shift move together, so that the shift leaves just enough bits to number the entries.
  // Three runs need at least 7 entries: the size goes 2, 4, 8 and the shift 31, 30, 29, which
  // leaves 3 bits, or 0 to 7.
  while (size < 2 * quads.size() + 1) {
    size *= 2;
    --quadShift_;
  }
  quadRanges_.assign(size, QuadRange{0, 0, 0});
  for (const QuadRange& quad : quads) AddQuad(quad);
  // Bisection needs sorted keys; a file that is not is damaged.
  for (std::uint64_t i = 2; i < slots; ++i) {
    // Equal neighbours are accepted, because several words can share one key and each has a slot
    // of its own. The comparison is by unsigned bytes, the same order that PrefixRange uses.
    if (Key(static_cast<std::uint32_t>(i - 1)) > Key(static_cast<std::uint32_t>(i))) {
      *error = path + ": the keys are not in order";
      return false;
    }
  }
  return true;
}

bool MorphologyDictionary::LoadTables(const std::string& path, std::string* error) {
  // The descriptor stays open for the object's lifetime, as ReadAt needs it whenever the file
  // could not be mapped.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
    *error = "Can't open '" + path + "' !";
    return false;
  }
  fileSize_ = static_cast<std::uint64_t>(st.st_size);
  // The records are read for every word found: mapped, a read is a copy; without the mapping,
  // every read goes to the file.
  if (fileSize_ > 0) {
    void* map = ::mmap(nullptr, static_cast<std::size_t>(fileSize_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (map != MAP_FAILED) map_ = map;
  }
  unsigned char h[m::kHeaderSize];
  if (!ReadAt(0, h, sizeof h)) {
    *error = path + ": no header";
    return false;
  }
  header_.entries = U32(h);
  header_.lexicalSize = U32(h + 4);
  header_.keyLength = h[8];
  header_.subListElements = U16(h + 9);
  header_.propertySize = U32(h + 11);
  header_.endings = U16(h + 15);
  header_.endingTextSize = U16(h + 17);
  header_.longestEnding = h[19];
  header_.leftNumbers = U16(h + 20);
  header_.rightNumbers = U16(h + 22);
  header_.types = h[24];
  header_.forms = h[25];
  header_.categories = h[26];
  header_.propertyNames = h[27];
  header_.patterns = h[28];
  header_.specials = U16(h + 29);
  const auto& hd = header_;
  const auto fail = [&](const std::string& why) {
    *error = path + ": " + why;
    return false;
  };
  // Entries and index slots run in parallel: PickWords uses a slot number directly as an entry
  // number.
  if (hd.entries != Slots()) return fail("the entry count differs from the index");
  if (hd.keyLength > 100) return fail("keys longer than 100 bytes");
  if (hd.propertyNames > m::kPropertyNameRoom) return fail("more property names than the table holds");
  // Word records hold these three numbers in signed bytes, so a larger count could turn an index
  // negative.
  if (hd.categories > 127 || hd.types > 127 || hd.forms > 127)
    return fail("too many categories, types or forms");
  // The check of the last element below calls back(), which needs a non-empty list.
  if (hd.subListElements == 0) return fail("no sub-list elements");

  // The areas follow the header without gaps, so each one's start is the sum of the sizes before
  // it. The order of these additions is the file format and must not change.
  std::uint64_t at = m::kHeaderSize;
  entriesAt_ = at;
  at += std::uint64_t{hd.entries} * m::kEntrySize;
  const std::uint64_t patternsAt = at;
  at += std::uint64_t{hd.patterns} * m::kPatternSize;
  specialsAt_ = at;
  at += std::uint64_t{hd.specials} * m::kSpecialSize;
  lexicalAt_ = at;
  at += hd.lexicalSize;
  const std::uint64_t subListsAt = at;
  at += std::uint64_t{hd.subListElements} * 2;
  propertiesAt_ = at;
  at += hd.propertySize;
  const std::uint64_t tablesAt = at;
  const std::uint64_t tablesSize =
      std::uint64_t{hd.endings} * m::kEndingSize + hd.endingTextSize +
      std::uint64_t{hd.rightNumbers} * hd.leftNumbers + std::uint64_t{hd.rightNumbers} * m::kRightNameSize +
      std::uint64_t{hd.types} * m::kTypeNameSize + std::uint64_t{hd.forms} * m::kFormNameSize +
      std::uint64_t{hd.categories} * m::kCategoryNameSize +
      std::uint64_t{hd.propertyNames} * m::kPropertyNameSize;
  // An exact match puts every area inside the file. It also comes before the buffers are
  // allocated, so a damaged header cannot ask for more memory than the file's own size accounts
  // for.
  if (tablesAt + tablesSize != fileSize_) return fail("the header's table sizes do not match the file");

  std::vector<unsigned char> buffer(
      std::max<std::uint64_t>(hd.patterns * m::kPatternSize, hd.subListElements * 2));
  if (!ReadAt(patternsAt, buffer.data(), hd.patterns * m::kPatternSize))
    return fail("cannot read the patterns");
  for (std::size_t i = 0; i < hd.patterns; ++i) {
    const unsigned char* p = buffer.data() + i * m::kPatternSize;
    Pattern pattern{p[0], U16(p + 2), 0, 0};
    // Bytes 4 and 5 have two meanings: plain categories store a right number there, while the
    // lower ones store a conjugation type in byte 4. The field not given stays 0 and still passes
    // through the check below, so patterns need at least one right number and one type to exist.
    if (pattern.category >= m::kFirstPlainCategory) {
      pattern.right = U16(p + 4);
    } else {
      pattern.type = p[4];
    }
    if (pattern.category >= hd.categories || pattern.left >= hd.leftNumbers ||
        pattern.right >= hd.rightNumbers || pattern.type >= hd.types) {
      return fail("a pattern names a category, type or number that does not exist");
    }
    patterns_.push_back(pattern);
  }
  if (!ReadAt(subListsAt, buffer.data(), hd.subListElements * 2)) return fail("cannot read the sub-lists");
  subLists_.resize(hd.subListElements);
  for (std::size_t i = 0; i < subLists_.size(); ++i)
    subLists_[i] = static_cast<std::int16_t>(U16(buffer.data() + 2 * i));
  // Lists are read up to a 0, so a final 0 stops even a reference into the last list before the
  // end of the array.
  if (subLists_.back() != 0) return fail("the last sub-list is not ended");
  loadedSubListElements_ = subLists_.size();
  // Room for the later lists is reserved at once. AddSubList stays within it, so adding a list
  // does not move the elements already there.
  subLists_.reserve(loadedSubListElements_ + m::kSpareSubListElements);

  std::vector<unsigned char> tables(tablesSize);
  if (!ReadAt(tablesAt, tables.data(), tables.size())) return fail("cannot read the tables");
  const unsigned char* p = tables.data();
  for (std::size_t i = 0; i < hd.endings; ++i, p += m::kEndingSize) {
    ConjugationEnding e{static_cast<std::int8_t>(p[0]), U16(p + 2), U16(p + 4), U16(p + 6), U16(p + 8)};
    // Entries with a form of 0 or less are kept without these checks, so the form has to be looked
    // at before the other fields are used as indices.
    if (e.form > 0 && (e.form >= hd.forms || e.text >= hd.endingTextSize || e.right >= hd.rightNumbers ||
                       e.leftSub >= hd.subListElements || e.rightSub >= hd.subListElements)) {
      return fail("a conjugation ending names a form, text or number that does not exist");
    }
    endings_.push_back(e);
  }
  endingTexts_.assign(reinterpret_cast<const char*>(p), hd.endingTextSize);
  // EndingText builds its view by looking for a NUL, and this last one keeps it inside the texts.
  if (!endingTexts_.empty() && endingTexts_.back() != '\0') return fail("the ending texts are not ended");
  p += hd.endingTextSize;
  matrix_.assign(p, p + std::size_t{hd.rightNumbers} * hd.leftNumbers);
  p += matrix_.size();
  if (!ReadNames(p, hd.rightNumbers, m::kRightNameSize, &rightNames_))
    return fail("a right connection name is not ended");
  Index(rightNames_, rightIndex_);
  p += std::size_t{hd.rightNumbers} * m::kRightNameSize;
  for (std::size_t i = 0; i < hd.types; ++i, p += m::kTypeNameSize) {
    // Only the 22 name bytes are searched. The two after them hold the type's first ending, and a
    // zero byte there must not pass for the end of the name.
    if (!std::memchr(p, 0, 22)) return fail("a conjugation type name is not ended");
    typeNames_.emplace_back(reinterpret_cast<const char*>(p));
    const std::uint16_t first = U16(p + 22);
    // The minimum of 1 lets a type refer to ending 0 even when the file has no endings.
    if (first >= std::max<std::size_t>(hd.endings, 1))
      return fail("a conjugation type's first ending does not exist");
    typeFirstEnding_.push_back(first);
  }
  // The room equals the number of names just loaded, so with this value Append finds existing
  // types but adds none.
  typeRoom_ = hd.types;
  Index(typeNames_, typeIndex_);
  if (!ReadNames(p, hd.forms, m::kFormNameSize, &formNames_))
    return fail("a conjugation form name is not ended");
  formRoom_ = hd.forms;
  p += std::size_t{hd.forms} * m::kFormNameSize;
  if (!ReadNames(p, hd.categories, m::kCategoryNameSize, &categories_))
    return fail("a category name is not ended");
  Index(categories_, categoryIndex_);
  p += std::size_t{hd.categories} * m::kCategoryNameSize;
  if (!ReadNames(p, hd.propertyNames, m::kPropertyNameSize, &propertyNames_))
    return fail("a property name is not ended");
  // Element 0 must exist as the placeholder, so that the first property name added later gets
  // number 1.
  if (propertyNames_.empty()) propertyNames_.emplace_back();
  return true;
}

// The product wraps at 32 bits and its upper bits are used, because these depend on all the input
// bytes while the lowest bits depend only on the lowest ones. A shift of 29 gives entries 0 to 7.
std::size_t MorphologyDictionary::QuadSlot(std::uint32_t bytes) const {
  return static_cast<std::size_t>((bytes * 2654435761u) >> quadShift_);
}

// Open addressing with steps of one. The mask replaces a remainder when the search passes the last
// entry, which works only because the size is a power of two.
void MorphologyDictionary::AddQuad(const QuadRange& quad) {
  const std::size_t mask = quadRanges_.size() - 1;
  std::size_t at = QuadSlot(quad.bytes);
  while (quadRanges_[at].end != 0 && quadRanges_[at].bytes != quad.bytes) at = (at + 1) & mask;
  // A repeated run (keys out of order) keeps its first range; such a file is refused anyway.
  if (quadRanges_[at].end == 0) quadRanges_[at] = quad;
}

// The prefix must have at least four bytes, as they are read without a check. The loop ends
// because the table is never full: either the run or an empty entry turns up.
const MorphologyDictionary::QuadRange* MorphologyDictionary::FindQuad(std::string_view prefix) const {
  if (quadRanges_.empty()) return nullptr;
  const std::uint32_t bytes = U32(reinterpret_cast<const unsigned char*>(prefix.data()));
  const std::size_t mask = quadRanges_.size() - 1;
  for (std::size_t at = QuadSlot(bytes);; at = (at + 1) & mask) {
    const QuadRange& quad = quadRanges_[at];
    if (quad.end == 0) return nullptr;
    if (quad.bytes == bytes) return &quad;
  }
}

// Returns a pointer into the mapping, or to `buffer` after filling it, or null when the range
// leaves the file or the read fails. Callers must use the returned pointer and not assume that the
// buffer was filled.
const unsigned char* MorphologyDictionary::Bytes(std::uint64_t offset, std::size_t size,
                                                 unsigned char* buffer) const {
  // Written as a subtraction so that a huge offset cannot wrap. In a file of 100 bytes, offset 96
  // with size 8 fails because 8 is more than the 4 bytes left.
  if (offset > fileSize_ || size > fileSize_ - offset) return nullptr;
  if (map_) return static_cast<const unsigned char*>(map_) + offset;
  return ReadAt(offset, buffer, size) ? buffer : nullptr;
}

bool MorphologyDictionary::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
  if (offset > fileSize_ || size > fileSize_ - offset) return false;
  if (map_) {
    std::memcpy(data, static_cast<const char*>(map_) + offset, size);
    return true;
  }
  auto* out = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    // pread leaves the descriptor's position alone, so one read does not depend on another. It may
    // deliver less than asked, hence the loop; an end of file before `size` bytes is a failure.
    const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Finds the slots [first, end) within [low, high) whose keys begin with the prefix. `known` is the
// caller's promise that all keys in the given range already share that many leading bytes with it;
// a promise that is not true gives wrong results, as those bytes are not compared again.
bool MorphologyDictionary::PrefixRange(std::string_view prefix, std::uint32_t low, std::uint32_t high,
                                       std::uint32_t* first, std::uint32_t* end, std::size_t known) const {
  low = std::max<std::uint32_t>(low, 1);
  high = std::min<std::uint32_t>(high, Slots());
  known = std::min(known, prefix.size());
  if (known < 4 && prefix.size() >= 4 && !quadRanges_.empty()) {
    // Keys beginning with the prefix's first four bytes stand in the range of those bytes.
    const QuadRange* quad = FindQuad(prefix);
    if (quad) {
      low = std::max(low, quad->first);
      high = std::min(high, quad->end);
    }
    if (!quad || low >= high) {
      *first = *end = low;
      return false;
    }
    known = 4;
  } else if (known == 0 && prefix.size() >= 2 && !pairRanges_.empty()) {
    // Keys of two bytes or more beginning with the prefix's first two bytes (sorted keys keep
    // them together, so the range holds every one of them).
    const auto& range =
        pairRanges_[static_cast<unsigned char>(prefix[0]) << 8 | static_cast<unsigned char>(prefix[1])];
    low = std::max(low, range.first);
    high = std::min(high, range.second);
    if (low >= high) {
      *first = *end = low;
      return false;
    }
    known = 2;
  }
  // Every key of [low, high) begins with the prefix's first `known` bytes: only the rest is
  // compared. Below 0 the key sorts before the prefix, 0 it begins with it.
  const KeySpan* spans = keySpans_.data();
  const auto* bytes = reinterpret_cast<const unsigned char*>(keys_.data());
  const auto* wanted = reinterpret_cast<const unsigned char*>(prefix.data());
  const std::size_t size = prefix.size();
  const auto compare = [&](std::uint32_t slot) {
    const KeySpan span = spans[slot];
    const unsigned char* key = bytes + span.offset;
    for (std::size_t i = known; i < size; ++i) {
      // A key that ends before the prefix does sorts ahead of it, so a search for "abc" passes
      // over "ab". A longer key with the same beginning counts as 0.
      if (i >= span.length) return -1;
      if (key[i] != wanted[i]) return key[i] < wanted[i] ? -1 : 1;
    }
    return 0;
  };
  if (known >= size) {
    // Every key of the range begins with the whole prefix.
    *first = low;
    *end = high;
    return low < high;
  }
  std::uint32_t a = low, b = high;
  // Leaves `a` at the first slot that does not sort before the prefix, which is the first match if
  // there is one.
  while (a < b) {
    const std::uint32_t mid = a + (b - a) / 2;
    if (compare(mid) < 0) {
      a = mid + 1;
    } else {
      b = mid;
    }
  }
  // The keys beginning with the prefix are few beside the range: their end is sought close to
  // their first one, by doubling steps, then by bisection.
  std::uint32_t c = a, d = high;
  // Each step tests the last slot of the next stretch. With matches at 100 to 104 and a distant
  // `high`, it tests 100, 102 and 106; the last one lies beyond, so the end is sought in [103,
  // 107) and found at 105. When less than a step remains, no test is made, which keeps the slot
  // number inside the range.
  for (std::uint32_t step = 1; c < d; step *= 2) {
    if (d - c <= step || compare(c + step - 1) > 0) {
      d = std::min(d, c + step);
      break;
    }
    c += step;
  }
  while (c < d) {
    const std::uint32_t mid = c + (d - c) / 2;
    if (compare(mid) <= 0) {
      c = mid + 1;
    } else {
      d = mid;
    }
  }
  *first = a;
  *end = c;
  return a < c;
}

// Unlike PrefixRange, `last` is the final matching slot itself, not one past it. The bisection may
// land anywhere in a run of equal keys, so the run is widened both ways, and this can go beyond
// the given low and high. Without a match the outputs are left as they were.
bool MorphologyDictionary::FindKey(std::string_view key, std::uint32_t low, std::uint32_t high,
                                   std::uint32_t* first, std::uint32_t* last) const {
  low = std::max<std::uint32_t>(low, 1);
  high = std::min<std::uint32_t>(high, Slots());
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    const std::string_view k = Key(mid);
    if (k < key) {
      low = mid + 1;
    } else if (key < k) {
      high = mid;
    } else {
      std::uint32_t a = mid, b = mid;
      while (a > 1 && Key(a - 1) == key) --a;
      while (b + 1 < Slots() && Key(b + 1) == key) ++b;
      *first = a;
      *last = b;
      return true;
    }
  }
  return false;
}

bool MorphologyDictionary::PickSystemWords(std::string_view key, WordArea& area, std::size_t* firstRecord,
                                           std::size_t* lastRecord) const {
  *firstRecord = 0;
  *lastRecord = 0;
  if (!area.WithinLimits()) return false;
  std::uint32_t first = 0, last = 0;
  // A key that is not in the dictionary is no failure: the result is true with both record numbers
  // 0.
  if (!FindKey(key, &first, &last)) return true;
  return PickWords(first, last, area, firstRecord, lastRecord);
}

// Adds a record for each usable slot from `first` to `last`, both included. False means that the
// area is full or a read failed, and records added before that remain in the area.
bool MorphologyDictionary::PickWords(std::uint32_t first, std::uint32_t last, WordArea& area,
                                     std::size_t* firstRecord, std::size_t* lastRecord) const {
  *firstRecord = 0;
  *lastRecord = 0;
  for (std::uint32_t slot = first; slot <= last; ++slot) {
    if (!area.WithinLimits()) return false;
    unsigned char entry[m::kEntrySize];
    const unsigned char* e = Bytes(entriesAt_ + std::uint64_t{slot} * m::kEntrySize, sizeof entry, entry);
    if (!e) return false;
    const std::uint16_t code = U16(e);
    WordRecord word;
    // Codes from 1 up to the pattern count share a common pattern, so code 1 is element 0. Words
    // with individual forms or exception lists use the codes from kFirstSpecialCode on, and any
    // other code gives no word.
    if (code >= 1 && code <= patterns_.size()) {
      const Pattern& pattern = patterns_[code - 1];
      word.category = static_cast<std::int8_t>(pattern.category);
      word.left = pattern.left;
      word.right = pattern.right;
      word.type = static_cast<std::int8_t>(pattern.type);
    } else if (code >= m::kFirstSpecialCode && code - m::kSpecialCodeBase < header_.specials) {
      unsigned char special[m::kSpecialSize];
      const unsigned char* s =
          Bytes(specialsAt_ + static_cast<std::uint64_t>(code - m::kSpecialCodeBase) * m::kSpecialSize,
                sizeof special, special);
      if (!s) return false;
      if (s[0] >= header_.categories || s[1] >= header_.types || s[2] >= header_.forms ||
          U16(s + 4) >= header_.leftNumbers || U16(s + 6) >= header_.rightNumbers ||
          U16(s + 8) >= header_.subListElements || U16(s + 10) >= header_.subListElements) {
        continue;  // a damaged record gives no word
      }
      word.category = static_cast<std::int8_t>(s[0]);
      word.type = static_cast<std::int8_t>(s[1]);
      word.form = static_cast<std::int8_t>(s[2]);
      word.keepPara = s[3];
      word.left = U16(s + 4);
      word.right = U16(s + 6);
      word.leftSub = U16(s + 8);
      word.rightSub = U16(s + 10);
    } else {
      continue;
    }
    word.uid = static_cast<std::int8_t>(e[2]);
    word.dictionary = kSystemDictionary;
    const std::uint32_t lexicalOffset = U32(e + 4);
    // A lexical text is at most 255 bytes: decoded on the stack, up to its first NUL.
    char text[256];
    std::string_view lexical;
    // Offset 0 says that the word is written like its key, so no text is stored for it.
    if (lexicalOffset == 0) {
      lexical = Key(slot);
    } else {
      unsigned char stored = 0;
      const unsigned char* at =
          lexicalOffset > header_.lexicalSize ? nullptr : Bytes(lexicalAt_ + lexicalOffset - 1, 1, &stored);
      if (!at) continue;
      // The length byte stands just before the text and is inverted like it: for offset 21 it is
      // read at 20, and a stored FA means 5 bytes, 21 to 25.
      const auto length = static_cast<unsigned char>(~at[0]);
      if (length == 0 || lexicalOffset + length > header_.lexicalSize) continue;
      const unsigned char* coded =
          Bytes(lexicalAt_ + lexicalOffset, length, reinterpret_cast<unsigned char*>(text));
      if (!coded) continue;
      std::size_t n = 0;
      // Without a mapping, `coded` and `text` are the same memory. Decoding in place works because
      // each byte is read before its own position is written.
      while (n < length && static_cast<unsigned char>(~coded[n]) != 0) {
        text[n] = static_cast<char>(~coded[n]);
        ++n;
      }
      lexical = std::string_view(text, n);
    }
    word.lexical = area.AddLexical(lexical);
    // A result of 0 for a text that is not empty means it could not be stored, so the pick-up
    // stops here.
    if (word.lexical == 0 && !lexical.empty()) return false;
    const std::uint32_t propertyOffset = U32(e + 8);
    // The sign tells where the properties are: a negative value is an offset in the file, a
    // positive one a list in the area, and 0 is none. Offset 1200 becomes -1200 until
    // LoadProperties replaces it.
    word.properties =
        propertyOffset > 0 && propertyOffset <= 0x7FFFFFFF ? -static_cast<std::int32_t>(propertyOffset) : 0;
    const std::size_t index = area.Add();
    area[index] = word;
    if (*firstRecord == 0) *firstRecord = index;
    *lastRecord = index;
  }
  return true;
}

// The list points into the mapping or into `room`, so the caller has to keep `room` alive and
// unchanged while using it.
bool MorphologyDictionary::PropertyRecord(const WordRecord& word, std::string* room,
                                          std::string_view* list) const {
  if (word.properties >= 0) return false;
  // Widened before the sign is turned, as the negation could overflow in 32 bits.
  const std::uint64_t offset = static_cast<std::uint64_t>(-static_cast<std::int64_t>(word.properties));
  unsigned char stored[2];
  const unsigned char* length =
      offset < 2 || offset > header_.propertySize ? nullptr : Bytes(propertiesAt_ + offset - 2, 2, stored);
  if (!length) return false;
  // This length has its high byte first, unlike the file's other numbers: 01 2C is 300. It stands
  // in the two bytes before the offset, so an offset below 2 is refused.
  const std::size_t size = static_cast<std::size_t>(length[0] << 8 | length[1]);
  if (offset + size > header_.propertySize) return false;
  // A mapped file is read in place: no copy of the list before it is checked.
  if (!map_) room->resize(size);
  const unsigned char* at =
      Bytes(propertiesAt_ + offset, size, reinterpret_cast<unsigned char*>(room->data()));
  if (!at) return false;
  *list = std::string_view(reinterpret_cast<const char*>(at), size);
  return true;
}

// Rebuilds the list as an index byte, the value and a NUL for each property, with FF after the
// last. A word with an empty list gives FF alone; on failure the closing FF is missing, so the
// text must not be used.
bool MorphologyDictionary::ReadProperties(const WordRecord& word, std::string* checked) const {
  checked->clear();
  std::string room;
  const bool read = VisitProperties(word, &room, [&](int index, std::string_view value) {
    checked->push_back(static_cast<char>(index));
    checked->append(value);
    checked->push_back('\0');
  });
  if (!read) return false;
  checked->push_back('\xff');
  return true;
}

bool MorphologyDictionary::LoadProperties(WordRecord& word, WordArea& area) const {
  if (word.properties >= 0) return true;
  std::string checked;
  const bool read = ReadProperties(word, &checked);
  // Cleared before the outcome is known: a list that cannot be read or stored leaves the word
  // without properties, and a later call does not try again.
  word.properties = 0;
  // The list must be smaller than the space left, so with 100 bytes free at most 99 are taken.
  if (!read || checked.size() >= WordArea::kPropertyRoom - area.PropertyBytes()) return false;
  word.properties = area.AddProperties(checked);
  return word.properties != 0;
}

// Starts at 1 because element 0 is the placeholder, so even an empty name does not match it.
int MorphologyDictionary::Search(const std::vector<std::string>& table, std::string_view name) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void MorphologyDictionary::FindSpecialTypes(int (&types)[3]) const {
  // The names are converted once, not for every sentence.
  static const std::string kSpecialTypes[3] = {
      SjisToEucKeepSingle("\x93\xae\x8e\x8c\x93\xc1\x8e\xea"),                  // 動詞特殊
      SjisToEucKeepSingle("\x8c\x60\x97\x65\x8e\x8c\x93\xc1\x8e\xea"),          // 形容詞特殊
      SjisToEucKeepSingle("\x8c\x60\x97\x65\x93\xae\x8e\x8c\x93\xc1\x8e\xea"),  // 形容動詞特殊
  };
  for (int i = 0; i < 3; ++i) types[i] = FindType(kSpecialTypes[i]);
}

int MorphologyDictionary::RightIndex(std::string_view name) const { return Find(rightIndex_, name); }

void MorphologyDictionary::Index(const std::vector<std::string>& table, NameIndex& index) {
  index.clear();
  for (std::size_t i = 1; i < table.size(); ++i) index.emplace(table[i], static_cast<int>(i));
}

// Numbers out of range give an empty name instead of an error. The view refers to the table's own
// string, so it should not be kept across a call that may add a name.
std::string_view MorphologyDictionary::Name(const std::vector<std::string>& table, int i) {
  if (i <= 0 || static_cast<std::size_t>(i) >= table.size()) return {};
  return table[static_cast<std::size_t>(i)];
}

// Returns the number of an equal name before looking at the room, so a full table still answers
// for the names it has. The room counts the placeholder: a room of 50 holds 49 names.
int MorphologyDictionary::Append(std::vector<std::string>& table, std::size_t room, std::string_view name) {
  if (const int found = Search(table, name); found > 0) return found;
  if (table.empty()) table.emplace_back();
  if (table.size() >= room) return -1;
  table.emplace_back(name);
  return static_cast<int>(table.size() - 1);
}

int MorphologyDictionary::TypeIndex(std::string_view name) {
  if (name.size() > 20) return -1;
  const int index = Append(typeNames_, typeRoom_, name);
  if (index > 0) typeIndex_.emplace(name, index);
  // Keeps the first endings parallel to the names. A type added here gets 0, the value that
  // FirstEnding also returns for a type that does not exist.
  if (index > 0 && typeFirstEnding_.size() < typeNames_.size()) typeFirstEnding_.resize(typeNames_.size(), 0);
  return index;
}

int MorphologyDictionary::FormIndex(std::string_view name) {
  if (name.size() > 20) return -1;
  return Append(formNames_, formRoom_, name);
}

int MorphologyDictionary::PropertyIndex(std::string_view name) {
  if (name.size() > 40) return -1;
  return Append(propertyNames_, m::kPropertyNameRoom, name);
}

std::uint16_t MorphologyDictionary::FirstEnding(int type) const {
  if (type <= 0 || static_cast<std::size_t>(type) >= typeFirstEnding_.size()) return 0;
  return typeFirstEnding_[static_cast<std::size_t>(type)];
}

std::string_view MorphologyDictionary::EndingText(const ConjugationEnding& ending) const {
  if (ending.text >= endingTexts_.size()) return {};
  return std::string_view(endingTexts_.data() + ending.text);
}

std::uint16_t MorphologyDictionary::AddSubList(const std::vector<std::int16_t>& list) {
  // The extra 1 is the terminating 0. The second test looks at where the list would begin, since
  // that position must fit the 16-bit result; 65535 is the last one possible. A failure can be
  // told by 0, because the loaded elements already occupy that position.
  if (subLists_.size() + list.size() + 1 > loadedSubListElements_ + m::kSpareSubListElements ||
      subLists_.size() > 0xFFFF) {
    return 0;
  }
  const auto index = static_cast<std::uint16_t>(subLists_.size());
  subLists_.insert(subLists_.end(), list.begin(), list.end());
  subLists_.push_back(0);
  return index;
}

}  // namespace classic
