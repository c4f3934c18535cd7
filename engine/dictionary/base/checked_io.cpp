/*
 * Turns a short write, a failed seek or a short read into an exception, for buffered files and
 * stdio streams alike. Each wrapper clears errno, makes one call and, on failure, goes straight to
 * a raising function that reads errno; a call placed in between could change the number. Writes
 * and seeks go through RaiseWriteError, reads directly to RaiseFileError.
 */
#include "engine/dictionary/base/checked_io.h"

#include <cerrno>

#include "engine/dictionary/base/file_exception.h"

namespace ej {
namespace {

[[noreturn]] void RaiseWriteError(const char* name) {
  if (errno == 28) throw FileNoSpaceError(name);
  RaiseFileError(name);
}

}  // namespace

void CheckedWrite(const void* data, std::size_t size, std::size_t count, platform::files::BufferedFile& file,
                  const char* name) {
  errno = 0;
  if (file.Write(data, size, count) < count) RaiseWriteError(name);
}

void CheckedWrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream,
                  const char* name) {
  errno = 0;
  if (std::fwrite(data, size, count, stream) < count) RaiseWriteError(name);
}

void CheckedSeek(platform::files::BufferedFile& file, std::int64_t offset, int origin, const char* name) {
  errno = 0;
  if (file.Seek(offset, origin) == -1) RaiseWriteError(name);
}

void CheckedSeek(std::FILE* stream, long offset, int origin, const char* name) {
  errno = 0;
  if (std::fseek(stream, offset, origin) == -1) RaiseWriteError(name);
}

void CheckedRead(void* data, std::size_t size, std::size_t count, platform::files::BufferedFile& file,
                 const char* name) {
  errno = 0;
  if (file.Read(data, size, count) < count) RaiseFileError(name);
}

void CheckedRead(void* data, std::size_t size, std::size_t count, std::FILE* stream, const char* name) {
  errno = 0;
  // Whole items are compared, not bytes: with 10 bytes left, size 4 and count 3, fread returns 2,
  // so this raises.
  if (std::fread(data, size, count, stream) < count) RaiseFileError(name);
}

}  // namespace ej
