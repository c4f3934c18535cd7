/*
 * Composes the text of a file error whenever the name is set, so that what() only returns a stored
 * string, and picks the exception class for an error number. SetFileName ends in Compose, which
 * reads both name and number, so the constructor sets the number first, in its initializer list.
 */
#include "engine/dictionary/base/file_exception.h"

#include <cerrno>
#include <cstring>

namespace ej {

FileException::FileException(const char* name, int error_number, int /*system_code*/)
    : error_number_(error_number) {
  SetFileName(name);
}

void FileException::SetFileName(const char* name) {
  name_.clear();
  if (name) {
    std::size_t length = std::strlen(name);
    if (length > kMaxNameBytes) {
      name_.assign(name, kMaxNameBytes - 3);
      name_ += "...";
    } else {
      name_.assign(name, length);
    }
  }
  Compose();
}

void FileException::Compose() {
  message_ = name_.empty() ? std::string("(no file name)") : name_;
  message_ += ": file error " + std::to_string(error_number_);
  // Number 0 has no system text to add: a null name gives "(no file name): file error 0".
  if (error_number_ != 0) {
    message_ += " (";
    message_ += std::strerror(error_number_);
    message_ += ")";
  }
}

void RaiseFileErrorFor(const char* name, int error_number) {
  switch (error_number) {
    case 13:
      throw FileAccessDenied(name);
    case 24:
      throw TooManyFilesOpened(name);
    case 28:
      throw FileNoSpaceError(name);
    default:
      throw FileException(name, error_number);
  }
}

void RaiseFileError(const char* name) { RaiseFileErrorFor(name, errno); }

}  // namespace ej
