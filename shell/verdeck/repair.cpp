/*
 * Puts a faulty entry right by having its server register again or by deleting its component key,
 * depending on the entry's status. RepairEntry drives it: ReRegistrationCommand builds an argument
 * vector, RunAndWait runs it, and the outcome is written back into the entry. An empty path or
 * vector means that nothing may be run, and the next step takes it as a refusal.
 */
#include "shell/verdeck/repair.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/text/ascii.h"
#include "shell/components/component_key.h"
#include "shell/components/suite_folder.h"

extern char** environ;

namespace shell::verdeck {

namespace fs = std::filesystem;

std::string RegistrationToolPath() {
  std::vector<std::string> candidates{
      (fs::path(platform::com::programPath()).parent_path() / "regsvr").string(),
      std::string(QUOREL_INSTALL_PREFIX) + "/bin/regsvr",
#ifdef VERDECK_BUILD_REGSVR
      VERDECK_BUILD_REGSVR,
#endif
  };
  // The order is the preference: the first candidate that IsInSuiteFolder accepts wins. With none,
  // the empty result makes ReRegistrationCommand refuse libraries, while programs can still
  // register themselves.
  for (const std::string& c : candidates)
    if (IsInSuiteFolder(c)) return c;
  return {};
}

std::vector<std::string> ReRegistrationCommand(const std::string& serverPath, const std::string& tool) {
  if (serverPath.empty() || serverPath[0] != '/') return {};
  for (unsigned char c : serverPath)
    if (c < 0x20 || c == 0x7f || c == '"') return {};
  if (!IsInSuiteFolder(serverPath)) return {};
  // The length test keeps the substr offset from wrapping below zero. "/q/a.SO" counts by its last
  // three characters in either case, "/q/a.so.2" by the search for ".so.".
  const bool library =
      serverPath.size() > 3 &&
      (platform::text::SameAsciiNoCase(std::string_view(serverPath).substr(serverPath.size() - 3), ".so") ||
       serverPath.find(".so.") != std::string::npos);
  if (!library) return {serverPath, "/RegServer"};
  if (tool.empty() || !IsInSuiteFolder(tool)) return {};
  return {tool, "/s", serverPath};
}

bool RunAndWait(const std::vector<std::string>& argv, int timeoutMs) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ) != 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0) return false;
    if (std::chrono::steady_clock::now() > until) {
      // SIGKILL cannot be ignored, so the blocking wait that follows ends soon; it reaps the
      // child, which would otherwise stay a zombie.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool RepairEntry(VersionEntry& entry, const std::string& tool) {
  if (entry.found) return false;
  if (entry.status == kVersionNoInterface || entry.status == kVersionBadMethod) {
    const std::vector<std::string> command = ReRegistrationCommand(entry.serverPath, tool);
    if (command.empty() || !RunAndWait(command)) return false;
    // Set ahead of the query, whose failure clears it again. True is therefore returned even when
    // the server registered but still gives no version.
    entry.found = true;
    entry.isNew = true;
    platform::com::CoInitializeEx(nullptr, platform::com::COINIT_APARTMENTTHREADED);
    GetEntryVersion(entry);
    platform::com::CoUninitialize();
    return true;
  }
  // A deleted entry keeps `found` false and moves to status 7, outside this range, so another
  // repair leaves it alone.
  if (entry.status >= kVersionBadProgId && entry.status <= kVersionNoServer) {
    if (!DeleteComponentKey(kMaker, entry.progId)) return false;
    entry.isNew = true;
    entry.status = kVersionKeyDeleted;
    return true;
  }
  return false;
}

}  // namespace shell::verdeck
