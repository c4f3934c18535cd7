// Checked file operations: each raises the file error family (file_exception.h) for `name`
// when it falls short, so callers write straight-line code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/files/buffered_file.h"

namespace ej {

/// Writes `count` items of `size` bytes; fewer written raises FileNoSpaceError for errno 28,
/// otherwise the class that errno selects (RaiseFileError).
void CheckedWrite(const void* data, std::size_t size, std::size_t count, platform::files::BufferedFile& file,
                  const char* name);
void CheckedWrite(const void* data, std::size_t size, std::size_t count, std::FILE* stream, const char* name);

/// Seeks; a failure is reported as CheckedWrite reports a short write.
void CheckedSeek(platform::files::BufferedFile& file, std::int64_t offset, int origin, const char* name);
void CheckedSeek(std::FILE* stream, long offset, int origin, const char* name);

/// Reads `count` items of `size` bytes; fewer read raises the class that errno selects, so a
/// read past the end gives FileException with number 0 (errno is cleared before the read, so a
/// stale number from an earlier call is never reported).
void CheckedRead(void* data, std::size_t size, std::size_t count, platform::files::BufferedFile& file,
                 const char* name);
void CheckedRead(void* data, std::size_t size, std::size_t count, std::FILE* stream, const char* name);

}  // namespace ej
