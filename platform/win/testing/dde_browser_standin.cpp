// A web browser's DDE service for tests: answers WWW_GetWindowInfo with the address it shows
// (quoted, '\' before its quotes and backslashes) and opens what WWW_OpenURL names, writing
// every item it gets to a log, one per line.
//
//   dde_browser_standin <service> <address shown> <log file>
//
// The item "slow" of WWW_GetWindowInfo is answered after two seconds, for tests of time-outs.
// It runs until it is killed.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/dde.h"

namespace dde = platform::win::dde;

namespace {

// The first field of an open request: a quoted address in which '\' escapes the next character.
std::string AddressOfOpenItem(const std::string& item) {
  std::string address;
  if (item.empty() || item[0] != '"') return address;
  for (size_t i = 1; i < item.size(); ++i) {
    if (item[i] == '\\' && i + 1 < item.size()) {
      address += item[++i];
    } else if (item[i] == '"') {
      break;
    } else {
      address += item[i];
    }
  }
  return address;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: dde_browser_standin <service> <address> <log>\n");
    return 2;
  }
  std::string shown = argv[2];
  const std::string log = argv[3];
  dde::Server server(
      argv[1], [](std::string_view topic) { return topic == "WWW_GetWindowInfo" || topic == "WWW_OpenURL"; },
      [&](std::string_view topic, std::string_view item,
          platform::win::UINT format) -> std::optional<std::string> {
        std::ofstream(log, std::ios::app) << topic << ' ' << item << '\n';
        if (format != dde::kTextFormat) return std::nullopt;
        if (topic == "WWW_GetWindowInfo") {
          if (item == "slow") std::this_thread::sleep_for(std::chrono::seconds(2));
          if (item != "0xFFFFFFFF" && item != "slow") return std::nullopt;
          std::string quoted;
          for (char c : shown) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
          }
          return "\"" + quoted + "\",\"Stand-in page\"";
        }
        shown = AddressOfOpenItem(std::string(item));
        return std::string("0xFFFFFFFF");
      });
  if (!server.Registered()) {
    std::fprintf(stderr, "dde_browser_standin: the service could not be registered\n");
    return 1;
  }
  return platform::win::runMessageLoop();
}
