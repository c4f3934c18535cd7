// A fresh folder for one test's registry, removed at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::registry::testing {

class TempHome {
 public:
  TempHome() {
    std::string templ = (std::filesystem::temp_directory_path() / "quorel-reg-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    path_ = templ;
  }
  ~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Path() const { return path_; }
  std::string Db() const { return path_ + "/registry.db"; }

 private:
  std::string path_;
};

}  // namespace platform::registry::testing
