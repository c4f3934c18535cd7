// Runs a pop-up translator's or macro helper's --self-test against the real engine of its
// direction, registered in the (fresh) QUOREL_HOME the test runner made:
//   popup_self_test e2j|j2e PROGRAM
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "clients/vzclient/testing/real_servers.h"
#include "tzcore/testing/tzcore_test_server.h"

// Exit codes: 2 for a wrong call or a missing QUOREL_HOME, 77 when the J-to-E data is not built, 1
// when registering or starting PROGRAM fails. Otherwise the code is PROGRAM's own.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: popup_self_test e2j|j2e PROGRAM\n");
    return 2;
  }
  // Anything but "j2e" is taken as e2j.
  const bool j2e = std::strcmp(argv[1], "j2e") == 0;
  const char* home = std::getenv("QUOREL_HOME");
  if (!home || !*home) {
    std::fprintf(stderr, "QUOREL_HOME is not set: the self-test would register into the user's home\n");
    return 2;
  }
  // Needed for both directions; a failure here makes the && chains below skip their steps.
  bool ready = vzclient::testing::RunProgram({REGSVR_PROGRAM, "/s", VTVANTEL_LIBRARY}) == 0;
  if (j2e) {
    if (!tzcore::testing::engineDataBuilt()) {
      std::fprintf(stderr, "the J-to-E engine's data is not built\n");
      return 77;
    }
    ready = ready && tzcore::testing::usePrivateDictionaries(std::string(home) + "/tz-dictionaries") &&
            tzcore::testing::registerTzcore() &&
            vzclient::testing::RunProgram({REGSVR_PROGRAM, "/s", TZSETTINGS_LIBRARY}) == 0;
  } else {
    ready = ready && vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM,
                                                            VZSETTINGS_LIBRARY, VZLEXICON_LIBRARY);
  }
  if (!ready) {
    std::fprintf(stderr, "the servers could not be registered\n");
    return 1;
  }
  // PROGRAM replaces this process and inherits its environment, QUOREL_HOME included, so it finds
  // the servers just registered. execl returns only on failure.
  execl(argv[2], argv[2], "--self-test", static_cast<char*>(nullptr));
  std::perror(argv[2]);
  return 1;
}
