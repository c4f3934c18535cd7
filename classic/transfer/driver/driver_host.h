// What the sentence driver needs of the translator window around it, beyond what the rule
// machine needs: whether it serves a clip client, and the window's side of a fatal stop. The
// window, its title and fields and the clip client's messages live behind this interface; the
// defaults do nothing, so the engine also runs without a window (the command-line tool, tests).
#pragma once

#include <string>

#include "classic/transfer/machine/rule_machine.h"

namespace classic {

class DriverHost : public MachineHost {
 public:
  // True in clip mode: results carry a flag byte and the fatal texts ask to save documents.
  virtual bool ClipMode() { return false; }
  // After a fatal error: translator state 4, code 14 to the clip client, code 4 to the
  // analyzer, the user interface locked. The engine has shown the box already.
  virtual void StopAfterFatalError() {}
  // The grammar settings file is missing: the translator cannot go on and ends with this text
  // (the engine has shown it in a box).
  virtual void EndProgram(const std::string& text) { (void)text; }
};

}  // namespace classic
