// The two tables one process splits with.
#pragma once

#include "splitter/abbrev_table.h"
#include "splitter/delimiter_table.h"

namespace splitter {

struct SplitterTables {
  DelimiterTable delimiters;
  AbbrevTable abbrevs;

  void release() {
    delimiters.release();
    abbrevs.release();
  }
};

}  // namespace splitter
