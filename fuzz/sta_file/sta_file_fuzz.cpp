// Fuzz target of the learning statistics file engine: any bytes, opened as a statistics file
// and then looked up, updated and emptied, must either work or raise the engine's errors (file
// errors, statuses, NotAStatisticsFile), never crash or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "engine/dictionary/learning/statistics_file.h"
#include "fuzz/driver/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int fd = fuzz_support::MemoryFileWithBytes("sta-fuzz", data, size);
  if (fd < 0) return 0;
  std::FILE* stream = ::fdopen(fd, "rb+");
  if (stream == nullptr) {
    ::close(fd);
    return 0;
  }
  ej::statfile_t* file = nullptr;
  try {
    file = new ej::statfile_t(stream);  // owns the stream from here
  } catch (...) {
    std::fclose(stream);
    return 0;
  }
  const ej::LearningKey keys[] = {
      {"apple", "POS", "N", ""}, {"Mr. Smith", "12", "N", "sb"}, {"don't", "POS", "V", "x/y"}};
  for (const auto& key : keys) {
    try {
      std::uint32_t mark = 0, count = 0;
      file->LookupValues(key, mark, count);
      file->UpdateValues(key, mark + 1, count + 1);
      file->LookupValues(key, mark, count);
      file->UpdateValues(key, 0, 0);
    } catch (const ej::FileException&) {
    } catch (std::uint16_t) {
    } catch (const ej::LockAttemptFailed&) {
    }
  }
  try {
    ej::FileLockSet read(file);
    ej::FileLockSet write(file, ej::LockKind::kWrite);
    file->RemoveAll();
  } catch (const ej::FileException&) {
  } catch (std::uint16_t) {
  } catch (const ej::LockAttemptFailed&) {
  }
  delete file;
  return 0;
}
