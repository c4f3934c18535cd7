/*
 * Runs jobs on detached threads that are kept for reuse. RunOnWorkerThread either queues the job
 * for an idle thread or starts a new one with it, and ThreadMain runs its first job, then takes
 * queued ones until a wait runs out. The queue and both counters are shared and change only under
 * the pool's lock.
 */
#include "webproxy/net/worker_threads.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "webproxy/net/proxy_errors.h"

namespace webgate {

namespace {

struct Pool {
  std::mutex lock;
  std::condition_variable jobArrived;
  std::deque<std::function<void()>> jobs;
  size_t idle = 0;
  size_t busy = 0;
};

Pool& pool() {
  static Pool* p = new Pool;  // threads may still wait in it while the process ends
  return *p;
}

void* ThreadMain(void* first) {
  std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(first));
  Pool& p = pool();
  for (;;) {
    (*job)();
    // Destroys what the job captured before the lock is taken and before the thread counts as
    // idle.
    job.reset();
    std::unique_lock guard(p.lock);
    --p.busy;
    ++p.idle;
    // The condition is checked once more when the time is up, so a job queued at the last moment
    // is still taken.
    if (!p.jobArrived.wait_for(guard, std::chrono::seconds(kIdleSeconds), [&] { return !p.jobs.empty(); })) {
      --p.idle;
      return nullptr;
    }
    job = std::make_unique<std::function<void()>>(std::move(p.jobs.front()));
    p.jobs.pop_front();
    --p.idle;
    ++p.busy;
  }
}

}  // namespace

void RunOnWorkerThread(std::function<void()> job) {
  Pool& p = pool();
  {
    std::lock_guard guard(p.lock);
    // Only as many queued jobs as idle threads, so that no job waits for a busy one.
    if (p.idle > p.jobs.size()) {
      p.jobs.push_back(std::move(job));
      p.jobArrived.notify_one();
      return;
    }
    // Counted before the thread exists, since ThreadMain only ever subtracts its first job; a
    // failed start takes it back below.
    ++p.busy;
  }
  auto* first = new std::function<void()>(std::move(job));
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kWorkerStack);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, &ThreadMain, first);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete first;
    std::lock_guard guard(p.lock);
    --p.busy;
    throw ProxyError("cannot start a thread");
  }
}

size_t BusyWorkerThreads() {
  std::lock_guard guard(pool().lock);
  return pool().busy;
}

size_t IdleWorkerThreads() {
  std::lock_guard guard(pool().lock);
  return pool().idle;
}

}  // namespace webgate
