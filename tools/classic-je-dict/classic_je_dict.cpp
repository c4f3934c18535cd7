// classic-je-dict CORE VERBS EDICT IPADIC DIRECTORY: makes the four phase dictionaries and the
// alternatives dictionary (EDICT's further renderings of a word) of the Japanese-to-English
// transfer engine in DIRECTORY, where
// classic-rule-compile has written the grammar's symbol table (the categories are its symbols).
// CORE is the hand-written core (UTF-8), VERBS the irregular English verbs, EDICT Debian's
// EUC-JP EDICT file, IPADIC the folder of mecab-ipadic's sources (only words the analyzer can
// find are kept); a missing EDICT leaves the dictionaries with the core alone.
#include <fstream>
#include <iostream>
#include <sstream>

#include "classic/transfer/rules/rom_files.h"
#include "lexicon/edict_file.h"
#include "lexicon/euc_jp_decoder.h"
#include "tools/classic-je-dict/je_dictionary_source.h"

namespace {

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: classic-je-dict CORE VERBS EDICT IPADIC DIRECTORY\n";
    return 2;
  }
  std::string dir = argv[5];
  if (dir.back() != '/') dir += '/';
  classic::RuleDiagnostics diagnostics;
  classic::SymbolTable symbols(diagnostics);
  classic::WellKnownSymbols known;
  std::string why;
  if (!classic::LoadFullwordDictionary(dir, symbols, known, why)) {
    std::cerr << "classic-je-dict: " << why << "\n";
    return 1;
  }
  const auto core = ReadAll(argv[1]);
  const auto verbsText = ReadAll(argv[2]);
  if (!core || !verbsText) {
    std::cerr << "classic-je-dict: cannot read " << (core ? argv[2] : argv[1]) << "\n";
    return 1;
  }
  classic::IrregularVerbs verbs;
  if (!verbs.Parse(*verbsText, why)) {
    std::cerr << argv[2] << ":" << why << "\n";
    return 1;
  }
  auto costs = lexicon::WordCosts::Load(argv[4], why);
  if (!costs) {
    std::cerr << "classic-je-dict: " << why << "\n";
    return 1;
  }
  classic::JeDictionarySource source(
      [&](const std::string& name) -> std::optional<std::uint16_t> {
        const std::uint16_t id = symbols.LookupSymbol(name);
        if (id == classic::kNoSymbol) return std::nullopt;
        return id;
      },
      verbs, &*costs);
  if (!source.AddCore(*core, why)) {
    std::cerr << argv[1] << ":" << why << "\n";
    return 1;
  }
  if (const auto edict = ReadAll(argv[3])) {
    lexicon::ReadEdict(*edict, [&](const lexicon::EdictEntry& e) { source.AddEdict(e); });
  } else {
    std::cerr << "classic-je-dict: no EDICT at " << argv[3] << ", the core alone is written\n";
  }
  // The names of people the analyzer finds (places are EDICT's; all of IPADIC's would pass the
  // size of a record file).
  for (const char* file : {"Noun.name.csv"}) {
    const std::string path = std::string(argv[4]) + "/" + file;
    const auto euc = ReadAll(path);
    if (!euc) {
      std::cerr << "classic-je-dict: cannot read " << path << "\n";
      return 1;
    }
    lexicon::EucJpDecoder decoder;
    std::istringstream lines(*euc);
    std::string line, utf8, all;
    while (std::getline(lines, line))
      if (decoder.Decode(line, utf8)) all += utf8 + "\n";
    source.AddNames(all);
  }
  for (int phase = 0; phase < 4; ++phase) {
    const auto files = classic::MakePhaseDictionary(source.Records(phase), why);
    if (!files) {
      std::cerr << "classic-je-dict: phase "
                << "ATGM"[phase] << ": " << why << "\n";
      return 1;
    }
    if (!classic::SavePhaseDictionary(*files, "ATGM"[phase], dir, why)) {
      std::cerr << "classic-je-dict: " << why << "\n";
      return 1;
    }
  }
  const auto alternatives = classic::MakeAlternativesDictionary(source.Alternatives(), why);
  if (!alternatives || !classic::SaveAlternativesDictionary(*alternatives, dir, why)) {
    std::cerr << "classic-je-dict: the alternatives dictionary: " << why << "\n";
    return 1;
  }
  std::cout << "classic-je-dict: " << source.EdictWords() << " EDICT words, " << source.Alternatives().size()
            << " with alternatives\n";
  return 0;
}
