// The process-wide pool of count cells shared by iterator handles.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ej {

// One count cell. While it is on the free list it holds the next free cell instead of a count;
// it is pointer-sized so that the link fits on 64-bit hosts.
union CountCell {
  std::int32_t count;
  CountCell* next;
};

// A free list of count cells. It grows by blocks of kCellsPerBlock cells chained in address
// order, the block's first cell at the head; blocks are kept until the process ends. Not
// thread-safe: callers serialise all use.
class CellPool {
 public:
  static constexpr std::size_t kCellsPerBlock = 256;

  // A free cell (its content is undefined); grows the pool when the list is empty.
  static CountCell* TakeCell();
  // Puts the cell at the head of the free list; a null cell is ignored.
  static void ReturnCell(CountCell* cell) noexcept;
  // Number of blocks obtained from the heap so far.
  static std::size_t BlockCount() noexcept;
};

}  // namespace ej
