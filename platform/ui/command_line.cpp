/*
 * Sorts the arguments into flags, scenario options, other switches and file names in one pass, and
 * answers later questions about switches from that result.
 */
#include "platform/ui/command_line.h"

#include <strings.h>

namespace platform::ui {

namespace {

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

bool CommandLineInfo::HasSwitch(const std::string& name) const {
  // These two are kept as flags and never reach the switches list, so they are answered before the
  // search.
  if (Same(name, "Embedding")) return embedding;
  if (Same(name, "Automation")) return automation;
  for (const auto& s : switches)
    if (Same(s, name.c_str())) return true;
  return false;
}

CommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineInfo info;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--self-test") {
      info.selfTest = true;
      continue;
    }
    // Takes the next argument as its value, whatever that looks like. As the last argument it has
    // no value and falls through, to be kept as the switch "-scenario".
    if ((a == "--scenario" || a == "--scenario-done") && i + 1 < args.size()) {
      (a == "--scenario" ? info.scenario : info.scenarioDone) = args[++i];
      continue;
    }
    // A lone "/" or "-" is too short to be a switch and counts as a file name.
    if (a.size() > 1 && (a[0] == '/' || a[0] == '-')) {
      std::string name = a.substr(1);
      if (Same(name, "Embedding"))
        info.embedding = true;
      else if (Same(name, "Automation"))
        info.automation = true;
      else if (Same(name, "RegServer") || Same(name, "Register"))
        info.registerServer = true;
      else if (Same(name, "UnregServer") || Same(name, "Unregister"))
        info.unregisterServer = true;
      else
        info.switches.push_back(name);
      continue;
    }
    if (info.fileName.empty())
      info.fileName = a;
    else
      info.others.push_back(a);
  }
  return info;
}

}  // namespace platform::ui
