// The file error family of the dictionary library.
//
// Every file engine of the library reports a failed file operation with one of these classes.
// The error number is the C runtime's errno at the failure (0 when none is known); the file name
// is kept as at most 40 bytes of text so that a message naming it stays short.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

namespace ej {

class FileException : public std::exception {
 public:
  /// Longest stored file name; a longer one keeps its first 37 bytes followed by "...".
  static constexpr std::size_t kMaxNameBytes = 40;

  /// `name` may be null (stored as the empty text). `system_code` is the operating system's own
  /// code where the caller has one; it is accepted and dropped.
  FileException(const char* name, int error_number, int system_code = 0);
  explicit FileException(const char* name) : FileException(name, 0) {}

  int ErrorNumber() const noexcept { return error_number_; }
  const std::string& FileName() const noexcept { return name_; }
  /// Puts another name in place of the stored one (cut as in the constructor): an opener that
  /// knows the user's path reports that rather than an inner file's.
  void SetFileName(const char* name);

  /// "<name>: file error <n> (<strerror>)".
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  void Compose();

  int error_number_;
  std::string name_;
  std::string message_;
};

class FileAccessDenied : public FileException {
 public:
  explicit FileAccessDenied(const char* name) : FileException(name, 13) {}
};

class TooManyFilesOpened : public FileException {
 public:
  explicit TooManyFilesOpened(const char* name) : FileException(name, 24) {}
};

class FileNoSpaceError : public FileException {
 public:
  explicit FileNoSpaceError(const char* name) : FileException(name, 28) {}
};

/// A read that failed; error number 0 for a read past the end of the file.
class FileReadError : public FileException {
 public:
  FileReadError(const char* name, int error_number) : FileException(name, error_number) {}
};

/// A learning statistics file whose content cannot be used.
class StatisticsFileCorrupt : public FileException {
 public:
  explicit StatisticsFileCorrupt(const char* name) : FileException(name, 0) {}
};

/// A file that is not a learning statistics file at all.
class NotAStatisticsFile : public StatisticsFileCorrupt {
 public:
  explicit NotAStatisticsFile(const char* name) : StatisticsFileCorrupt(name) {}
};

/// Raises the class that the current errno selects: 13 FileAccessDenied, 24 TooManyFilesOpened,
/// 28 FileNoSpaceError, anything else FileException with that number. Callers set errno to 0
/// before the failing call, so a failure that sets no errno is reported with number 0.
[[noreturn]] void RaiseFileError(const char* name);

/// The same selection for a given error number.
[[noreturn]] void RaiseFileErrorFor(const char* name, int error_number);

}  // namespace ej
