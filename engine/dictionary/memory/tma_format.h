// Byte layout of translation-memory archives (.TMA), format 4.
//
// Every integer is big-endian; offsets count from the start of the file and 0 as a link means
// "none". The file is a 48-byte header, a table of 20-byte cells (the nodes of the two key tries
// and the free-cell list) and a record area of sentence pairs. The archive reader, writer, repair
// and the fuzz target all take their numbers from here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ej::tma {

inline constexpr std::size_t kHeaderSize = 48;
inline constexpr unsigned char kMagic[4] = {0x30, 0x2E, 0x34, 0x20};  // "0.4 "
inline constexpr std::uint16_t kFormat = 4;
inline constexpr std::uint16_t kCharsetShiftJis = 2;

// Header field offsets.
namespace header {
inline constexpr std::uint32_t kMagic = 0;
inline constexpr std::uint32_t kFormat = 4;     // u16
inline constexpr std::uint32_t kCharset = 6;    // u16
inline constexpr std::uint32_t kUpdating = 8;   // u16: 1 while an update is in progress
inline constexpr std::uint32_t kReserved = 10;  // u16
inline constexpr std::uint32_t kCellStart = 12;
inline constexpr std::uint32_t kCellEnd = 16;
inline constexpr std::uint32_t kForwardRoot = 20;
inline constexpr std::uint32_t kBackwardRoot = 24;
inline constexpr std::uint32_t kRepairMark = 28;
inline constexpr std::uint32_t kFreeCells = 32;
inline constexpr std::uint32_t kFreeRecords = 36;
inline constexpr std::uint32_t kLength = 40;
inline constexpr std::uint32_t kRecordCount = 44;
// Old formats (below 4) keep the head of their free-record list here.
inline constexpr std::uint32_t kOldFreeRecords = 32;
}  // namespace header

inline constexpr std::uint32_t kCellSize = 20;
inline constexpr std::uint32_t kCellsPerGrowth = 2000;
// A fresh archive: header plus 2,000 free cells.
inline constexpr std::uint32_t kNewArchiveSize = kHeaderSize + kCellsPerGrowth * kCellSize;  // 40,048

// The bit index of the one node of a trie that tests no bit.
inline constexpr std::uint32_t kNoBit = 0xFFFF;

// One cell: five u32 words. In a trie node: record, parent, child on the 0 side, child on the 1
// side, bit index. In a free cell: 0, next free cell, 0, 0, 0.
struct Cell {
  std::uint32_t record = 0;
  std::uint32_t parent = 0;  // next free cell when free
  std::uint32_t child[2] = {0, 0};
  std::uint32_t bit = 0;
};

// Format-4 record layout.
namespace record {
inline constexpr std::uint32_t kSize = 0;      // u16, the allocated size
inline constexpr std::uint32_t kInUse = 2;     // u16, 1 in use, 0 free
inline constexpr std::uint32_t kForward = 4;   // forward node; next free record when free
inline constexpr std::uint32_t kBackward = 8;  // backward node
inline constexpr std::uint32_t kReserved = 12;
inline constexpr std::uint32_t kSourceOffset = 16;  // u16 x 4: source, translations 1..3
inline constexpr std::uint32_t kTexts = 24;
// Fixed part plus the four terminating NULs.
inline constexpr std::uint32_t kOverhead = 28;
}  // namespace record

// Old-format record layout (formats 0 to 3), read only by the conversion.
namespace old_record {
inline constexpr std::uint32_t kLink = 4;
inline constexpr std::uint32_t kSourceOffset = 12;  // u16 x 4
inline constexpr std::uint32_t kTexts = 20;
}  // namespace old_record

// Record sizes are 16-bit.
inline constexpr std::uint32_t kMaxRecordSize = 0xFFFF;

}  // namespace ej::tma
