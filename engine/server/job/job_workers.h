// JobWorkers: the threads that run translation jobs, kept between jobs.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace ej {

// A job's thread needs room for the engine's deepest analysis; making and unmaking such a
// thread (its stack, its heap arena, its message queue) costs more than a short sentence takes
// to translate. Finished workers wait for the next job a while, then end and give their memory
// back.
class JobWorkers {
 public:
  JobWorkers(size_t stackSize, size_t maxIdle, int idleMilliseconds);
  ~JobWorkers();  // ends the idle workers; a running job finishes first
  JobWorkers(const JobWorkers&) = delete;
  JobWorkers& operator=(const JobWorkers&) = delete;

  // The workers of this process's jobs.
  static JobWorkers& Shared();

  // Runs `work` on an idle worker or on a new one, then `done` once that worker is ready for
  // another job (so a caller that starts the next job on `done` finds it idle); false, and
  // neither is called, when no thread could be made.
  bool Run(std::function<void()> work, std::function<void()> done = nullptr);

  size_t IdleForTest();

 private:
  struct Task {
    std::function<void()> work, done;
  };
  void Serve(Task task);

  const size_t stackSize_;
  const size_t maxIdle_;
  const int idleMilliseconds_;
  std::mutex lock_;
  std::condition_variable wake_, ended_;
  std::deque<Task> queue_;
  size_t idle_ = 0;
  size_t threads_ = 0;
  bool closing_ = false;
};

}  // namespace ej
