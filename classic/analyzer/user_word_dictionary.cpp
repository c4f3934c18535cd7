/*
 * Holds the user's words in one vector of slots and turns it into a file's bytes and back. Load
 * hands the file's content to Parse, which puts the new table in place only after the last check;
 * Save hands Serialize's bytes to ReplaceFile. The first two slots exist even when empty, and
 * their markers alone say whether they count. The rest must stay in Compare order, because both
 * Find methods bisect: a caller asks FindInsertPosition first and passes the place to Add before
 * anything else is inserted or removed.
 */
#include "classic/analyzer/user_word_dictionary.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "classic/analyzer/record_codec.h"
#include "platform/text/cp932.h"

namespace classic {

namespace {

std::string Message(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

// Low byte first and signed, so an empty marker stored as FF FF comes back as -1.
std::int16_t I16(const unsigned char* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }
void PutI16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

bool KnownClass(int c) { return (c >= kNoun && c <= kCounter) || c == kSahenVerb; }

}  // namespace

// The braces list single characters, so this is a string of five bytes; a kind other than 1 gets
// 12 as its second byte.
std::string DictionarySignature(int kind) {
  return std::string{5, static_cast<char>(kind == 1 ? 11 : 12), 3, 8, static_cast<char>(kind)};
}

bool CheckDictionarySignature(std::string_view bytes, int kind) {
  return bytes.size() >= 5 && bytes.substr(0, 5) == DictionarySignature(kind);
}

bool ReplaceFile(const std::string& path, std::string_view data) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  bool ok = true;
  while (done < data.size()) {
    // A write may take only part of the data, so the loop goes on from the bytes already accepted.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // an incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // The close stands before `&& ok` so that the descriptor is released after a failed write too.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

void UserWordDictionary::Clear() {
  // Two blank entries keep slots 0 and 1 addressable and make `begin() + 2` valid in an empty
  // table.
  words_.assign(2, UserWord{});
  suruMarker_ = -1;
  kuruMarker_ = -1;
  dirty_ = false;
}

bool UserWordDictionary::Holds(int slot) const {
  if (slot == 0) return suruMarker_ >= 0;
  if (slot == 1) return kuruMarker_ >= 0;
  return slot > 1 && slot < Count();
}

// English and record text take no part, so two entries that differ only there count as equal.
int UserWordDictionary::Compare(const UserWord& a, const UserWord& b) {
  if (const int keys = a.Key().compare(b.Key()); keys != 0) return keys;
  if (a.wordClass != b.wordClass) return a.wordClass < b.wordClass ? -1 : 1;
  return std::string_view(a.headword).compare(b.headword);
}

// The position is counted from slot 0, not from the start of the search: an empty table gives
// false and 2.
bool UserWordDictionary::FindInsertPosition(const UserWord& word, int* position) const {
  const auto begin = words_.begin() + 2;
  const auto it = std::lower_bound(begin, words_.end(), word,
                                   [](const UserWord& e, const UserWord& w) { return Compare(e, w) < 0; });
  *position = static_cast<int>(it - words_.begin());
  return it != words_.end() && Compare(*it, word) == 0;
}

// Bisecting by key alone works because Compare orders by key before anything else.
bool UserWordDictionary::FindKey(std::string_view key, int* position) const {
  const auto begin = words_.begin() + 2;
  const auto it = std::lower_bound(begin, words_.end(), key,
                                   [](const UserWord& e, std::string_view k) { return e.Key() < k; });
  *position = static_cast<int>(it - words_.begin());
  return it != words_.end() && it->Key() == key;
}

UserWordDictionary::AddResult UserWordDictionary::Add(UserWord word, int position) {
  if (Count() >= kMaxCount) return AddResult::kFull;
  // The file stores the headword's length in one byte, and Parse refuses a block above the same
  // limit.
  if (word.BlockSize() > kBlockLimit || word.headword.size() > 255) return AddResult::kTooLarge;
  if (word.keyLength == 0 && (position == 0 || position == 1)) {
    std::int16_t& marker = position == 0 ? suruMarker_ : kuruMarker_;
    if (marker >= 0) return AddResult::kSlotTaken;
    // A marker holds its own slot number when the slot is taken, the only value besides -1 that
    // Parse accepts.
    marker = static_cast<std::int16_t>(position);
    words_[static_cast<std::size_t>(position)] = std::move(word);
  } else {
    // Keeps ordinary words out of the two fixed slots: position 1 with a key of 3 bytes becomes 2.
    // The order is not checked here, so a wrong position would break the searches.
    position = std::clamp(position, 2, Count());
    words_.insert(words_.begin() + position, std::move(word));
  }
  dirty_ = true;
  return AddResult::kAdded;
}

// A fixed slot only loses its marker, so no other word moves; erasing an ordinary word shifts each
// later slot down by one. A slot out of range leaves the table unmarked as changed.
void UserWordDictionary::Remove(int slot) {
  if (slot == 0) {
    suruMarker_ = -1;
  } else if (slot == 1) {
    kuruMarker_ = -1;
  } else if (slot > 1 && slot < Count()) {
    words_.erase(words_.begin() + slot);
  } else {
    return;
  }
  dirty_ = true;
}

// Layout: 11 header bytes, 8 index bytes for every slot, empty ones included, then a block for
// each held slot in slot order. An empty table thus takes 11 + 2 * 8 = 27 bytes.
std::string UserWordDictionary::Serialize() const {
  std::string data = DictionarySignature(1);
  PutI16(data, Count());
  PutI16(data, suruMarker_);
  PutI16(data, kuruMarker_);
  for (const UserWord& w : words_) {
    data.append(4, '\0');  // the block address means nothing on disk
    data += static_cast<char>(w.headword.size());
    data += static_cast<char>(w.extraEnglish);
    data += static_cast<char>(w.keyLength);
    data += static_cast<char>(w.wordClass);
  }
  for (int slot = 0; slot < Count(); ++slot) {
    if (!Holds(slot)) continue;
    const UserWord& w = words_[static_cast<std::size_t>(slot)];
    // The stored length leaves out its own two bytes.
    PutI16(data, static_cast<int>(w.BlockSize()));
    data += w.headword;
    data += '\0';
    data += w.english;
    data += '\0';
    data += w.record;
    data += '\0';
  }
  return data;
}

bool UserWordDictionary::Parse(std::string_view data, std::string* message) {
  Clear();
  const auto damaged = [&] {
    Clear();
    *message = Message("ユーザー単語辞書ファイルのデータが異常です。");
    return false;
  };
  if (data.size() < kHeaderSize || !CheckDictionarySignature(data, 1)) return damaged();
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const int count = I16(p + 5);
  const std::int16_t suru = I16(p + 7);
  const std::int16_t kuru = I16(p + 9);
  if (count < 2 || count > kMaxCount || (suru != -1 && suru != 0) || (kuru != -1 && kuru != 1))
    return damaged();
  // The whole index must be present before an entry is read; with a count of 3 the blocks start at
  // 11 + 24 = 35.
  if (data.size() < kHeaderSize + kIndexEntrySize * static_cast<std::size_t>(count)) return damaged();
  std::vector<UserWord> words(static_cast<std::size_t>(count));
  std::size_t at = kHeaderSize + kIndexEntrySize * static_cast<std::size_t>(count);
  for (int slot = 0; slot < count; ++slot) {
    const unsigned char* e = p + kHeaderSize + kIndexEntrySize * static_cast<std::size_t>(slot);
    UserWord& w = words[static_cast<std::size_t>(slot)];
    w.extraEnglish = e[5];
    w.keyLength = e[6];
    w.wordClass = e[7];
    const bool holds = slot > 1 || (slot == 0 && suru == 0) || (slot == 1 && kuru == 1);
    // An empty fixed slot has an index entry but no block, so `at` must not move.
    if (!holds) continue;
    if (at + 2 > data.size()) return damaged();
    // Taken as unsigned, the length is at most 65535, and adding it to `at` cannot wrap round.
    const std::size_t length = static_cast<std::uint16_t>(I16(p + at));
    at += 2;
    // Three empty strings still need their three NULs, hence the minimum of 3.
    if (length > kBlockLimit || length < 3 || at + length > data.size()) return damaged();
    const std::string_view block = data.substr(at, length);
    at += length;
    const auto end1 = block.find('\0');
    const auto end2 = end1 == std::string_view::npos ? end1 : block.find('\0', end1 + 1);
    // The block must hold exactly three NULs with the third as its last byte, so no string can
    // hide a further one.
    if (end2 == std::string_view::npos || block.back() != '\0' || block.find('\0', end2 + 1) != length - 1) {
      return damaged();
    }
    w.headword = std::string(block.substr(0, end1));
    w.english = std::string(block.substr(end1 + 1, end2 - end1 - 1));
    w.record = std::string(block.substr(end2 + 1, length - 1 - end2 - 1));
    if (w.headword.size() != e[4] || w.keyLength > w.headword.size() || !KnownClass(w.wordClass))
      return damaged();
    // An empty key is reserved for the two fixed slots.
    if (slot > 1 && w.keyLength == 0) return damaged();
  }
  words_ = std::move(words);
  suruMarker_ = suru;
  kuruMarker_ = kuru;
  // Lookups bisect: a file whose words are out of order is put in order rather than refused.
  if (!std::is_sorted(words_.begin() + 2, words_.end(),
                      [](const UserWord& a, const UserWord& b) { return Compare(a, b) < 0; })) {
    // The stable sort leaves equal entries in the order the file had them.
    std::stable_sort(words_.begin() + 2, words_.end(),
                     [](const UserWord& a, const UserWord& b) { return Compare(a, b) < 0; });
  }
  dirty_ = false;
  return true;
}

UserWordDictionary::LoadResult UserWordDictionary::Load(const std::string& path, std::string* message) {
  Clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *message = Message("ユーザー単語辞書ファイルが開けません。");
    return LoadResult::kCannotOpen;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(data, message) ? LoadResult::kLoaded : LoadResult::kDamaged;
}

bool UserWordDictionary::Save(const std::string& path, std::string* message) {
  if (!ReplaceFile(path, Serialize())) {
    *message = Message("ユーザー単語辞書が書き込めませんでした。");
    return false;
  }
  // Reached only after a successful write; after a failure the table still counts as unsaved.
  dirty_ = false;
  return true;
}

}  // namespace classic
