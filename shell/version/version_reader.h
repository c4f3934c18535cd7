// Reading a module's version record by the module's path, in the shape of the platform's
// version-information calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell::version {

// The bytes of a section of a module file; empty when the file cannot be read, is no ELF file,
// or has no such section.
std::vector<uint8_t> ReadModuleSection(const std::string& path, std::string_view section);

// The record of a module file: the bytes of its ".zorv_version" section. Empty when the file
// cannot be read, is no ELF file, or has no such section.
std::vector<uint8_t> GetFileVersionInfo(const std::string& path);
// The size of that record (0 for none).
uint32_t GetFileVersionInfoSize(const std::string& path);
// Looks a value up in a record: "\VarFileInfo\Translation" gives the first translation as
// (language | code page << 16); "\StringFileInfo\<llllcccc>\<Name>" gives a string (UTF-8).
// Names compare without ASCII case. Nothing for a malformed record or a missing value.
std::optional<uint32_t> queryTranslation(const std::vector<uint8_t>& record);
std::optional<std::string> queryString(const std::vector<uint8_t>& record, std::string_view subBlock);

// Parses an ELF image in memory and returns the named section's bytes; empty when the image is
// malformed or has no such section. Every offset and size is checked against the image.
std::vector<uint8_t> elfSection(std::string_view image, std::string_view name);

struct VersionStrings {
  std::u16string version = u"--";
  std::u16string description = u"--";
};

// FileVersion and FileDescription of the module at path, through its first translation; "--"
// for what cannot be read.
VersionStrings GetModuleVersionStrings(const std::string& path);

}  // namespace shell::version
