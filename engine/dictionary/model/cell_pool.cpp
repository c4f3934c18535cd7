#include "engine/dictionary/model/cell_pool.h"

#include <vector>

namespace ej {
namespace {

// Constant-initialised so that handles released during static destruction still find the pool.
CountCell* freeHead = nullptr;
// Blocks are kept until the process ends; the list keeps them reachable.
std::vector<CountCell*>* blocks = nullptr;

void Grow() {
  auto* block = new CountCell[CellPool::kCellsPerBlock];
  if (blocks == nullptr) {
    blocks = new std::vector<CountCell*>;
  }
  blocks->push_back(block);
  for (std::size_t i = 0; i + 1 < CellPool::kCellsPerBlock; ++i) {
    block[i].next = &block[i + 1];
  }
  block[CellPool::kCellsPerBlock - 1].next = freeHead;
  freeHead = block;
}

}  // namespace

CountCell* CellPool::TakeCell() {
  if (freeHead == nullptr) {
    Grow();
  }
  CountCell* cell = freeHead;
  freeHead = cell->next;
  return cell;
}

void CellPool::ReturnCell(CountCell* cell) noexcept {
  if (cell == nullptr) {
    return;
  }
  cell->next = freeHead;
  freeHead = cell;
}

std::size_t CellPool::BlockCount() noexcept { return blocks == nullptr ? 0 : blocks->size(); }

}  // namespace ej
