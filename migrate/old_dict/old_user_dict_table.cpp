/*
 * Keeps index files open in a fixed array, where a slot is free exactly while its index pointer is
 * null. Opening takes the lowest free slot, lookup by path rewinds the file it finds, and closing
 * empties the slots so they can be used again.
 */
#include "migrate/old_dict/old_user_dict_table.h"

#include <cstring>
#include <exception>

namespace olddict {

OldUserDictTable::~OldUserDictTable() {
  try {
    CloseAll();
  } catch (...) {
  }
}

int OldUserDictTable::Open(const std::string& nativePath, const char* mode, OpenFailure* failure) {
  OpenMode openMode;
  if (std::strcmp(mode, "r") == 0) {
    openMode = OpenMode::Read;
  } else if (std::strcmp(mode, "a") == 0) {
    openMode = OpenMode::Append;
  } else if (std::strcmp(mode, "rw") == 0 || std::strcmp(mode, "w") == 0) {
    openMode = OpenMode::ReadWrite;
  } else {
    if (failure != nullptr) *failure = OpenFailure::BadMode;
    return -1;
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    OldUserDictFile& file = slots_[static_cast<std::size_t>(slot)];
    if (file.index) continue;
    file.index = OldUserDictIndex::Open(nativePath, openMode, StoredScrambleKey(), failure);
    if (!file.index) return -1;
    // Set only after the open succeeded, so a failed open leaves the slot free.
    file.path = nativePath;
    return slot;
  }
  if (failure != nullptr) *failure = OpenFailure::NoSlot;
  return -1;
}

OldUserDictFile* OldUserDictTable::FindDictionary(const std::string& nativePath) {
  for (OldUserDictFile& file : slots_) {
    if (file.index && file.path == nativePath) {
      // The walk position belongs to the index, so looking a path up again restarts a walk already
      // under way.
      file.index->Rewind();
      return &file;
    }
  }
  return nullptr;
}

void OldUserDictTable::CloseAll() {
  std::exception_ptr first;
  for (OldUserDictFile& file : slots_) {
    if (!file.index) continue;
    try {
      file.index->Close();
    } catch (...) {
      // The first failure is kept until the loop ends, so the remaining files are still closed.
      if (!first) first = std::current_exception();
    }
    file.index.reset();
    file.path.clear();
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace olddict
