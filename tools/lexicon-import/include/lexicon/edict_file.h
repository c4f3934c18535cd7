// Reads the EDICT file (EUC-JP, one entry a line) into entries.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lexicon/edict_entry.h"

namespace lexicon {

struct EdictFileCounts {
  std::size_t lines = 0;
  std::size_t entries = 0;
  std::size_t undecodable = 0;  // lines that are not EUC-JP
};

// Calls `each` for every entry of the EUC-JP text, in file order. Lines that do not decode or
// parse are counted and skipped.
EdictFileCounts ReadEdict(std::string_view euc_jp, const std::function<void(const EdictEntry&)>& each);

}  // namespace lexicon
