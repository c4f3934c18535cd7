#include "engine/server/job/job_workers.h"

#include <chrono>

#include "platform/win/handles.h"

namespace ej {

namespace win = platform::win;

namespace {

// A Linux thread's stack cannot grow past its size, so a worker gets room for the deepest
// analysis the engine takes on: its recursion goes about 64 bytes a token deep, and a sentence
// has at most 65,535 positions. Only the pages a job touches are ever committed.
constexpr size_t kWorkerStack = size_t{32} << 20;

}  // namespace

JobWorkers::JobWorkers(size_t stackSize, size_t maxIdle, int idleMilliseconds)
    : stackSize_(stackSize), maxIdle_(maxIdle), idleMilliseconds_(idleMilliseconds) {}

JobWorkers::~JobWorkers() {
  std::unique_lock guard(lock_);
  closing_ = true;
  wake_.notify_all();
  ended_.wait(guard, [&] { return threads_ == 0; });
}

JobWorkers& JobWorkers::Shared() {
  // Never destroyed: a job may still be ending while the process's statics go.
  static JobWorkers* workers = new JobWorkers(kWorkerStack, 4, 30000);
  return *workers;
}

bool JobWorkers::Run(std::function<void()> work, std::function<void()> done) {
  Task task{std::move(work), std::move(done)};
  {
    std::lock_guard guard(lock_);
    if (closing_) return false;
    if (idle_ > queue_.size()) {
      queue_.push_back(std::move(task));
      wake_.notify_one();
      return true;
    }
    ++threads_;
  }
  win::HANDLE thread = win::CreateThread(
      stackSize_, [this, first = std::move(task)]() mutable { Serve(std::move(first)); }, false);
  if (!thread) {
    std::lock_guard guard(lock_);
    --threads_;
    ended_.notify_all();
    return false;
  }
  win::CloseHandle(thread);
  return true;
}

void JobWorkers::Serve(Task task) {
  for (;;) {
    task.work();
    task.work = nullptr;
    bool stay;
    {
      std::lock_guard guard(lock_);
      stay = !closing_ && idle_ < maxIdle_;
      if (stay) ++idle_;
    }
    // No message of the job just done may reach the next one.
    win::EndThreadQueue();
    if (task.done) task.done();
    task.done = nullptr;
    if (!stay) break;
    std::unique_lock guard(lock_);
    wake_.wait_for(guard, std::chrono::milliseconds(idleMilliseconds_),
                   [&] { return closing_ || !queue_.empty(); });
    --idle_;
    if (queue_.empty()) break;  // timed out, or closing
    task = std::move(queue_.front());
    queue_.pop_front();
  }
  std::lock_guard guard(lock_);
  --threads_;
  ended_.notify_all();
}

size_t JobWorkers::IdleForTest() {
  std::lock_guard guard(lock_);
  return idle_;
}

}  // namespace ej
