// dictc: compiles text lexicons (.lex, UTF-8) into one compiled dictionary of format 4.0.
//   dictc -o <output> <input.lex>...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dictc/engine_resolver.h"

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "-h" || a == "--help") {
      std::cout << "usage: dictc -o <output.VLZs> <input.lex>...\n";
      return 0;
    } else {
      inputs.push_back(a);
    }
  }
  if (output.empty() || inputs.empty()) {
    std::cerr << "usage: dictc -o <output.VLZs> <input.lex>...\n";
    return 2;
  }
  // Each file is compiled alone first so that diagnostics name the right file and line.
  std::string all;
  std::vector<std::pair<int, std::string>> starts;  // lines before each file in `all`, its path
  int line_count = 0;
  bool failed = false;
  dictc::EngineLexResolver resolver;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << path << ": cannot be read\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = dictc::ParseLexicon(text.str(), resolver);
    for (const auto& d : parsed.errors) std::cerr << path << ":" << d.line << ": " << d.message << "\n";
    failed = failed || !parsed.errors.empty();
    starts.push_back({line_count, path});
    all += text.str();
    if (!all.empty() && all.back() != '\n') all += '\n';
    line_count = static_cast<int>(std::count(all.begin(), all.end(), '\n'));
  }
  if (failed) return 1;
  dictc::WriteResult result = dictc::CompileLexicon(all, resolver);
  // The writer sees the files one after another: name the file and line of its own.
  for (const auto& d : result.errors) {
    auto file = std::upper_bound(starts.begin(), starts.end(), d.line - 1,
                                 [](int line, const auto& start) { return line < start.first; });
    if (d.line <= 0 || file == starts.begin())
      std::cerr << output << ": " << d.message << "\n";
    else
      std::cerr << std::prev(file)->second << ":" << d.line - std::prev(file)->first << ": " << d.message
                << "\n";
  }
  if (!result.errors.empty()) return 1;
  std::string temp = output + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(result.bytes.data()),
              static_cast<std::streamsize>(result.bytes.size()));
    if (!out) {
      std::cerr << temp << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": cannot be replaced\n";
    return 1;
  }
  return 0;
}
