// A technical term dictionary (".sdc"), read-only, made by a dictionary compiler outside the
// system:
//   entry table (N x 8) | records | 40 labels of 20 bytes | length map (8,836 x 3 bytes) |
//   N key prefixes of 6 bytes | N (u32) | signature 5, 12, 3, 8, 2
// The labels, the length map and the prefixes are held in memory; entries and records are read
// from the file while it is open for a sentence. Every count, offset and length is checked
// against the file: a damaged file is refused, a damaged entry gives no hit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

class EngineProfile;

class TechnicalDictionary {
 public:
  static constexpr std::size_t kLabels = 40;
  static constexpr std::size_t kLabelSize = 20;
  static constexpr std::size_t kMapCharacters = 8836;
  static constexpr std::size_t kTrailerSize = kLabels * kLabelSize + kMapCharacters * 3;  // 27,308
  static constexpr std::size_t kPrefixSize = 6;
  static constexpr std::size_t kEntrySize = 8;

  TechnicalDictionary() = default;
  ~TechnicalDictionary();
  TechnicalDictionary(const TechnicalDictionary&) = delete;
  TechnicalDictionary& operator=(const TechnicalDictionary&) = delete;

  /// Loads the file's tables; false with `message` (Shift-JIS) when it cannot be opened or is
  /// damaged, the dictionary then empty.
  bool Load(const std::string& path, std::string* message);
  bool Loaded() const { return loaded_; }
  /// Forgets the loaded dictionary: the slot is empty.
  void Free();
  const std::string& Path() const { return path_; }
  /// The four-byte label made from the file name.
  const std::string& Label() const { return label_; }
  std::uint32_t Count() const { return count_; }

  /// Opens the file for one sentence's lookups; false when it cannot be reopened.
  bool Open();
  void Close();

  /// The hit text of `key` (EUC-JP): key "," class "," English (full width) "," field list;
  /// with `next` the following entry of the same key.
  std::optional<std::string> Lookup(std::string_view key, bool next);
  /// The English of the entry last found (as stored), for alternative translations.
  const std::string& LastEnglish() const { return lastEnglish_; }

  struct Term {
    std::string key;
    std::uint8_t wordClass = 0;
    std::string english;
    std::string fields;  // the field list, formatted
  };
  /// The entries whose key begins with `prefix`, those equal to it first.
  std::vector<Term> TermsBeginningWith(std::string_view prefix);

 private:
  struct Entry {
    std::uint32_t offset;
    std::int16_t length;
    std::uint8_t keyLength;
    std::uint8_t flags;
  };
  bool ReadEntry(std::uint32_t i, Entry* entry) const;
  bool ReadTerm(std::uint32_t i, const Entry& entry, Term* term) const;
  std::string_view Prefix(std::uint32_t i) const {
    return std::string_view(prefixes_).substr(i * kPrefixSize, kPrefixSize);
  }
  /// The run of entries whose prefix begins with the key's first six bytes.
  bool PrefixRange(std::string_view key, std::uint32_t* low, std::uint32_t* high) const;

  bool loaded_ = false;
  std::string path_;
  std::string label_;
  std::uint32_t count_ = 0;
  std::uint64_t size_ = 0;
  std::uint64_t recordsEnd_ = 0;
  std::array<std::string, kLabels> labels_;
  std::vector<std::uint8_t> lengthMap_;
  std::string prefixes_;
  int fd_ = -1;
  std::int64_t last_ = -1;
  std::string lastEnglish_;
};

/// Writes the terms of a slot (1 or 2) beginning with `word` (EUC-JP) to DIC_DISP\SDIC<slot> as
/// "T%d", numbered on from `written`, skipping exact matches already there; a following term of
/// the same headword and class adds its English to the value. Returns the new count; past 20,
/// INFO = "MORE DATA EXIST.".
int ListTechnicalTerms(TechnicalDictionary& dictionary, int slot, const EngineProfile& profile,
                       std::string_view word, int written);

}  // namespace classic
