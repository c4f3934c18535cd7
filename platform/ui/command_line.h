// What a program's command line asks for, in the form the programs' start-up logic tests:
// started by COM to serve objects ("/Embedding" or "-Embedding"), by an automation client
// ("/Automation"), to register or unregister its classes, or to open a file. Switches are
// matched without case; "/" and "-" are the same. The layer's own switches for tests and
// pictures ("--self-test", "--scenario NAME", "--scenario-done FILE") are taken out first.
#pragma once

#include <string>
#include <vector>

namespace platform::ui {

struct CommandLineInfo {
  bool embedding = false;
  bool automation = false;
  bool registerServer = false;    // /RegServer or /Register
  bool unregisterServer = false;  // /UnregServer or /Unregister
  bool selfTest = false;
  std::string scenario;               // --scenario NAME
  std::string scenarioDone;           // --scenario-done FILE: written when the scenario has run
  std::string fileName;               // the first argument that is no switch
  std::vector<std::string> others;    // the further arguments that are no switch
  std::vector<std::string> switches;  // every other switch, without its "/" or "-", as written

  // Whether `name` (without "/" or "-") was given, matched without case.
  bool HasSwitch(const std::string& name) const;
};

// Parses the arguments after the program name.
CommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

}  // namespace platform::ui
