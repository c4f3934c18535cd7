// moadict-build IPADIC_DIR OUT_DIR [--max-cost N] [--max-word-cost N]
//
// Makes the analyzer's morphology dictionary (moa_ind.dat, moadict.dat) and its sentence
// defaults (def_cur.dat) in OUT_DIR from mecab-ipadic's sources in IPADIC_DIR.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "classic/analyzer/morphology_format.h"
#include "tools/moadict-build/ipadic_source.h"

namespace {

// Only the open is checked, so an empty file comes back as an empty string and not as nullopt.
// Binary mode hands the EUC-JP bytes over untranslated.
std::optional<std::string> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Returns the exit status 1, so that main can report and leave in one statement; wrong usage exits
// with 2 instead.
int Fail(const std::string& message) {
  std::cerr << "moadict-build: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: moadict-build IPADIC_DIR OUT_DIR [--max-cost N] [--max-word-cost N]\n";
    return 2;
  }
  const std::filesystem::path ipadic = argv[1];
  const std::filesystem::path out = argv[2];
  classic::morphology::IpadicLimits limits;
  // Options are read as flag and value pairs after the two directories; the bound i + 1 < argc
  // keeps argv[i + 1] inside the arguments.
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--max-cost") limits.maxCost = std::atoi(argv[i + 1]);
    if (std::string(argv[i]) == "--max-word-cost") limits.maxWordCost = std::atoi(argv[i + 1]);
  }
  classic::morphology::IpadicFiles files;
  std::vector<std::filesystem::path> csvs;
  // A directory that cannot be opened gives an iterator already at its end, so the loop runs zero
  // times and the check after it reports the reason.
  std::error_code listing;
  for (const auto& e : std::filesystem::directory_iterator(ipadic, listing)) {
    if (e.path().extension() == ".csv") csvs.push_back(e.path());
  }
  if (listing) return Fail("cannot list " + ipadic.string() + ": " + listing.message());
  // directory_iterator promises no order; sorting hands the reader the word lists in the same
  // order on each run.
  std::sort(csvs.begin(), csvs.end());
  for (const auto& csv : csvs) {
    auto text = ReadAll(csv);
    if (!text) return Fail("cannot read " + csv.string());
    files.csvs.emplace_back(csv.filename().string(), std::move(*text));
  }
  // Each pair holds a pointer into `files`, so copying the pair still fills the real member.
  for (auto [name, into] : {std::pair{"matrix.def", &files.matrix}, std::pair{"char.def", &files.charDef},
                            std::pair{"unk.def", &files.unkDef}}) {
    auto text = ReadAll(ipadic / name);
    if (!text) return Fail("cannot read " + (ipadic / name).string());
    *into = std::move(*text);
  }
  std::string error;
  std::size_t headwords = 0;
  const auto source = classic::morphology::SourceFromIpadic(files, limits, &error, &headwords);
  if (!source) return Fail(ipadic.string() + ": " + error);
  if (!classic::morphology::WriteMorphologyDictionary(*source, out.string(), &error)) return Fail(error);
  {
    // This comes after the dictionary because WriteMorphologyDictionary is what creates the output
    // directory.
    std::ofstream defaults(out / classic::morphology::kDefaultsFile, std::ios::binary | std::ios::trunc);
    defaults << "A\nit\nPRESENT\nDECLARATIVE\nSTANDARD\n";
    if (!defaults) return Fail("cannot write def_cur.dat");
  }
  // Entry 0 of the types is unused, hence the subtraction.
  std::cerr << "moadict-build: " << headwords << " headwords, " << source->types.size() - 1
            << " conjugation types, " << source->leftNumbers << " connection numbers\n";
  return 0;
}
