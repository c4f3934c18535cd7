// The failure of a generated scanner. Scanners never end the process: what flex would report
// through its error routine is thrown, and the translation job that ran the scanner fails alone.
#pragma once

#include <stdexcept>
#include <string>

namespace ej {

class ScannerError : public std::runtime_error {
 public:
  explicit ScannerError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ej
