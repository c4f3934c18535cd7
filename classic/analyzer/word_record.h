// The analyzer's word record (one per candidate word of the current sentence) and the work areas
// of one sentence that hold the records, their lexical texts and their stored properties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace classic {

/// Where a word comes from.
inline constexpr int kSystemDictionary = 1;
inline constexpr int kUserDictionary = 3;
inline constexpr int kFirstTechnicalDictionary = 4;
inline constexpr int kSecondTechnicalDictionary = 6;

struct WordRecord {
  std::uint16_t left = 0;   // J_PRE_NO
  std::uint16_t right = 0;  // J_POST_NO (index into the right connection names)
  std::int8_t category = 0;
  std::int8_t type = 0;  // conjugation type, 0 = does not conjugate
  std::int8_t form = 0;  // conjugation form, 0 = the stem
  std::int8_t uid = -1;  // J_UID, -1 = none
  std::int8_t dictionary = 0;
  std::uint16_t leftSub = 0;
  std::uint16_t rightSub = 0;
  std::uint32_t lexical = 0;    // offset in the lexical text area
  std::uint8_t keepPara = 0;    // 'T' when the word keeps its own segment
  std::int32_t properties = 0;  // > 0 offset in the property area; < 0 the record in moadict.dat
};

/// The work areas: record 0 and offset 0 of each text area are the empty ones.
class WordArea {
 public:
  static constexpr std::size_t kRecordLimit = 498;
  static constexpr std::size_t kLexicalLimit = 4900;
  static constexpr std::size_t kLexicalRoom = 5000;
  static constexpr std::size_t kPropertyLimit = 8000;
  static constexpr std::size_t kPropertyRoom = 10000;

  WordArea() { Reset(); }
  /// Empties the areas for the next sentence.
  void Reset();

  /// Fewer than 498 records and fewer than 4,900 lexical bytes in use.
  bool RoomForWord() const { return records_.size() < kRecordLimit && lexical_.size() < kLexicalLimit; }
  /// RoomForWord and fewer than 8,000 property bytes.
  bool WithinLimits() const { return RoomForWord() && properties_.size() < kPropertyLimit; }

  std::size_t Count() const { return records_.size(); }
  WordRecord& operator[](std::size_t i) { return records_[i]; }
  const WordRecord& operator[](std::size_t i) const { return records_[i]; }
  /// Appends a cleared record and gives its index.
  std::size_t Add();
  /// Drops the records from `count` on (a record refused while it was decoded).
  void Truncate(std::size_t count) { records_.resize(count); }

  /// Appends a lexical text with its NUL; 0 when it does not fit in the area.
  std::uint32_t AddLexical(std::string_view text);
  std::string_view Lexical(std::uint32_t offset) const;

  /// Appends a property list (index byte and zero-terminated value, repeated, then 0xFF);
  /// 0 when it does not fit.
  std::int32_t AddProperties(std::string_view list);
  /// The property list at an offset (up to and without its 0xFF).
  std::string_view Properties(std::int32_t offset) const;
  std::size_t PropertyBytes() const { return properties_.size(); }

 private:
  std::vector<WordRecord> records_;
  std::string lexical_;
  std::string properties_;
};

/// Walks a property list: calls `visit(index, value)` for each property.
template <typename Visit>
void ForEachProperty(std::string_view list, Visit visit) {
  std::size_t i = 0;
  while (i < list.size() && static_cast<unsigned char>(list[i]) != 0xFF) {
    const auto index = static_cast<unsigned char>(list[i++]);
    const std::size_t end = list.find('\0', i);
    if (end == std::string_view::npos) return;
    visit(index, list.substr(i, end - i));
    i = end + 1;
  }
}

}  // namespace classic
