// The transfer's per-node alternative records of one sentence. Only the header and the blocks
// are managed here; what the records hold is the transfer's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ej {

struct AlternativesTable {
  static constexpr std::size_t kBlockSize = 64000;
  /// A block index at or beyond this is refused like an exhausted heap.
  static constexpr std::size_t kBlockLimit = 180;

  AlternativesTable() = default;
  AlternativesTable(const AlternativesTable&) = delete;
  AlternativesTable& operator=(const AlternativesTable&) = delete;
  ~AlternativesTable();

  std::uint16_t width = 0;  // alternative slots per record
  std::uint16_t recordSize = 0;
  std::uint16_t indexPartSize = 0;
  std::uint16_t recordsPerBlock = 0;
  std::uint16_t blockCount = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks;  // each kBlockSize bytes, zero-filled
  std::uint16_t ready = 0;                              // 1 once allocated and prepared by the transfer

  /// The transfer's own part of the header: a parse tree freed with the table, and counters.
  void* parseTree = nullptr;
  std::uint32_t transferCounters[4] = {};

  /// Sets width and the sizes derived from it for a table of `nodeCount` parse nodes.
  void ComputeHeader(std::uint16_t newWidth, std::uint32_t nodeCount);
  /// The record of parse node `node`, or null beyond the table.
  std::uint8_t* Record(std::uint32_t node);
};

}  // namespace ej
