// classic-dict-build SOURCE DIRECTORY: makes the phase dictionaries and the alternatives
// dictionary of the transfer engine in DIRECTORY, where classic-rule-asm has written the symbol
// table that the second keys name. SOURCE holds one record a line (";" starts a comment):
//   A|T|G|M HEADWORD SECOND-KEY NUMBER [PROPERTY=VALUE,VALUE ...]   a phase record (NUMBER 0-255)
//   OL KEY NUMBER ITEM|ITEM...                                       an alternatives entry
#include <fstream>
#include <iostream>
#include <sstream>

#include "classic/transfer/rules/rom_files.h"
#include "tools/classic-dict-build/dictionary_writer.h"

namespace {

// Reads with getline, so an empty part between two separators is kept but a closing separator adds
// none: "a,,b" gives "a", "" and "b", while "a," gives just "a". Empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) out.push_back(part);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: classic-dict-build SOURCE DIRECTORY\n";
    return 2;
  }
  std::string dir = argv[2];
  if (dir.back() != '/') dir += '/';
  classic::RuleDiagnostics diagnostics;
  classic::SymbolTable symbols(diagnostics);
  classic::WellKnownSymbols known;
  std::string why;
  // The second keys of phase records are looked up in this table further down, so a run without it
  // stops before the source is opened.
  if (!classic::LoadFullwordDictionary(dir, symbols, known, why)) {
    std::cerr << "classic-dict-build: " << why << "\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "classic-dict-build: cannot read " << argv[1] << "\n";
    return 1;
  }
  // Indexed by the letter's place in "ATGM" (A is 0, T 1, G 2, M 3); the loop that saves the files
  // counts in the same order.
  std::vector<classic::PhaseRecord> phases[4];
  std::vector<classic::AlternativesEntry> alternatives;
  std::string line;
  int number = 0, faults = 0;
  // Counts the fault instead of stopping, so that one run can name several bad lines; the count is
  // tested before the first file is written.
  auto fault = [&](const std::string& message) {
    std::cerr << argv[1] << ":" << number << ": " << message << "\n";
    ++faults;
  };
  while (std::getline(in, line)) {
    ++number;
    if (const auto semicolon = line.find(';'); semicolon != std::string::npos) line.erase(semicolon);
    std::istringstream fields(line);
    std::string kind, head, second, count;
    if (!(fields >> kind)) continue;
    if (!(fields >> head >> second >> count)) {
      fault("a record needs its kind, key, second key and number");
      continue;
    }
    if (kind == "OL") {
      std::string items;
      std::getline(fields >> std::ws, items);
      alternatives.push_back({head, static_cast<std::uint32_t>(std::stoul(count)), Split(items, '|')});
      continue;
    }
    const auto phase = std::string("ATGM").find(kind);
    // The length test is needed because find also matches longer pieces of "ATGM": "TG" is found
    // at 1 and would pass for phase T.
    if (kind.size() != 1 || phase == std::string::npos) {
      fault("unknown kind " + kind);
      continue;
    }
    const std::uint16_t id = symbols.LookupSymbol(second);
    const int n = std::atoi(count.c_str());
    if (id == classic::kNoSymbol) {
      fault("second key is no symbol of the grammar: " + second);
      continue;
    }
    // The number is stored in one byte, where 256 would become 0.
    if (n < 0 || n > 255) {
      fault("number out of 0-255: " + count);
      continue;
    }
    classic::PhaseRecord record{head, id, static_cast<std::uint8_t>(n), {}};
    for (std::string property; fields >> property;) {
      const auto eq = property.find('=');
      if (eq == std::string::npos) {
        fault("property without '=': " + property);
        continue;
      }
      std::vector<std::string> values;
      // "P=" makes a property with no values, which the writer stores with a count of 0.
      if (eq + 1 < property.size()) values = Split(property.substr(eq + 1), ',');
      record.properties.emplace_back(property.substr(0, eq), values);
    }
    phases[phase].push_back(std::move(record));
  }
  if (faults) return 1;
  // The phases are saved one after the other, so when a later one fails the files of the earlier
  // ones are already in the directory.
  for (int p = 0; p < 4; ++p) {
    const auto files = classic::MakePhaseDictionary(phases[p], why);
    if (!files) {
      std::cerr << "classic-dict-build: " << why << "\n";
      return 1;
    }
    if (!classic::SavePhaseDictionary(*files, "ATGM"[p], dir, why)) {
      std::cerr << "classic-dict-build: " << why << "\n";
      return 1;
    }
  }
  const auto ol = classic::MakeAlternativesDictionary(alternatives, why);
  if (!ol || !classic::SaveAlternativesDictionary(*ol, dir, why)) {
    std::cerr << "classic-dict-build: " << why << "\n";
    return 1;
  }
  return 0;
}
