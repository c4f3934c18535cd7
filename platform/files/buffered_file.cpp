/*
 * Keeps one buffer that holds either read-ahead or pending writes, never both: Read flushes
 * pending writes before it fills the buffer, and Write discards read-ahead before it stores bytes.
 * position_ is the caller's logical offset, and the buffer's place in the file is tracked
 * separately by the two base and length pairs. Flush, Seek, DropBuffer and Close hand pending
 * bytes to WriteThrough, and failed transfers are recorded through Fail.
 */
#include "platform/files/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/files/native_path.h"

namespace platform::files {

int OpenDescriptor(std::string_view cp932_path, OpenMode mode) {
  std::optional<std::string> native = NativePath(cp932_path);
  if (!native) {
    errno = EILSEQ;
    return -1;
  }
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kReadOnly:
      flags |= O_RDONLY;
      break;
    case OpenMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::kCreateTruncate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  return OpenRegularFile(native->c_str(), flags);
}

int OpenRegularFile(const char* native_path, int flags, unsigned mode) {
  int fd;
  do {
    // The type can only be checked on the open descriptor, so O_NONBLOCK is added for the open
    // itself and cleared below unless the caller asked for it.
    fd = open(native_path, flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else if ((flags & O_NONBLOCK) == 0) {
    int now = fcntl(fd, F_GETFL);
    if (now < 0 || fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) error = errno;
  }
  if (error != 0) {
    // close may overwrite errno, so the cause is carried past it in error.
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

BufferedFile::BufferedFile(int fd, bool writable) : fd_(fd), writable_(writable) {}

BufferedFile::~BufferedFile() {
  if (fd_ >= 0) Close();
}

BufferedFile::BufferedFile(BufferedFile&& other) noexcept { *this = std::move(other); }

// Pending writes move along with the buffer. The source is left with no descriptor and zero
// lengths, so its destructor neither closes the file nor writes the bytes again.
BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) Close();
    fd_ = std::exchange(other.fd_, -1);
    writable_ = other.writable_;
    capacity_ = other.capacity_;
    buffer_ = std::move(other.buffer_);
    position_ = other.position_;
    read_base_ = other.read_base_;
    read_length_ = std::exchange(other.read_length_, 0);
    write_base_ = other.write_base_;
    write_length_ = std::exchange(other.write_length_, 0);
    error_ = other.error_;
    eof_ = other.eof_;
    last_error_ = other.last_error_;
  }
  return *this;
}

// An already open file is closed first, even if the new open then fails. Success replaces the
// whole object, which resets the position, the flags and the buffer size, so SetBufferSize has to
// follow Open.
bool BufferedFile::Open(std::string_view cp932_path, OpenMode mode) {
  if (fd_ >= 0) Close();
  int fd = OpenDescriptor(cp932_path, mode);
  if (fd < 0) {
    last_error_ = errno;
    return false;
  }
  *this = BufferedFile(fd, mode != OpenMode::kReadOnly);
  return true;
}

// The first failure wins: an error from close is reported only when the flush succeeded.
int BufferedFile::Close() {
  if (fd_ < 0) return 0;
  int result = Flush();
  int saved = errno;
  if (close(fd_) != 0 && result == 0) {
    result = -1;
    saved = errno;
  }
  fd_ = -1;
  read_length_ = write_length_ = 0;
  errno = saved;
  return result;
}

void BufferedFile::Fail(int error) {
  error_ = true;
  last_error_ = error;
  errno = error;
}

// Nothing may be pending here, since the read overwrites the shared buffer. A short read is
// accepted, and read_length_ 0 afterwards means end of file.
bool BufferedFile::FillReadBuffer() {
  buffer_.resize(capacity_);
  ssize_t got;
  do {
    got = pread(fd_, buffer_.data(), capacity_, position_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    Fail(errno);
    return false;
  }
  read_base_ = position_;
  read_length_ = static_cast<std::size_t>(got);
  return true;
}

// Each pass copies what the buffer covers, reads straight into the caller's memory, or refills the
// buffer. With 4096 bytes buffered from offset 0 and position 4000, a request for 5000 bytes
// copies 96 and reads the other 4904 directly.
std::size_t BufferedFile::Read(void* data, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0) return 0;
  if (fd_ < 0) {
    Fail(EBADF);
    return 0;
  }
  // Dividing avoids the product, which would wrap before it could be compared.
  if (count > std::numeric_limits<std::size_t>::max() / size) {
    Fail(EOVERFLOW);
    return 0;
  }
  if (write_length_ > 0 && Flush() != 0) return 0;
  char* out = static_cast<char*>(data);
  std::size_t wanted = size * count;
  std::size_t done = 0;
  while (done < wanted) {
    bool in_buffer = read_length_ > 0 && position_ >= read_base_ &&
                     position_ < read_base_ + static_cast<std::int64_t>(read_length_);
    if (in_buffer) {
      std::size_t offset = static_cast<std::size_t>(position_ - read_base_);
      std::size_t n = std::min(read_length_ - offset, wanted - done);
      std::memcpy(out + done, buffer_.data() + offset, n);
      done += n;
      position_ += static_cast<std::int64_t>(n);
      continue;
    }
    std::size_t left = wanted - done;
    // Unbuffered reads must take this branch: a refill with capacity 0 would read zero bytes and
    // look like end of file.
    if (capacity_ == 0 || left >= capacity_) {
      ssize_t got;
      do {
        got = pread(fd_, out + done, left, position_);
      } while (got < 0 && errno == EINTR);
      if (got < 0) {
        Fail(errno);
        break;
      }
      if (got == 0) {
        eof_ = true;
        last_error_ = 0;
        break;
      }
      done += static_cast<std::size_t>(got);
      position_ += got;
      continue;
    }
    if (!FillReadBuffer()) break;
    if (read_length_ == 0) {
      eof_ = true;
      last_error_ = 0;
      break;
    }
  }
  return done / size;
}

// Repeats after short writes until all n bytes are out. The count goes to *written on failure too,
// so that Write can advance by what reached the file.
bool BufferedFile::WriteThrough(const char* data, std::size_t n, std::int64_t at, std::size_t* written) {
  std::size_t done = 0;
  bool ok = true;
  while (done < n) {
    ssize_t put = pwrite(fd_, data + done, n - done, at + static_cast<std::int64_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      ok = false;
      break;
    }
    // A write that makes no progress counts as a full disk, otherwise the loop would never end.
    if (put == 0) {
      Fail(ENOSPC);
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  if (written) *written = done;
  return ok;
}

std::size_t BufferedFile::Write(const void* data, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0) return 0;
  if (fd_ < 0 || !writable_) {
    Fail(EBADF);
    return 0;
  }
  if (count > std::numeric_limits<std::size_t>::max() / size) {
    Fail(EOVERFLOW);
    return 0;
  }
  std::size_t n = size * count;
  read_length_ = 0;  // the read-ahead may now be stale
  bool contiguous = write_length_ > 0 && write_base_ + static_cast<std::int64_t>(write_length_) == position_;
  // The buffer holds one unbroken run of bytes. With capacity 4096 and 4000 pending, 200 more
  // would make 4200, so the 4000 go out first and the 200 start a new run.
  if (write_length_ > 0 && (!contiguous || write_length_ + n > capacity_)) {
    if (Flush() != 0) return 0;
  }
  // Nothing is pending here, because any pending byte plus n would have exceeded the capacity and
  // been flushed above. The direct write therefore cannot overtake older bytes.
  if (capacity_ == 0 || n >= capacity_) {
    std::size_t written = 0;
    bool ok = WriteThrough(static_cast<const char*>(data), n, position_, &written);
    // As with fwrite, the position moves past what reached the file.
    position_ += static_cast<std::int64_t>(written);
    return ok ? count : written / size;
  }
  buffer_.resize(capacity_);
  if (write_length_ == 0) write_base_ = position_;
  std::memcpy(buffer_.data() + write_length_, data, n);
  write_length_ += n;
  position_ += static_cast<std::int64_t>(n);
  return count;
}

// position_ already counts the pending bytes, so it stays as it is.
int BufferedFile::Flush() {
  if (write_length_ == 0) return 0;
  std::size_t n = write_length_;
  write_length_ = 0;  // on failure the bytes are dropped, never retried half-way
  if (!WriteThrough(buffer_.data(), n, write_base_, nullptr)) return -1;
  return 0;
}

int BufferedFile::Seek(std::int64_t offset, int origin) {
  if (fd_ < 0) {
    Fail(EBADF);
    return -1;
  }
  // Flushing first also lets SEEK_END see pending bytes in the size from fstat.
  if (Flush() != 0) return -1;
  std::int64_t base = 0;
  switch (origin) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = position_;
      break;
    case SEEK_END: {
      struct stat st;
      if (fstat(fd_, &st) != 0) {
        Fail(errno);
        return -1;
      }
      base = st.st_size;
      break;
    }
    default:
      errno = EINVAL;
      last_error_ = EINVAL;
      return -1;
  }
  // base is never negative, so adding a negative offset cannot overflow; a positive one is tested
  // by subtraction instead. A target past the end of the file is accepted.
  if ((offset < 0 && base + offset < 0) ||
      (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset)) {
    errno = EINVAL;
    last_error_ = EINVAL;
    return -1;
  }
  position_ = base + offset;
  read_length_ = 0;
  eof_ = false;
  return 0;
}

std::int64_t BufferedFile::Length() {
  if (fd_ < 0) {
    Fail(EBADF);
    return -1;
  }
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    Fail(errno);
    return -1;
  }
  std::int64_t length = st.st_size;
  // Pending bytes count only where they reach past the end: in a 500-byte file, 10 bytes pending
  // at 498 give 508, while 3 bytes at 100 leave 500.
  if (write_length_ > 0) length = std::max(length, write_base_ + static_cast<std::int64_t>(write_length_));
  return length;
}

int BufferedFile::Sync() {
  if (fd_ < 0) {
    Fail(EBADF);
    return -1;
  }
  // fsync covers only what the system has already received, so the buffer goes out first.
  if (Flush() != 0) return -1;
  if (fsync(fd_) != 0) {
    Fail(errno);
    return -1;
  }
  return 0;
}

int BufferedFile::DropBuffer() {
  int result = Flush();
  read_length_ = 0;
  return result;
}

// The old buffer is written out before its storage is released. The new one is allocated by the
// first buffered read or write.
int BufferedFile::SetBufferSize(std::size_t size) {
  int result = DropBuffer();
  capacity_ = size;
  buffer_.clear();
  buffer_.shrink_to_fit();
  return result;
}

}  // namespace platform::files
