// The mode of the page the proxy served last ('J' translated, 'B' English and Japanese, 'E'
// untranslated; 0 before the first), for the initial translation 'LAST'. One for the process.
#pragma once

#include <atomic>
#include <cstdint>

namespace webgate {

inline std::atomic<uint32_t>& LastPageMode() {
  static std::atomic<uint32_t> mode{0};
  return mode;
}

}  // namespace webgate
