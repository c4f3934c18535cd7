// The real servers for the frames' tests: vzcore and tzcore in their own processes (started by
// COM), the settings and the sentence splitter in this one, all registered in the test
// program's home.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string>

#include "clients/vzclient/testing/real_servers.h"
#include "platform/registry/testing/program_test_home.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace popup::testing {

struct RealEngines {
  bool e2j = false, j2e = false;
};

inline const RealEngines& RegisterRealEngines() {
  static const RealEngines engines = [] {
    RealEngines r;
    const std::string home = platform::registry::testing::programTestHome();
    r.e2j = vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                   VZLEXICON_LIBRARY) &&
            vzclient::testing::RunProgram({REGSVR_PROGRAM, "/s", VTVANTEL_LIBRARY}) == 0;
    r.j2e = r.e2j && tzcore::testing::engineDataBuilt() &&
            tzcore::testing::usePrivateDictionaries(home + "/tz-dictionaries") &&
            tzcore::testing::registerTzcore() &&
            vzclient::testing::RunProgram({REGSVR_PROGRAM, "/s", TZSETTINGS_LIBRARY}) == 0;
    return r;
  }();
  return engines;
}

// Serves the loop until `done`, at most a minute.
inline bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }

}  // namespace popup::testing
