// Waitable handles: events and threads, and waits on them with a time limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform::win {

using DWORD = uint32_t;
using BOOL = int32_t;

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

struct HandleObject;
// A counted handle; CloseHandle drops the caller's count. Null is no handle.
using HANDLE = HandleObject*;

// Manual-reset events stay signalled until ResetEvent; auto-reset ones release one waiter.
HANDLE CreateEvent(bool manualReset, bool initialState);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Adds a count, for a handle given to another owner.
HANDLE DuplicateHandle(HANDLE h);
BOOL CloseHandle(HANDLE h);

DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds);
// Waits until any handle is signalled (waitAll is not offered): WAIT_OBJECT_0 + index, or
// WAIT_TIMEOUT, or WAIT_FAILED for a bad handle.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, DWORD milliseconds);

using ThreadId = DWORD;
ThreadId GetCurrentThreadId();

// Starts a thread running `body` with the given stack size (0: the default). Created suspended,
// it waits at its start until ResumeThread. The handle is signalled when the thread has ended.
HANDLE CreateThread(size_t stackSize, std::function<void()> body, bool suspended,
                    ThreadId* threadId = nullptr);
// Releases a suspended thread; returns the previous suspend count (1), or 0 when it was running.
DWORD ResumeThread(HANDLE thread);
// Ends the calling thread's message queue and windows, as the end of the thread does: a thread
// kept to run one task after another calls it between tasks, so that no message of one task
// reaches the next.
void EndThreadQueue();

// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD GetTickCount();

namespace detail {
// The file descriptor that is readable while the handle is signalled (for poll-based waits).
int pollFd(HANDLE h);
// Consumes the signal of an auto-reset event after poll saw it; false when another waiter won.
bool tryAcquire(HANDLE h);
// A new handle that owns the descriptor `fd` (-1: none) and closes it when the handle goes.
HANDLE handleHolding(int fd);
}  // namespace detail

}  // namespace platform::win
