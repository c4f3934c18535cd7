// File routines of the dictionary library over descriptors, buffered files and stdio streams.
//
// Paths are code page 932 text with "\" or "/" as separators (platform/files/native_path.h).
// Files are opened in byte mode, close-on-exec, and never exclusively: other processes may read
// and write them at the same time, under the byte-range locks of file_lock.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/files/buffered_file.h"

namespace ej {

/// Opens read-only; raises FileException(path, 0) on failure (the number is not reported).
int OpenFileReadOnly(const char* path);
/// Opens for reading and writing; raises FileException(path, errno) on failure.
int OpenFileReadWrite(const char* path);
/// Creates the file (or empties it) for reading and writing; raises FileException(path, errno).
int CreateFileTruncated(const char* path);

/// The file's length in bytes, the position left where it was; -1 on failure.
std::int64_t FileLength(platform::files::BufferedFile& file);
long FileLength(std::FILE* stream);

/// Flushes the buffer and commits the file to disk: 0 on success, the flush's nonzero result
/// when the flush fails, -1 when the commit fails.
int FlushToDisk(platform::files::BufferedFile& file);
int FlushToDisk(std::FILE* stream);

}  // namespace ej
