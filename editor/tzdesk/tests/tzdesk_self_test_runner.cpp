// Runs `tzdesk --self-test` in the test's fresh home once the servers it uses are registered
// there: tzcore with dictionaries of the home's own, tzsettings and the sentence splitter.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tzcore/testing/tzcore_test_server.h"

int main() {
  const char* home = std::getenv("QUOREL_HOME");
  if (!home || !*home) {
    std::fprintf(stderr, "tzdesk self-test: QUOREL_HOME is not set\n");
    return 1;
  }
  if (!tzcore::testing::usePrivateDictionaries(std::string(home) + "/dictionaries") ||
      !tzcore::testing::registerTzcore() ||
      tzcore::testing::runProgram(REGSVR_PROGRAM, TZSETTINGS_LIBRARY) != 0 ||
      tzcore::testing::runProgram(REGSVR_PROGRAM, VTVANTEL_LIBRARY) != 0) {
    std::fprintf(stderr, "tzdesk self-test: the servers could not be registered\n");
    return 1;
  }
  execl(TZDESK_PROGRAM, TZDESK_PROGRAM, "--self-test", static_cast<char*>(nullptr));
  std::perror("tzdesk self-test: " TZDESK_PROGRAM);
  return 1;
}
