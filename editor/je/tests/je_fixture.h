// What the J-to-E editor's tests share: the real servers registered in the test's home (tzcore
// with private dictionaries, tzsettings), a frame whose engine can be made to answer busy, and
// a loop that drives a run as the main frame's idle processing does.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "editor/je/je_editor_view.h"
#include "editor/je/je_frame.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace editor::testing {

// Registers tzcore (and, with `settings`, tzsettings) in this process's test home once.
inline bool RegisterJEServers(bool settings) {
  const std::string home = platform::registry::testing::programTestHome();
  static const bool core =
      tzcore::testing::usePrivateDictionaries(home + "/dictionaries") && tzcore::testing::registerTzcore();
  if (!core || !settings) return core;
  static const bool registered = platform::com::testing::runRegsvr(REGSVR_PROGRAM, TZSETTINGS_LIBRARY, false);
  return registered;
}

// The frame with the engine's busy answer under the test's control: the next `busyAnswers`
// requests are answered as the engine answers when another client keeps it at work.
template <class Base = CJEFrame>
class ScriptedBusyFrame : public Base {
 public:
  int AsyncTranslate(std::string& text) override {
    requests.push_back(text);
    if (busyAnswers > 0) {
      --busyAnswers;
      return 0;
    }
    return Base::AsyncTranslate(text);
  }
  int busyAnswers = 0;
  std::vector<std::string> requests;
};

// Lines of the text, each without its CR LF.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

}  // namespace editor::testing
