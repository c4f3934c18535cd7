// The macro helpers' program, built twice: vzhalt (E-to-J, ZorvVzhalt.Application, IVzhalt)
// and tzhalt (J-to-E, ZorvTzhalt.Application, ITzhalt). Each object a client creates is served
// by a process of its own, which ends when the client lets the object go; started without the
// Embedding or Automation switch the program says it cannot be used alone and ends.
#pragma once

namespace popup {

// The program's main: `j2e` chooses the build.
int RunHalt(int argc, char** argv, bool j2e);

}  // namespace popup
