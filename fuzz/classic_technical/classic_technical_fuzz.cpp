// Fuzz target of the technical term dictionary (".sdc"): any bytes are either refused or give a
// dictionary whose lookups and listings stay inside the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "classic/analyzer/technical_dictionary.h"

namespace {

const std::string& Path() {
  // Never destroyed: the exit handler that removes the file runs after static destructors of
  // objects built before it was registered, and it still needs the name.
  static const std::string* path = [] {
    std::string pattern = "/tmp/classic-technical-fuzz-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    auto* name = new std::string(pattern);
    std::atexit([] { std::remove(Path().c_str()); });
    return name;
  }();
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Path(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  classic::TechnicalDictionary dictionary;
  std::string message;
  if (!dictionary.Load(Path(), &message) || !dictionary.Open()) return 0;
  for (const char* key :
       {"\xba\xd9\xcb\xa6", "\xba\xd9\xcb\xa6\xcb\xec", "\xc5\xea\xcd\xbf\xa4\xb9\xa4\xeb", "\xa4\xa2"}) {
    for (auto hit = dictionary.Lookup(key, false); hit; hit = dictionary.Lookup(key, true)) {
    }
    for (const auto& term : dictionary.TermsBeginningWith(std::string(key).substr(0, 2))) (void)term;
  }
  return 0;
}
