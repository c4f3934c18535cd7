// Replays fuzz inputs without libFuzzer: every file named on the command line (or found in a named
// directory) is passed to LLVMFuzzerTestOneInput, then, with -mutations=N, N deterministic
// mutations of those seeds (bit flips, byte overwrites, truncations, insertions, splices).
// A crash or sanitizer report fails the run; a clean run prints how many inputs it tried.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const Bytes& input) {
  // An empty vector's data() may be null; libFuzzer never passes null, so neither do we.
  static const uint8_t kEmpty = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &kEmpty : input.data(), input.size());
}

Bytes Mutate(const Bytes& seed, const Bytes& other, std::mt19937& rng) {
  Bytes out = seed;
  auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  int steps = 1 + static_cast<int>(pick(4));
  for (int s = 0; s < steps; ++s) {
    switch (pick(6)) {
      case 0:  // flip one bit
        if (!out.empty()) out[pick(out.size())] ^= static_cast<uint8_t>(1u << pick(8));
        break;
      case 1: {  // overwrite with an interesting byte
        static const uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0x9F, 0xE0, 0xFC, 0xFF};
        if (!out.empty()) out[pick(out.size())] = kInteresting[pick(sizeof kInteresting)];
        break;
      }
      case 2:  // truncate
        out.resize(pick(out.size() + 1));
        break;
      case 3: {  // insert random bytes
        size_t at = pick(out.size() + 1);
        size_t n = 1 + pick(16);
        Bytes ins(n);
        for (auto& b : ins) b = static_cast<uint8_t>(pick(256));
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), ins.begin(), ins.end());
        break;
      }
      case 4: {  // splice in part of another seed
        if (other.empty()) break;
        size_t from = pick(other.size());
        size_t n = 1 + pick(other.size() - from);
        size_t at = pick(out.size() + 1);
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at),
                   other.begin() + static_cast<std::ptrdiff_t>(from),
                   other.begin() + static_cast<std::ptrdiff_t>(from + n));
        break;
      }
      case 5: {  // write a large 32-bit value (offsets and counts)
        if (out.size() >= 4) {
          size_t at = pick(out.size() - 3);
          uint32_t v = pick(2) ? 0xFFFFFFFFu : static_cast<uint32_t>(rng());
          std::memcpy(&out[at], &v, 4);
        }
        break;
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 0;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("-mutations=", 0) == 0) {
      mutations = std::strtol(arg.c_str() + 11, nullptr, 10);
      continue;
    }
    if (arg[0] == '-') continue;  // other libFuzzer flags have no meaning here
    std::filesystem::path path(arg);
    if (std::filesystem::is_directory(path)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(path))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files) seeds.push_back(ReadWhole(f));
    } else {
      seeds.push_back(ReadWhole(path));
    }
  }
  seeds.push_back(Bytes{});
  for (const auto& s : seeds) Run(s);
  std::mt19937 rng(20261216);
  for (long i = 0; i < mutations; ++i) {
    const Bytes& seed = seeds[static_cast<size_t>(i) % seeds.size()];
    const Bytes& other = seeds[rng() % seeds.size()];
    Run(Mutate(seed, other, rng));
  }
  std::printf("replayed %zu seeds and %ld mutations\n", seeds.size(), mutations);
  return 0;
}
