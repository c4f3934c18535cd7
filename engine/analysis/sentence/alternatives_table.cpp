/*
 * Works out the layout of per-node records packed into fixed-size blocks and finds a node's record
 * in them. ComputeHeader must run before Record, which relies on the sizes it derives;
 * AllocateAlternativesTable adds the blocks.
 */
#include "engine/analysis/sentence/alternatives_table.h"

#include "engine/analysis/sentence/sentence_transfer_hooks.h"

namespace ej {
namespace {

constexpr std::uint32_t RoundUp4(std::uint32_t n) { return (n + 3) / 4 * 4; }

}  // namespace

AlternativesTable::~AlternativesTable() {
  if (parseTree && TransferHooks().freeParseTree) {
    TransferHooks().freeParseTree(parseTree);
  }
}

void AlternativesTable::ComputeHeader(std::uint16_t newWidth, std::uint32_t nodeCount) {
  width = newWidth;
  // Width 1 gives an index part of 4, records of 16 bytes and 4000 records per block, so 8000
  // nodes take 3 blocks.
  indexPartSize = static_cast<std::uint16_t>(RoundUp4(2u * (width + 1u)));
  recordSize = static_cast<std::uint16_t>(RoundUp4(4u * width + indexPartSize + 5u));
  recordsPerBlock = static_cast<std::uint16_t>(kBlockSize / recordSize);
  // A count beyond 16 bits is far beyond the block limit and is refused as such.
  const std::uint32_t count = nodeCount / recordsPerBlock + 1;
  blockCount = static_cast<std::uint16_t>(count > 0xFFFFu ? 0xFFFFu : count);
}

std::uint8_t* AlternativesTable::Record(std::uint32_t node) {
  // Zero until ComputeHeader has run; the division below needs it nonzero.
  if (recordsPerBlock == 0) {
    return nullptr;
  }
  const std::size_t block = node / recordsPerBlock;
  if (block >= blocks.size()) {
    return nullptr;
  }
  return blocks[block].get() + static_cast<std::size_t>(node % recordsPerBlock) * recordSize;
}

}  // namespace ej
