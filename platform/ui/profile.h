// A program's settings in the registry store: under HKEY_CURRENT_USER the key
// Software\Quorel\<program>\<section>, values named by entry. A section with "\" in it is a
// path of subkeys; the empty section is the program's key itself. Texts are code page 932 bytes, as the
// programs keep them.
//
// Reads never make keys and give the default for a missing value, one of another type, or a
// store that cannot be read; writes make the keys they need and report failure as false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ui {

class Profile {
 public:
  // The profile of `program` ("vzdesk", "vtlexview", ...).
  explicit Profile(std::string program);

  const std::string& Program() const { return program_; }
  // "Software\Quorel\<program>[\<section>]", the key path below HKEY_CURRENT_USER.
  std::string KeyPath(std::string_view section) const;

  // A REG_DWORD read as a signed number, as the programs store their numbers.
  int32_t GetInt(std::string_view section, std::string_view entry, int32_t fallback) const;
  bool WriteInt(std::string_view section, std::string_view entry, int32_t value);
  // A REG_SZ (or REG_EXPAND_SZ) without its terminating NUL.
  std::string GetString(std::string_view section, std::string_view entry, std::string_view fallback) const;
  bool WriteString(std::string_view section, std::string_view entry, std::string_view value);
  // A REG_BINARY's exact bytes; false (and *data untouched) when there is none.
  bool GetBinary(std::string_view section, std::string_view entry, std::string* data) const;
  bool WriteBinary(std::string_view section, std::string_view entry, std::string_view data);
  // Whether the entry exists (any type).
  bool Has(std::string_view section, std::string_view entry) const;
  bool DeleteEntry(std::string_view section, std::string_view entry);
  // Deletes the section with everything below it.
  bool DeleteSection(std::string_view section);

 private:
  std::string program_;
};

}  // namespace platform::ui
