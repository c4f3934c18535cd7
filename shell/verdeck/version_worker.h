// The thread that collects or repairs the version checker's entries while its progress dialog
// runs: one step per entry, a report after each, an end report, and a stop the dialog may ask
// for at any time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "shell/verdeck/version_entry.h"

namespace shell::verdeck {

class VersionWorker {
 public:
  // `work` runs on the worker's thread for every entry in order; `stepped` after each entry and
  // `ended` (with whether it was stopped) once, both on that thread: they hand the news to the
  // dialog's thread. The list is the worker's while it runs.
  VersionWorker(VersionList& list, std::function<void(VersionEntry&)> work, std::function<void()> stepped,
                std::function<void(bool stopped)> ended);
  // Lets the thread go if it never started, and waits for it: the worker is freed only once
  // its thread is done.
  ~VersionWorker();
  VersionWorker(const VersionWorker&) = delete;
  VersionWorker& operator=(const VersionWorker&) = delete;

  // Starts the loop (once).
  void Start();
  // The loop ends before the next entry. Safe from any thread, never blocks.
  void Stop() { stop_ = true; }

 private:
  void Loop();

  VersionList& list_;
  std::function<void(VersionEntry&)> work_;
  std::function<void()> stepped_;
  std::function<void(bool)> ended_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable startEvent_;
  bool started_ = false;
  bool released_ = false;
  size_t next_ = 0;
  std::thread thread_;
};

}  // namespace shell::verdeck
