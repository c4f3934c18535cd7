// Fuzz target of the morphology dictionary loader: the input is a u32 (little-endian) length,
// that many bytes of "moa_ind.dat" and the rest as "moadict.dat". Loading must either refuse the
// files with a message or give a dictionary whose keys, words, properties and endings can all be
// read without going outside the files.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "classic/analyzer/morphology_dictionary.h"

namespace {

const std::string& Directory() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors of
  // objects built before it was registered, and it still needs the name.
  static const std::string* dir = [] {
    std::string pattern = "/tmp/classic-morphology-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    auto* name = new std::string(pattern + "/");
    std::atexit([] {
      std::remove((Directory() + "moa_ind.dat").c_str());
      std::remove((Directory() + "moadict.dat").c_str());
      ::rmdir(Directory().c_str());
    });
    return name;
  }();
  return *dir;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::size_t indexSize = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::size_t>(data[3]) << 24;
  if (indexSize > size - 4) indexSize = size - 4;
  Write(Directory() + "moa_ind.dat", data + 4, indexSize);
  Write(Directory() + "moadict.dat", data + 4 + indexSize, size - 4 - indexSize);
  std::string error;
  auto dict = classic::MorphologyDictionary::Open(Directory(), &error);
  if (!dict) return 0;
  classic::WordArea area;
  for (std::uint32_t slot = 1; slot < dict->Slots() && slot < 64; ++slot) {
    std::size_t first = 0, last = 0;
    if (!dict->PickSystemWords(dict->Key(slot), area, &first, &last)) break;
    for (std::size_t i = first; first && i <= last; ++i) {
      dict->LoadProperties(area[i], area);
      classic::ForEachProperty(area.Properties(area[i].properties),
                               [&](int index, std::string_view) { (void)dict->PropertyName(index); });
      (void)dict->Connection(area[i].right, area[i].left);
      (void)dict->CategoryName(area[i].category);
      (void)dict->TypeName(area[i].type);
      (void)dict->FormName(area[i].form);
      for (std::size_t e = dict->FirstEnding(area[i].type);
           e < dict->Endings().size() && dict->Endings()[e].form > 0; ++e) {
        (void)dict->EndingText(dict->Endings()[e]);
      }
    }
  }
  return 0;
}
