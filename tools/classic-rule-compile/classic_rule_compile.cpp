// classic-rule-compile SOURCE DIRECTORY: compiles a rule source into the compiled grammar files.
// classic-rule-compile --assembly SOURCE: prints the rule assembler's text of a source.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/classic-rule-asm/grammar_files.h"
#include "tools/classic-rule-compile/rule_compiler.h"

namespace {

bool ReadFile(const std::string& name, std::string& text) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::cerr << "classic-rule-compile: cannot read " << name << "\n";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: classic-rule-compile SOURCE DIRECTORY | classic-rule-compile --assembly SOURCE\n";
    return 2;
  }
  const bool assemblyOnly = std::string(argv[1]) == "--assembly";
  const std::string sourceName = assemblyOnly ? argv[2] : argv[1];
  std::string source;
  if (!ReadFile(sourceName, source)) return 1;
  std::vector<std::string> errors;
  if (assemblyOnly) {
    const auto compiled = classic::CompileRuleSource(source, sourceName, errors);
    for (const std::string& e : errors) std::cerr << e << "\n";
    if (!compiled) return 1;
    std::cout << compiled->assembly;
    return 0;
  }
  const auto grammar = classic::BuildRuleGrammar(source, sourceName, errors);
  for (const std::string& e : errors) std::cerr << e << "\n";
  if (!grammar) return 1;
  std::string directory = argv[2];
  if (directory.empty() || directory.back() != '/') directory += '/';
  std::string why;
  if (!classic::SaveGrammarFiles(classic::MakeGrammarFiles(*grammar), directory, why)) {
    std::cerr << "classic-rule-compile: " << why << "\n";
    return 1;
  }
  return 0;
}
