// A small buffered file for the dictionary streams, in the shape of a C stdio stream.
//
// The dictionary files are shared between processes under byte-range locks, so the buffer has
// to follow the locks: after a lock is taken, DropBuffer discards read-ahead so the next read
// sees what another process wrote; before an unlock, Sync writes pending bytes and commits them
// to disk (fsync). The buffer size may be changed at any time (0 means unbuffered), unlike
// setvbuf. Reads and writes use explicit offsets (pread/pwrite), so the descriptor's own file
// offset is never relied on.
//
// Errors follow stdio: Read and Write return the number of whole items transferred, the error
// and end-of-file flags say why fewer were, and errno (also kept in LastError) is the system
// call's error: 13 EACCES, 24 EMFILE, 28 ENOSPC and so on. Buffered bytes whose write fails are
// dropped with the failure (Flush, Sync, Seek or Close reports it); they are never retried.
//
// Not thread-safe; one user at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::files {

enum class OpenMode {
  kReadOnly,        // must exist
  kReadWrite,       // must exist
  kCreateTruncate,  // read and write; created (mode 0666 less the umask) or emptied
};

/// Opens a code page 932 path (see native_path.h) with close-on-exec; returns the descriptor, or
/// -1 with errno set (EILSEQ for a name that is no valid text). Only regular files open (see
/// OpenRegularFile).
int OpenDescriptor(std::string_view cp932_path, OpenMode mode);

/// open(2) of an operating-system path that opens only a regular file: a FIFO, device or socket
/// named as a file gives -1 with errno EINVAL, a folder EISDIR, and the open never waits (a FIFO
/// with no writer would otherwise hold the opening thread for good). The descriptor it gives is
/// blocking as usual.
int OpenRegularFile(const char* native_path, int flags, unsigned mode = 0666);

class BufferedFile {
 public:
  static constexpr std::size_t kDefaultBufferSize = 4096;

  BufferedFile() = default;
  /// Takes ownership of an open descriptor; `writable` says whether writes may be attempted.
  BufferedFile(int fd, bool writable);
  ~BufferedFile();
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;
  BufferedFile(BufferedFile&& other) noexcept;
  BufferedFile& operator=(BufferedFile&& other) noexcept;

  /// Opens the file; false with errno (and LastError) set on failure.
  bool Open(std::string_view cp932_path, OpenMode mode);
  /// Flushes and closes; 0, or -1 when the flush or the close failed (the file is closed anyway).
  int Close();
  bool IsOpen() const noexcept { return fd_ >= 0; }
  int Descriptor() const noexcept { return fd_; }
  bool Writable() const noexcept { return writable_; }

  /// Reads up to `count` items of `size` bytes; returns the whole items read. A short count sets
  /// the end-of-file flag (errno then 0) or the error flag. A trailing part item is consumed.
  std::size_t Read(void* data, std::size_t size, std::size_t count);
  /// Writes `count` items of `size` bytes; returns the whole items written.
  std::size_t Write(const void* data, std::size_t size, std::size_t count);
  /// Moves the position (SEEK_SET, SEEK_CUR, SEEK_END): 0, or -1 with errno. Pending writes are
  /// flushed and read-ahead is dropped, as stdio does.
  int Seek(std::int64_t offset, int origin);
  std::int64_t Tell() const noexcept { return position_; }
  /// The file's length in bytes, pending writes included; -1 with errno on failure.
  std::int64_t Length();

  /// Writes pending bytes: 0, or -1 with errno.
  int Flush();
  /// Flush, then commit the file to disk (fsync): 0, or -1 with errno.
  int Sync();
  /// Writes pending bytes and discards read-ahead, so the next read comes from the file: 0, or
  /// -1 when the pending bytes could not be written.
  int DropBuffer();
  /// Changes the buffer size (0: unbuffered) after dropping the buffer; 0 or -1 as DropBuffer.
  int SetBufferSize(std::size_t size);

  bool Error() const noexcept { return error_; }
  bool Eof() const noexcept { return eof_; }
  void ClearError() noexcept { error_ = eof_ = false; }
  /// errno of the last failure (0 for end of file).
  int LastError() const noexcept { return last_error_; }

 private:
  void Fail(int error);
  bool FillReadBuffer();
  bool WriteThrough(const char* data, std::size_t n, std::int64_t at, std::size_t* written);

  int fd_ = -1;
  bool writable_ = false;
  std::size_t capacity_ = kDefaultBufferSize;
  std::vector<char> buffer_;
  std::int64_t position_ = 0;
  // Read-ahead: file bytes [read_base_, read_base_ + read_length_).
  std::int64_t read_base_ = 0;
  std::size_t read_length_ = 0;
  // Pending writes: bytes for [write_base_, write_base_ + write_length_).
  std::int64_t write_base_ = 0;
  std::size_t write_length_ = 0;
  bool error_ = false;
  bool eof_ = false;
  int last_error_ = 0;
};

}  // namespace platform::files
