// The threads that serve connections and fetches. Each job gets a thread of its own for as long
// as it runs, as a thread made for it would; a thread whose job has ended waits a while for the
// next one instead of ending, because on a busy machine a new thread is scheduled much later than
// a waiting one is woken, and every request needs two.
#pragma once

#include <cstddef>
#include <functional>

namespace webgate {

// Runs `job` on an idle thread, or on a new one (stack of `kWorkerStack` bytes) when none is idle.
// Throws ProxyError when no thread can be made. Idle threads end after `kIdleSeconds`.
void RunOnWorkerThread(std::function<void()> job);

// A thread's stack cannot grow on Linux, and a connection's worker parses and rewrites whole
// pages; 8 MB (glibc's default) is reserved, and only the pages touched are memory.
inline constexpr size_t kWorkerStack = 8 * 1024 * 1024;
inline constexpr int kIdleSeconds = 30;

// Threads running a job now, and threads waiting for one.
size_t BusyWorkerThreads();
size_t IdleWorkerThreads();

}  // namespace webgate
