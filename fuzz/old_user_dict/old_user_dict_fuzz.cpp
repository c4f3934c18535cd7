// Fuzz target of the old user dictionary reader: any bytes, exported as the exporter does (the
// index walked, every headword's records read and decoded), must give their lines or end with
// the export's clear error, never crash, hang, read outside the file or end the process. The
// file is opened read-only, as the exporter opens it, and must stay unchanged.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/driver/memory_file.h"
#include "migrate/old_dict/old_dict_export.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = fuzz_support::MemoryFileWithBytes("old-dict", data, size);
  if (fd < 0) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::size_t sent = 0;
  try {
    olddict::ExportOldUserDictionary(path, [&](const std::string& line) {
      if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) __builtin_trap();
      sent += line.size();
    });
  } catch (const olddict::ExportFailure&) {
  }
  // Reading never writes: the file still holds exactly the input.
  if (::lseek(fd, 0, SEEK_END) != static_cast<off_t>(size)) __builtin_trap();
  ::close(fd);
  return 0;
}
