/*
 * Runs the work over the list on one thread, created at once but held until Start sets its flag.
 * Each round looks for a stop, works on one entry and reports the step. The destructor wakes a
 * thread that never started, then joins it.
 */
#include "shell/verdeck/version_worker.h"

namespace shell::verdeck {

VersionWorker::VersionWorker(VersionList& list, std::function<void(VersionEntry&)> work,
                             std::function<void()> stepped, std::function<void(bool)> ended)
    : list_(list), work_(std::move(work)), stepped_(std::move(stepped)), ended_(std::move(ended)) {
  thread_ = std::thread([this] { Loop(); });
}

VersionWorker::~VersionWorker() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  startEvent_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void VersionWorker::Start() {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  startEvent_.notify_all();
}

void VersionWorker::Loop() {
  {
    std::unique_lock lock(mutex_);
    startEvent_.wait(lock, [this] { return started_ || released_; });
    // If both flags are set, started_ wins: the destructor then waits for the loop to end.
    if (!started_) return;
  }
  // The reports go out without a lock held: the dialog may take its time over them.
  for (; next_ < list_.size(); ++next_) {
    if (stop_) {
      ended_(true);
      return;
    }
    work_(*list_[next_]);
    stepped_();
  }
  ended_(false);
}

}  // namespace shell::verdeck
