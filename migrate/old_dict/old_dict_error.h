// Errors of the old user dictionary library: a code and a message, reported on the standard
// error stream through the message file "$SPHOME/bdt/error.msg" and then raised as
// OldDictError, so that the caller ends its work with a clear error instead of the process
// ending under it.
#pragma once

#include <stdexcept>
#include <string>

namespace olddict {

inline constexpr int kErrorNoMemory = 1001;
inline constexpr int kErrorDamagedIndex = 1011;

class OldDictError : public std::runtime_error {
 public:
  OldDictError(int code, std::string message)
      : std::runtime_error(message), code_(code), message_(std::move(message)) {}
  int Code() const { return code_; }
  /// The library's own message, as "Search_index:Node Null Error\n" (may end in a line end).
  const std::string& Message() const { return message_; }

 private:
  int code_;
  std::string message_;
};

/// The text the library writes for an error: "Error <code> :" and then the message file's text
/// for the code, in which "%s" stands for the message (and "%%" for "%"; any other "%" stays as
/// written), or, without such a text, the message and a line end, or a line end alone when there
/// is no message. The message file is read line by line (127 bytes at most a line); the first
/// line whose first four characters are the first four of the code's number gives the text
/// behind the first TAB from its sixth character on.
std::string FormatOldDictError(int code, const std::string& message, const std::string& messageFile);

/// "$SPHOME/bdt/error.msg", or empty when SPHOME is not set.
std::string OldDictMessageFile();

/// Writes the error's text to the standard error stream and raises OldDictError.
[[noreturn]] void RaiseOldDictError(int code, const std::string& message);

}  // namespace olddict
