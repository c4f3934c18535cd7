// The rule texts of data/transfer as the build compiles them: (name, text) pairs in name order,
// each named relative to the source tree.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ej {

inline std::vector<std::pair<std::string, std::string>> DataRuleTexts(
    const std::filesystem::path& sourceDir) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir / "data" / "transfer")) {
    if (entry.path().extension() != ".trl") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    files.emplace_back("data/transfer/" + entry.path().filename().string(), text.str());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace ej
