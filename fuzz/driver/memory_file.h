// Fuzz support: the input as an anonymous in-memory file, for readers that take a descriptor.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace fuzz_support {

// A descriptor of a fresh memory file holding exactly `data`, positioned at its end; -1 when no
// such file can be made. The caller closes it (or hands it to a reader that does).
inline int MemoryFileWithBytes(const char* name, const std::uint8_t* data, std::size_t size) {
  const int fd = ::memfd_create(name, 0);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) {
      ::close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  return fd;
}

}  // namespace fuzz_support
