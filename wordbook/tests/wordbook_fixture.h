// Test support: fresh user dictionaries in a temporary folder, warnings collected as UTF-8.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_groups.h"
#include "platform/text/cp932.h"
#include "wordbook/entry_group.h"
#include "wordbook/ud_importer.h"

namespace wordbook::testing {

inline std::string Utf8(std::string_view cp932) { return platform::text::Cp932ToUtf8(cp932); }

// Every warning, decoded to UTF-8 for readable comparisons.
class CollectedWarnings : public Dictionary_UDImporter::WarningCallback {
 public:
  void Warning(const std::string& text) override { texts.push_back(Utf8(text)); }
  std::vector<std::string> texts;
};

class TempFolder {
 public:
  explicit TempFolder(const char* stem) {
    path_ = std::filesystem::temp_directory_path() /
            (std::string(stem) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// A new, empty user dictionary at `path`, opened for writing as the editor opens it.
inline ej::Dictionary_EX NewUserDictionary(const std::string& path) {
  ::unlink(path.c_str());
  return ej::OpenUserDictionary(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), true);
}

inline ej::UDEntryGroupInterface_EX_& GroupsOf(const ej::Dictionary_EX& d) {
  return *d.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName);
}

inline std::vector<ej::UDEntryGroupInfo_EX> AllGroups(const ej::Dictionary_EX& d) {
  std::vector<ej::UDEntryGroupInfo_EX> out;
  for (auto it = GroupsOf(d).Begin(); !it.AtEnd(); it.Advance()) out.push_back(it.Current());
  return out;
}

// Imports code page 932 text; the warnings are returned.
inline std::vector<std::string> ImportText(const ej::Dictionary_EX& d, const std::string& text,
                                           int flag = 0) {
  CollectedWarnings warnings;
  Dictionary_UDImporter importer(d, &warnings);
  std::istringstream in(text);
  importer.Import(in, flag);
  return warnings.texts;
}

}  // namespace wordbook::testing
