// The user word dictionary: the words the user registered, each with its class, its English and
// its record text, kept in memory sorted by key and stored in a ".usd" file.
//
// Slots 0 and 1 hold the irregular verbs する and くる (来る), whose whole headword is a
// conjugation ending; every other word lies in slots 2 and up, ordered by key (the stem), then
// class, then headword.
//
// Loading checks every count, marker, length and class against the file and refuses a damaged
// file whole; saving writes a temporary file and renames it over the old one, so a failed save
// never destroys the previous good file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

struct UserWord {
  std::string headword;  // EUC-JP
  std::string english;   // Shift-JIS, as entered
  std::string record;    // the record text
  std::uint8_t extraEnglish = 0;
  std::uint8_t keyLength = 0;
  std::uint8_t wordClass = 0;

  std::string_view Key() const { return std::string_view(headword).substr(0, keyLength); }
  /// Bytes of the word's block: the three strings with their NULs.
  std::size_t BlockSize() const { return headword.size() + english.size() + record.size() + 3; }
};

class UserWordDictionary {
 public:
  static constexpr int kMaxCount = 30002;
  static constexpr std::size_t kBlockLimit = 30000;
  static constexpr std::size_t kHeaderSize = 11;
  static constexpr std::size_t kIndexEntrySize = 8;

  enum class AddResult { kAdded, kFull, kSlotTaken, kTooLarge };
  enum class LoadResult { kLoaded, kCannotOpen, kDamaged };

  UserWordDictionary() { Clear(); }

  /// An empty table: count 2, both slots empty.
  void Clear();
  int Count() const { return static_cast<int>(words_.size()); }
  /// Whether a slot holds a word (slots 0 and 1 by their markers).
  bool Holds(int slot) const;
  const UserWord& operator[](int slot) const { return words_[static_cast<std::size_t>(slot)]; }
  std::int16_t SuruMarker() const { return suruMarker_; }
  std::int16_t KuruMarker() const { return kuruMarker_; }
  bool Dirty() const { return dirty_; }

  /// Adds a word at `position`: slot 0 or 1 for a word of key length 0, else the place that
  /// FindInsertPosition gave.
  AddResult Add(UserWord word, int position);
  void Remove(int slot);

  /// True when an equal entry exists (position = the first of them), else false with the place
  /// where the word belongs.
  bool FindInsertPosition(const UserWord& word, int* position) const;
  /// True with the first entry whose key equals `key`; false with the place it would have.
  bool FindKey(std::string_view key, int* position) const;
  /// The order of two entries: <0, 0 or >0.
  static int Compare(const UserWord& a, const UserWord& b);

  /// Loads the file; on any failure the table is left empty and `message` says why.
  LoadResult Load(const std::string& path, std::string* message);
  /// Saves the table; false with `message` when it could not be written (the file at `path`
  /// is then as it was).
  bool Save(const std::string& path, std::string* message);
  /// The bytes of the file.
  std::string Serialize() const;
  /// Replaces the table by the one in `data`; false (table empty) when the data is damaged.
  bool Parse(std::string_view data, std::string* message);

 private:
  std::vector<UserWord> words_;
  std::int16_t suruMarker_ = -1;
  std::int16_t kuruMarker_ = -1;
  bool dirty_ = false;
};

/// The dictionary signature: 5, 11 (kind 1, user words) or 12 (kind 2, technical terms), 3, 8,
/// kind.
std::string DictionarySignature(int kind);
bool CheckDictionarySignature(std::string_view bytes, int kind);

/// Writes `data` to `path` through a temporary file beside it, renamed into place once it is
/// complete; false when any step failed (the old file then stays).
bool ReplaceFile(const std::string& path, std::string_view data);

}  // namespace classic
