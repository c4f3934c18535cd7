// The waits of the runs: while a sentence is with the engine the run serves the thread's
// messages itself (the engine's calls and its end message arrive through them, as do the
// user's clicks and other programs' calls), and rests between them instead of spinning.
#pragma once

namespace popup {

// Serves the messages and events that wait (without waiting for more).
void PumpOneMessage();
// Rests until a message or event arrives, at most `ms` milliseconds.
void WaitForMessage(int ms = 15);

}  // namespace popup
