// splitter_rulegen <delimiters|abbreviations> <source> <output>: writes one splitter rule file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/splitter/rule_source.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: splitter_rulegen <delimiters|abbreviations> <source> <output>\n";
    return 2;
  }
  const std::string kindName = argv[1];
  if (kindName != "delimiters" && kindName != "abbreviations") {
    std::cerr << "splitter_rulegen: unknown kind " << kindName << "\n";
    return 2;
  }
  // Binary mode hands the compiler the line ends as they stand; it strips a CR before the LF
  // itself.
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << argv[2] << ": cannot open\n";
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const auto kind = kindName == "delimiters" ? splitter::rules::RuleKind::Delimiters
                                             : splitter::rules::RuleKind::Abbreviations;
  // Only the part after the last slash goes into the header and the diagnostics: "a/b.rules" gives
  // "b.rules". With no slash, npos + 1 is 0 and the whole name stays.
  const std::string source = argv[2];
  const auto result =
      splitter::rules::compileRuleSource(ss.str(), kind, source.substr(source.find_last_of('/') + 1));
  for (const auto& d : result.diagnostics) std::cerr << d << "\n";
  if (!result.diagnostics.empty()) return 1;
  // The bytes go to a neighbouring file first, so a failed write leaves an earlier output as it
  // was. The inner block closes the stream before the rename.
  const std::string tmp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << result.bytes;
    if (!out.flush()) {
      std::cerr << tmp << ": cannot write\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[3]) != 0) {
    std::cerr << argv[3] << ": cannot replace\n";
    return 1;
  }
  return 0;
}
