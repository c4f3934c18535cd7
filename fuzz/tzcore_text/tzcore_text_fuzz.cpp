// A client's text reaches the J-to-E server as any bytes: preparing it must never read past it,
// and what comes out is double-byte throughout and never longer than twice the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tzcore/text_preparation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in(reinterpret_cast<const char*>(data), size);
  const std::string out = tzcore::PrepareText(in);
  if (out.size() % 2 != 0 || out.size() > 2 * size) __builtin_trap();
  return 0;
}
