// Damaged module files and version records must give "no record", never a crash or a read
// outside the input.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/version/version_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view image(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> record = shell::version::elfSection(image, ".zorv_version");
  std::vector<uint8_t> direct(data, data + size);
  for (const auto* r : {&record, &direct}) {
    (void)shell::version::queryTranslation(*r);
    (void)shell::version::queryString(*r, "\\StringFileInfo\\041103a4\\FileVersion");
    (void)shell::version::queryString(*r, "\\StringFileInfo\\041103a4\\FileDescription");
  }
  return 0;
}
