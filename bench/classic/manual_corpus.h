// Real Japanese text for the classic benchmarks: the Japanese manual pages of the machine
// (/usr/share/man/ja) with their markup removed, as clauses for the analyzer and MeCab and as
// lines for the whole translator.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace classic::bench {

struct ManualCorpus {
  // Cut at Japanese punctuation and at runs of ASCII, never longer than 100 characters; EUC-JP,
  // two-byte characters only.
  std::vector<std::string> clauses;
  std::size_t clauseCharacters = 0;
  std::string mecabInput;  // the clauses one per line
  // The text's lines with Japanese in them, in Shift-JIS, as a user would hand them over.
  std::vector<std::string> lines;
  std::size_t lineCharacters = 0;
};

const ManualCorpus& TheManualCorpus();

// User and system time of this process (RUSAGE_SELF) or of its waited-for children
// (RUSAGE_CHILDREN): on a busy machine the real time also counts the waits for a processor.
double CpuSeconds(int who);
// The kernel's part of it.
double SystemSeconds(int who);
// The standard output of a shell command.
std::string RunCommand(const std::string& command);

}  // namespace classic::bench
