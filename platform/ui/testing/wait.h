// How long a GUI test waits for something that is bound to happen (a message, a posted call, a
// window shown). Tests wait on the thing itself and go on the moment it is there; the deadline
// only ends a test that would otherwise hang, so it is generous: CI shares two busy cores
// between sanitised builds, and a loaded machine can take seconds to start a peer process.
#pragma once

namespace platform::ui::testing {

inline constexpr int kEventDeadlineMs = 60000;

}  // namespace platform::ui::testing
