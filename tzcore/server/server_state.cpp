#include "tzcore/server/server_state.h"

namespace tzcore {

using namespace platform::com;

ServerState& serverState() {
  // Never destroyed with the process's statics: the server unloads the library itself at its
  // end, and objects still held by a dying peer must not outlive the state they use.
  static ServerState* state = new ServerState;
  return *state;
}

HRESULT ErrorResult(const char16_t* progId, const char* description, HRESULT hr) {
  ErrorRecord record{};
  record.source = progId;
  for (const char* c = description; *c; ++c) record.description += static_cast<char16_t>(*c);
  setThreadError(record);
  return hr;
}

}  // namespace tzcore
