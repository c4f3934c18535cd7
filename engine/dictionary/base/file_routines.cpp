/*
 * Opens files as descriptors, measures them and forces written data to disk. The openers turn a
 * negative descriptor into a FileException, and the caller owns the descriptor they return; the
 * stream length and flush functions report failure by return value instead.
 */
#include "engine/dictionary/base/file_routines.h"

#include <unistd.h>

#include <cerrno>

#include "engine/dictionary/base/file_exception.h"

namespace ej {

using platform::files::OpenDescriptor;
using platform::files::OpenMode;

int OpenFileReadOnly(const char* path) {
  int fd = OpenDescriptor(path ? path : "", OpenMode::kReadOnly);
  if (fd < 0) throw FileException(path, 0);
  return fd;
}

int OpenFileReadWrite(const char* path) {
  // Cleared so that a failure that sets no errno is not reported with an earlier call's number.
  errno = 0;
  int fd = OpenDescriptor(path ? path : "", OpenMode::kReadWrite);
  if (fd < 0) throw FileException(path, errno);
  return fd;
}

int CreateFileTruncated(const char* path) {
  errno = 0;
  int fd = OpenDescriptor(path ? path : "", OpenMode::kCreateTruncate);
  if (fd < 0) throw FileException(path, errno);
  return fd;
}

std::int64_t FileLength(platform::files::BufferedFile& file) { return file.Length(); }

long FileLength(std::FILE* stream) {
  long here = std::ftell(stream);
  if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
  long length = std::ftell(stream);
  std::fseek(stream, here, SEEK_SET);
  return length;
}

int FlushToDisk(platform::files::BufferedFile& file) {
  // The flush comes first because fsync commits only what the system has received, not bytes still
  // in the program's buffer.
  if (int flushed = file.Flush(); flushed != 0) return flushed;
  return fsync(file.Descriptor()) == 0 ? 0 : -1;
}

int FlushToDisk(std::FILE* stream) {
  if (int flushed = std::fflush(stream); flushed != 0) return flushed;
  return fsync(fileno(stream)) == 0 ? 0 : -1;
}

}  // namespace ej
