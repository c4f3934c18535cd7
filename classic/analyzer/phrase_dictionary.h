// The fixed-phrase dictionary "teikei.dat": whole Japanese sentences (with the wildcards ＊ and
// ？) paired with a ready English translation. The file is the 548-byte records one after
// another (241 bytes of Shift-JIS Japanese and 307 of English, each NUL-terminated); the table
// holds at most 100, sorted by the Japanese text.
//
// A record whose text has no NUL inside its field is damaged and left out on load; saving goes
// through a temporary file, so a failed save keeps the previous file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

struct Phrase {
  std::string japanese;  // Shift-JIS, at most 240 bytes
  std::string english;   // at most 306 bytes
};

class PhraseDictionary {
 public:
  static constexpr std::size_t kJapaneseField = 241;
  static constexpr std::size_t kEnglishField = 307;
  static constexpr std::size_t kRecordSize = kJapaneseField + kEnglishField;
  static constexpr std::size_t kMaxPhrases = 100;
  static constexpr const char* kFileName = "teikei.dat";

  /// Reads the file; a missing file gives an empty table. Returns the number of damaged records
  /// left out.
  std::size_t Load(const std::string& path);
  /// False with `message` when the file could not be written.
  bool Save(const std::string& path, std::string* message);
  std::string Serialize() const;
  /// Replaces the table by the records of `data`; the number of damaged records left out.
  std::size_t Parse(std::string_view data);

  std::size_t Count() const { return phrases_.size(); }
  const Phrase& operator[](std::size_t i) const { return phrases_[i]; }
  const std::vector<Phrase>& Phrases() const { return phrases_; }
  bool Modified() const { return modified_; }

  /// Inserts in order; the position, or std::nullopt when the table is full or a text is too long.
  std::optional<std::size_t> Insert(Phrase phrase);
  void Remove(std::size_t i);
  /// The record with exactly this Japanese text.
  std::optional<std::size_t> Find(std::string_view japanese) const;

 private:
  std::vector<Phrase> phrases_;
  bool modified_ = false;
};

/// Matches an EUC-JP sentence against the fixed phrases: the English of the best matching phrase
/// (Shift-JIS) with the sentence's pieces put in for "*" and "?", or std::nullopt.
std::optional<std::string> MatchFixedPhrase(std::string_view sentenceEuc, const PhraseDictionary& phrases);

}  // namespace classic
