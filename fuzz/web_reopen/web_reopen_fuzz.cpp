// Fuzz target for what the page re-open controller reads from other programs: a browser's
// window-information answer taken apart, rewritten in every mode and made into an open request,
// and the piece lists of texts that arrive in atoms. Checks that nothing crashes, that a
// rewritten address carries exactly one mode label in front of its host, and that a request
// item never holds a control character or an unescaped quote.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/win/dde.h"
#include "webcontrol/vzwebctl/page_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  platform::win::dde::ParsePieceList(input);
  std::optional<std::string> address = webctl::AddressFromWindowInfo(input);
  if (!address) return 0;
  for (std::string_view mode : {"e|", "e2j|", "ej|"}) {
    std::optional<std::string> target = webctl::ReopenAddress(*address, mode);
    if (!target) continue;
    std::string label(mode.substr(0, mode.size() - 1));
    label += "--";
    const size_t host = target->find("//") + 2;
    const std::string authority = target->substr(host, target->find_first_of("/?#", host) - host);
    const size_t at = authority.rfind('@');
    const size_t labelAt = host + (at == std::string::npos ? 0 : at + 1);
    if (target->compare(labelAt, label.size(), label) != 0) std::abort();
    // Rewriting again in the same mode changes nothing.
    if (webctl::ReopenAddress(*target, mode) != target) std::abort();
    std::optional<std::string> item = webctl::OpenURLItem(*target);
    if (!item) continue;
    std::string_view quoted(*item);
    quoted = quoted.substr(1, quoted.rfind("\",,0xFFFFFFFF,0x7,,,") - 1);
    for (size_t i = 0; i < quoted.size(); ++i) {
      const auto c = static_cast<unsigned char>(quoted[i]);
      if (c < 0x20 || c == 0x7F) std::abort();
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        std::abort();
      }
    }
  }
  return 0;
}
