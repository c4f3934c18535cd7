// Byte layout of compiled dictionaries, format 4.0 (.VLZs system, .VLZo technical).
//
// Everything is little-endian. Offsets count from the start of the file; the "25-bit" fields keep
// the offset in bits 0..24 and flags above. The reader (dict_compiled) and the writer (dictc) both
// take their numbers from here, so the two cannot drift apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ej::compiled {

inline constexpr std::size_t kHeaderSize = 118;
inline constexpr std::size_t kMagicSize = 64;
// The magic is this text, NUL-padded to 64 bytes; all 64 bytes must match.
inline constexpr char kMagicText[] = "Tessarine E2J 4.0 CompiledDictFormat";
inline constexpr std::uint32_t kFormatStamp = 9700601;  // 0x009404F9

// Header field offsets.
namespace header {
inline constexpr std::size_t kFormatStamp = 64;
inline constexpr std::size_t kKindCode = 68;  // 16-bit signed
inline constexpr std::size_t kEntryTable = 70;
inline constexpr std::size_t kEntryTableCount = 74;
inline constexpr std::size_t kIndexEntryTable = 78;
inline constexpr std::size_t kIndexCount = 82;
inline constexpr std::size_t kIdiomTable = 86;
inline constexpr std::size_t kIndexHeadwordTable = 90;
inline constexpr std::size_t kUnused = 94;  // 8 bytes, never read
inline constexpr std::size_t kGramFormTable = 102;
inline constexpr std::size_t kGramFormCount = 106;
inline constexpr std::size_t kStamp = 110;  // two 32-bit words
}  // namespace header

inline constexpr std::uint32_t kOffsetMask = 0x01FFFFFFu;  // bits 0..24
inline constexpr std::uint32_t kMaxOffset = kOffsetMask;   // files are below 32 MiB

// Entry record: two words.
inline constexpr std::size_t kEntryRecordSize = 8;
inline constexpr std::uint32_t kEntryExtraCountBit = 1u << 25;  // word 0: adds 127 fine POS
inline constexpr unsigned kEntryCountShift = 25;                // word 1: bits 25..31
inline constexpr std::uint32_t kEntryCountMask = 0x7Fu;
inline constexpr unsigned kEntryExtraCount = 127;
inline constexpr unsigned kMaxFinePosPerEntry = 254;

// Fine POS record: seven words w0..w6.
inline constexpr std::size_t kFinePosRecordSize = 28;
namespace finepos {
inline constexpr unsigned kClassShift = 25;  // w0 bits 25..27
inline constexpr std::uint32_t kClassMask = 0x7u;
inline constexpr std::uint32_t kFlagA = 1u << 28;
inline constexpr std::uint32_t kFlagB = 1u << 29;
inline constexpr std::uint32_t kHidden = 1u << 30;
inline constexpr std::uint32_t kPreferred = 1u << 31;
inline constexpr std::uint32_t kCannotBeginSent = 1u << 25;  // w2
inline constexpr std::uint32_t kCannotEndSent = 1u << 26;
inline constexpr std::uint32_t kHasNext = 1u << 27;
inline constexpr std::uint32_t kIsCF = 1u << 28;
inline constexpr std::uint32_t kHasCodePairs = 1u << 29;
inline constexpr std::uint32_t kPosCodeMask = 0x7FFFu;  // w3 bits 0..14
inline constexpr unsigned kParaCountShift = 15;         // w3 bits 15..20
inline constexpr std::uint32_t kParaCountMask = 0x3Fu;
inline constexpr unsigned kMaxParaphrases = 63;
}  // namespace finepos

inline constexpr std::size_t kFormStringField = 25;  // 24 bytes of text and a NUL
inline constexpr std::size_t kFormStringsSize = 3 * kFormStringField;

inline constexpr std::size_t kCodePairItemSize = 6;  // u32 domain, u16 value, unaligned
inline constexpr unsigned kMaxCodePairs = 255;

// Paraphrase record: seven words w0..w6.
inline constexpr std::size_t kParaphraseRecordSize = 28;
namespace paraphrase {
inline constexpr std::uint32_t kHasSlots = 1u << 25;  // w2
inline constexpr std::uint32_t kHasSecondText = 1u << 26;
inline constexpr std::uint32_t kHasValuePair = 1u << 27;
inline constexpr std::uint32_t kRankMask = 0xFFFFu;  // w3 bits 0..15
inline constexpr unsigned kInflectionShift = 16;     // w3 bits 16..24
inline constexpr std::uint32_t kInflectionMask = 0x1FFu;
inline constexpr unsigned kVariantShift = 25;  // w3 bits 25..26
inline constexpr std::uint32_t kVariantMask = 0x3u;
inline constexpr std::uint32_t kPreferred = 1u << 27;
}  // namespace paraphrase

inline constexpr std::size_t kSemanticSlotSize = 42;
inline constexpr std::size_t kSemanticSlotsSize = 3 * kSemanticSlotSize;

inline constexpr unsigned kIdiomListCount = 8;
inline constexpr std::size_t kIdiomTableSize = kIdiomListCount * 8;  // {items offset, count}
inline constexpr std::size_t kIdiomItemSize = 8;                     // {text offset, value}

inline std::uint32_t ReadU32LE(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
inline std::uint16_t ReadU16LE(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
inline void WriteU32LE(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
  p[2] = std::uint8_t(v >> 16);
  p[3] = std::uint8_t(v >> 24);
}
inline void WriteU16LE(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

}  // namespace ej::compiled
