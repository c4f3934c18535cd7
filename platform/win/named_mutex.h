// Named mutexes, for the single-instance test of the programs: the first process (or handle)
// to create a name holds it until its handle is closed or the process ends, and every later
// creation of the same name, in this process or another of the user's session, is told that it
// already existed.
#pragma once

#include <string_view>

#include "platform/win/handles.h"

namespace platform::win {

inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;

// Longest name accepted, in bytes.
inline constexpr size_t kMaxMutexName = 120;

// Creates the mutex `name` (bytes, compared exactly), or opens it when it exists: then the
// handle is given with GetLastError() == ERROR_ALREADY_EXISTS; otherwise the last error is 0.
// An empty name gives an unnamed mutex. Null with ERROR_FILENAME_EXCED_RANGE for a longer name
// than kMaxMutexName, ERROR_PATH_NOT_FOUND when the session folder is unusable. The handle only
// marks the name (initialOwner has no further effect); waiting on it is not offered.
HANDLE CreateMutex(bool initialOwner, std::string_view name);

}  // namespace platform::win
