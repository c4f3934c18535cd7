// transfer-compile: compiles tree-rule files, reports their problems as file:line diagnostics and
// prints the table back in the rule language.
//
//   transfer-compile [--dump] [--quiet] FILE.trl...
//
// Exit status 0 when every file compiled, 1 on errors, 2 on bad usage or unreadable files.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/transfer/rules/rule_text.h"

int main(int argc, char** argv) {
  bool dump = false;
  bool quiet = false;
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dump") {
      dump = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg.starts_with("--")) {
      std::cerr << "transfer-compile: unknown option " << arg
                << "\nusage: transfer-compile [--dump] [--quiet] FILE.trl...\n";
      return 2;
    } else {
      std::ifstream in(arg, std::ios::binary);
      if (!in) {
        std::cerr << arg << ": error: cannot read the file\n";
        return 2;
      }
      std::stringstream text;
      text << in.rdbuf();
      files.emplace_back(arg, text.str());
    }
  }
  if (files.empty()) {
    std::cerr << "usage: transfer-compile [--dump] [--quiet] FILE.trl...\n";
    return 2;
  }
  const ej::CompiledRules compiled = ej::CompileRuleTexts(files);
  for (const ej::RuleDiagnostic& d : compiled.errors) std::cerr << d.ToString() << "\n";
  if (!quiet)
    for (const ej::RuleDiagnostic& d : compiled.warnings)
      std::cerr << d.file << ":" << d.line << ": warning: " << d.message << "\n";
  if (!compiled.errors.empty()) return 1;
  if (dump) std::cout << ej::DumpRuleTable(compiled.rules);
  if (!quiet) std::cerr << compiled.rules.size() << " rules\n";
  return 0;
}
