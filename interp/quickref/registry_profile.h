// The program's profile in the suite's registry: HKCU\Software\Quorel\<title>\<section>,
// integers as REG_DWORD and texts as REG_SZ in code page 932, as the suite's other programs
// read them. The key is named by the program's title, as the framework of the Parts names a
// program's profile after its application name; the store is platform/ui's Profile.
#pragma once

#include <string>

#include "interp/quickref/profile_store.h"
#include "platform/ui/profile.h"

namespace quickref {

class RegistryProfile : public ProfileStore {
 public:
  /// `title` is the program's title (UTF-8), the key under Software\Quorel.
  explicit RegistryProfile(const std::string& title);

  int GetInt(std::string_view section, std::string_view name, int fallback) override;
  void WriteInt(std::string_view section, std::string_view name, int value) override;
  std::string GetString(std::string_view section, std::string_view name, std::string_view fallback) override;
  void WriteString(std::string_view section, std::string_view name, std::string_view value) override;

 private:
  platform::ui::Profile profile_;  // named in code page 932
};

}  // namespace quickref
