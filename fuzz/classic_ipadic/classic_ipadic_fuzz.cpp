// Fuzz target of moadict-build's reader of mecab-ipadic: the input is a word list, matrix.def,
// char.def and unk.def, one after the other with a NUL between them. The reader either refuses
// them with a reason or gives a source; a source the writer takes makes a dictionary the
// analyzer opens.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "tools/moadict-build/ipadic_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string parts[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i < 3 ? std::min(input.find('\0', at), input.size()) : input.size();
    if (at <= input.size()) parts[i] = std::string(input.substr(at, end - at));
    at = end + 1;
  }
  classic::morphology::IpadicFiles files;
  files.csvs.emplace_back("words.csv", parts[0]);
  files.matrix = parts[1];
  files.charDef = parts[2];
  files.unkDef = parts[3];
  std::string error;
  const auto source = classic::morphology::SourceFromIpadic(files, {}, &error);
  if (!source) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  classic::testing::TempDir dir;
  if (dir.path.empty()) std::abort();
  if (!classic::morphology::WriteMorphologyDictionary(*source, dir.path, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!classic::MorphologyDictionary::Open(dir.path, &error)) std::abort();  // written, yet refused
  return 0;
}
