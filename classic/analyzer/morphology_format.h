// The layout of the analyzer's morphology dictionary: "moa_ind.dat" (the sorted headword index)
// and "moadict.dat" (headword entries and grammatical tables), little-endian throughout. The
// loader and the builder tool share these numbers.
//
// Pattern codes of a headword entry: 1-255 name pattern code - 1; 257 and above name special
// record code - 256, so that special record 0 is never named; 0 and 256 name nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace classic::morphology {

inline constexpr const char* kIndexFile = "moa_ind.dat";
inline constexpr const char* kDictionaryFile = "moadict.dat";
inline constexpr const char* kDefaultsFile = "def_cur.dat";

inline constexpr std::size_t kHeaderSize = 31;
inline constexpr std::size_t kEntrySize = 12;
inline constexpr std::size_t kPatternSize = 6;
inline constexpr std::size_t kSpecialSize = 12;
inline constexpr std::size_t kEndingSize = 10;
inline constexpr std::size_t kRightNameSize = 11;
inline constexpr std::size_t kTypeNameSize = 24;
inline constexpr std::size_t kFormNameSize = 21;
inline constexpr std::size_t kCategoryNameSize = 11;
inline constexpr std::size_t kPropertyNameSize = 41;
/// Room of the property-name table (index 0 unused): a header asking for more is refused.
inline constexpr std::size_t kPropertyNameRoom = 71;
/// Spare sub-list elements for the records decoded from user and technical words.
inline constexpr std::size_t kSpareSubListElements = 200;
/// Categories numbered below this conjugate: their patterns carry a conjugation type.
inline constexpr int kFirstPlainCategory = 5;
inline constexpr std::uint16_t kFirstSpecialCode = 257;
/// A special record's index is its code minus this.
inline constexpr std::uint16_t kSpecialCodeBase = 256;

/// Fields of the 31-byte header of "moadict.dat".
struct Header {
  std::uint32_t entries = 0;
  std::uint32_t lexicalSize = 0;
  std::uint8_t keyLength = 0;
  std::uint16_t subListElements = 0;
  std::uint32_t propertySize = 0;
  std::uint16_t endings = 0;
  std::uint16_t endingTextSize = 0;
  std::uint8_t longestEnding = 0;
  std::uint16_t leftNumbers = 0;
  std::uint16_t rightNumbers = 0;
  std::uint8_t types = 0;
  std::uint8_t forms = 0;
  std::uint8_t categories = 0;
  std::uint8_t propertyNames = 0;
  std::uint8_t patterns = 0;
  std::uint16_t specials = 0;
};

}  // namespace classic::morphology
