// A clip client's requests on the last result (codes 9, 11, 20, 21): the input's first line is
// the request, the rest the alternatives dictionary (block index, entry index and item lists in
// three equal parts) the words of a made-up result are looked up in. None may crash, hang or
// read outside what it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "classic/common/engine_profile.h"
#include "classic/transfer/driver/word_services.h"
#include "platform/registry/testing/program_test_home.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace classic;
  (void)platform::registry::testing::kProgramHomeReady;
  static EngineProfile profile;
  static DriverHost host;
  static TranslationEngine engine(profile, host);
  static WordServices services(engine, profile, host);
  services.analyzerWaitMilliseconds = 0;

  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = std::min(text.find('\n'), text.size());
  const std::string request = text.substr(0, newline);
  const std::string rest = newline < text.size() ? text.substr(newline + 1) : std::string();
  const std::size_t third = rest.size() / 3;
  engine.Alternatives().Set(
      std::vector<std::uint8_t>(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(third)),
      std::make_unique<std::istringstream>(rest.substr(third, third)),
      std::make_unique<std::istringstream>(rest.substr(2 * third)));
  auto& words = engine.OutputWords();
  words.clear();
  for (std::size_t i = 0; i + 4 <= rest.size() && words.size() < 8; i += 4) {
    OutputWord w;
    w.text = rest.substr(i, 2);
    w.alternative = static_cast<std::uint8_t>(rest[i + 2] % 5);
    w.category = static_cast<std::uint8_t>(rest[i + 3]);
    w.length = static_cast<unsigned char>(rest[i + 3]) % 7;
    w.searchPosition = static_cast<std::uint16_t>(i);
    words.push_back(w);
  }
  if (const auto answer = services.Serve(request)) {
    if (answer->empty() || (*answer)[0] != 10) __builtin_trap();
  }
  for (const auto& w : words)
    if (w.length < 0) __builtin_trap();
  return 0;
}
