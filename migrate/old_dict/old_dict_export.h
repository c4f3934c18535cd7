// The export of an old user dictionary as user dictionary text, version A.1: the header line,
// then one line per sense record whose English base form is its headword, headwords in key
// order and each headword's senses in record order. Read-only: the file is never written.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace olddict {

/// An export that could not be done or finished. `What()` is an English text naming the file
/// and the reason; the lines sent before it stay sent.
class ExportFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Sends each line (code page 932, with its LF) to `send`. The file at `nativePath` cannot be
/// opened, is scrambled without the key in the settings, or is damaged: ExportFailure. Exceptions
/// `send` raises pass on.
void ExportOldUserDictionary(const std::string& nativePath,
                             const std::function<void(const std::string&)>& send);

}  // namespace olddict
