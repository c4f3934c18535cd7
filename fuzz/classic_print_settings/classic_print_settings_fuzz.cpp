// Fuzz target of the printer choice file ("print.set") and its device names block: any bytes
// are refused or give blocks that save to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/analyzer/editor/word_list_printing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  classic::PrintSettings s;
  if (classic::ParsePrintSettings(input, &s)) {
    const std::string saved = classic::SerializePrintSettings(s);
    if (saved != input.substr(0, saved.size())) std::abort();
    std::string driver, device, port;
    (void)classic::ReadDeviceNames(s.deviceNames, &driver, &device, &port);
  }
  std::string driver, device, port;
  (void)classic::ReadDeviceNames(input, &driver, &device, &port);
  return 0;
}
