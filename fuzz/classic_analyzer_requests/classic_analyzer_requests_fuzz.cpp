// Texts of the conversation from any peer, as the analyzer program takes them: the input is cut
// into requests at each 0xFF byte, and between them the posted commands and re-posts are handled
// as the program's queue would. Nothing may crash, and the analyzer never stays busy once its
// queue is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "classic/analyzer/program/analyzer_requests.h"

namespace {

class Host : public classic::AnalyzerRequestHost {
 public:
  void PostRepost() override { queue.push_back(-1); }
  void PostCommand(int id) override { queue.push_back(id); }
  void PostToTranslator(const std::string&) override {}
  Outcome Analyse(const std::string& sjis, int) override {
    return {static_cast<int>(sjis.size() % 7), sjis.substr(0, 3)};
  }
  void ReadSettings() override {}
  void ReloadTechnical() override {}
  void OpenEditor(int) override {}
  void ShowEditors(bool) override {}
  bool ShutDown() override { return true; }
  void Close() override {}
  std::deque<int> queue;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Host host;
  classic::AnalyzerRequests requests(host);
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  while (from <= all.size()) {
    std::size_t end = all.find('\xff', from);
    if (end == std::string::npos) end = all.size();
    requests.OnText(std::string_view(all).substr(from, end - from));
    // Handle one queued step between requests, so that requests also meet a busy analyzer.
    if (!host.queue.empty()) {
      const int id = host.queue.front();
      host.queue.pop_front();
      if (id == -1) {
        requests.OnRepost();
      } else {
        requests.OnCommand(id);
      }
    }
    from = end + 1;
  }
  for (int steps = 0; !host.queue.empty() && steps < 100000; ++steps) {
    const int id = host.queue.front();
    host.queue.pop_front();
    if (id == -1) {
      requests.OnRepost();
    } else {
      requests.OnCommand(id);
    }
  }
  if (requests.Busy() || requests.Waiting() != 0) std::abort();
  return 0;
}
