// The sentences the parser's measurements use: the dev corpus with its levels, seeded from the
// built system dictionary.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dictionary/compiled/compiled_dictionary.h"

namespace parser_bench {

// Reads a tab-separated corpus into levels and sentences, and opens the compiled dictionary whose
// entries their words are seeded from. The two functions are independent, and each reports a
// failed open through its result: an empty list or nullopt.
struct CorpusSentence {
  int level = 0;
  std::string english;
};

inline std::vector<CorpusSentence> ReadCorpus(const std::string& path) {
  std::vector<CorpusSentence> sentences;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, level, english;
    // Fields after the third are ignored, and a line with fewer than three is dropped.
    if (std::getline(fields, id, '\t') && std::getline(fields, level, '\t') &&
        std::getline(fields, english, '\t')) {
      sentences.push_back({std::atoi(level.c_str()), english});
    }
  }
  return sentences;
}

inline std::optional<ej::Dictionary_EX> OpenSystemDictionary(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  return ej::OpenCompiledDictionary(fd);
}

}  // namespace parser_bench
