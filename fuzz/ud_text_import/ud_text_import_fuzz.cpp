// Fuzz target of the user dictionary text reader: any bytes, imported into a fresh user
// dictionary as a text file (flag 0) and as an old dictionary's stream (flag 1), then written
// out again, must import what they can and warn about the rest, never crash, hang or leave the
// dictionary unreadable.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/dictionary/user/user_dictionary.h"
#include "fuzz/driver/memory_file.h"
#include "wordbook/ud_importer.h"
#include "wordbook/ud_writer.h"

namespace {

class CountingWarnings : public wordbook::Dictionary_UDImporter::WarningCallback {
 public:
  void Warning(const std::string& text) override {
    if (text.size() > 1023) __builtin_trap();  // warnings fit the editor's buffer
    ++count;
  }
  int count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int flag = 0; flag <= 1; ++flag) {
    const int fd = fuzz_support::MemoryFileWithBytes("ud-text", nullptr, 0);
    if (fd < 0) return 0;
    const ej::Dictionary_EX dictionary = ej::OpenUserDictionary(fd, true);
    CountingWarnings warnings;
    wordbook::Dictionary_UDImporter importer(dictionary, &warnings);
    std::istringstream in(text);
    importer.Import(in, flag);
    std::ostringstream out;
    if (!wordbook::ExportUserDictionary(dictionary, out)) __builtin_trap();
    // What was written reads back without a single warning.
    const int again = fuzz_support::MemoryFileWithBytes("ud-text-again", nullptr, 0);
    if (again < 0) return 0;
    const ej::Dictionary_EX copy = ej::OpenUserDictionary(again, true);
    CountingWarnings none;
    wordbook::Dictionary_UDImporter reader(copy, &none);
    std::istringstream back(out.str());
    reader.Import(back, 0);
    if (none.count != 0) __builtin_trap();
  }
  return 0;
}
