// Global atoms: short byte strings that every process of the user can name by a 16-bit number,
// counted, so that a text one process adds lives until the last holder deletes it. Programs
// hand texts to each other in them beside a posted message.
//
// Unlike the platform's own table, names compare byte for byte (Shift-JIS trail bytes must not
// fold with ASCII case, and "abc" and "ABC" are two texts), "#123" is a name like any other, and
// an atom's count held by a process that has ended is dropped, so a marker left by a crashed
// program does not outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/messages.h"
#include "platform/win/session_directory.h"

namespace platform::win {

inline constexpr ATOM kFirstGlobalAtom = 0xC000;
inline constexpr std::size_t kGlobalAtomSlots = 0x4000;
inline constexpr std::size_t kGlobalAtomNameLimit = 255;

// The atom of this name with its count raised by one (a new atom at count 1); 0 when the name
// is empty or longer than 255 bytes, or the table is full.
ATOM GlobalAddAtom(std::string_view name);
// The atom of this name, 0 when there is none.
ATOM GlobalFindAtom(std::string_view name);
// Copies at most size - 1 bytes of the atom's name and a NUL into buffer and returns how many
// bytes of the name were copied; 0 when there is no such atom or size is 0.
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);
// The whole name, empty when there is no such atom.
std::string GlobalAtomName(ATOM atom);
// Lowers the count by one, taken from this process's share when it has one, else from the
// oldest holder's (a receiver deletes what its sender added); the atom goes at count 0.
// 0 on success, else the atom.
ATOM GlobalDeleteAtom(ATOM atom);
// Moves one of this process's shares of the atom to another process: an atom posted to a window
// of another program then lives as long as its receiver, even when the sender ends at once.
// False when this process holds no share of it.
bool GlobalGiveAtom(ATOM atom, const ipc::ProcessKey& to);
// How many atoms are live: for tests and diagnostics.
std::size_t GlobalAtomCount();

}  // namespace platform::win
