// classic-rule-asm SOURCE DIRECTORY: assembles a rule text into the compiled grammar files.
// classic-rule-asm -d DIRECTORY: lists the compiled grammar of a directory as rule text.
#include <fstream>
#include <iostream>
#include <sstream>

#include "classic/transfer/rules/rom_files.h"
#include "tools/classic-rule-asm/grammar_files.h"
#include "tools/classic-rule-asm/rule_disassembler.h"

namespace {

// The grammar loaders and writers get the directory as a prefix for a file name, so "out" has to
// become "out/" while "out/" stays as it is.
std::string WithSeparator(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

int Disassemble(const std::string& directory) {
  classic::RuleDiagnostics diagnostics;
  classic::SymbolTable symbols(diagnostics);
  classic::WellKnownSymbols known;
  classic::RuleImage image;
  std::string why;
  // The symbols are loaded first and the second load is skipped when the first fails, so why holds
  // the reason of the load that stopped the work.
  if (!classic::LoadFullwordDictionary(directory, symbols, known, why) ||
      !classic::LoadGrammarRom(directory, image, why)) {
    std::cerr << "classic-rule-asm: " << why << "\n";
    return 1;
  }
  std::cout << classic::DisassembleRules(image, symbols);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Both forms of the command have two arguments, so "-d" must be tested before the first argument
  // is taken as a source file.
  if (argc == 3 && std::string(argv[1]) == "-d") return Disassemble(WithSeparator(argv[2]));
  if (argc != 3) {
    std::cerr << "usage: classic-rule-asm SOURCE DIRECTORY | classic-rule-asm -d DIRECTORY\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "classic-rule-asm: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const auto grammar = classic::AssembleRules(text.str(), argv[1], errors);
  // Faults go to the error stream one a line. With a fault in the source the program ends before
  // it writes, so grammar files already in the directory stay untouched.
  for (const std::string& e : errors) std::cerr << e << "\n";
  if (!grammar) return 1;
  std::string why;
  if (!classic::SaveGrammarFiles(classic::MakeGrammarFiles(*grammar), WithSeparator(argv[2]), why)) {
    std::cerr << "classic-rule-asm: " << why << "\n";
    return 1;
  }
  return 0;
}
