// Cuts one sentence at a time out of code page 932 text, folding blanks on the way.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "splitter/splitter_tables.h"

namespace splitter {

class SentenceCutter {
 public:
  // Cuts the sentence that begins at `pos` into `sentence` (replacing its content) and moves
  // `pos` past it, past its delimiter and past the control bytes and blanks (1 to 32) that
  // follow. Returns false, changing nothing, when `pos` is at the end of `text` (its size or a
  // NUL byte). The sentence may be empty. `sentence` keeps its capacity, so a caller that
  // reserves the rest of the text once cuts without allocating.
  bool cut(std::string_view text, size_t& pos, const SplitterTables& tables, std::string& sentence);

 private:
  enum class Kind { None, Single, Double };

  int delimiterAt(std::string_view text, size_t p, const DelimiterTable& delimiters) const;
  bool abbrevMatches(const AbbrevEntry& a, int delimiter, std::string_view text, size_t p) const;
  size_t copyFolded(std::string_view text, size_t s, size_t n, std::string& sentence);

  // One letter per text byte taken since the sentence began or the last abbreviation matched:
  // 'S' single-byte, '1' lead byte, '2' trail byte. It grows with the run, so no run overruns it.
  std::string trace_;
  Kind lastKind_ = Kind::None;
  // First bytes of the enabled delimiters, so that most bytes are passed with one look-up.
  std::array<bool, 256> startsDelimiter_{};
};

}  // namespace splitter
