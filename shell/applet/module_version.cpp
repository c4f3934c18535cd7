/*
 * Reads both version strings of a module in one call and converts them from UTF-16, replacing
 * whatever the two outs held.
 */
#include "shell/applet/module_version.h"

#include "platform/text/cp932.h"
#include "shell/version/version_reader.h"

namespace shell {

void GetModuleVersionInfo(const std::string& modulePath, std::string& version, std::string& description) {
  const version::VersionStrings v = version::GetModuleVersionStrings(modulePath);
  version = platform::text::Utf16ToCp932(v.version);
  description = platform::text::Utf16ToCp932(v.description);
}

}  // namespace shell
