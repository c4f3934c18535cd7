// The threads that serve calls into the multithreaded apartment from other apartments and
// other processes. They grow when a call finds none idle, up to a cap, beyond which calls wait
// in order for a thread; idle threads leave after 30 s.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/com/apartment_internal.h"

namespace platform::com::detail {

namespace {

// Each blocking Translate holds a thread for its whole job, so the cap is generous; past it a
// flood of calls queues instead of making a thread each.
constexpr int kMaxThreads = 256;
constexpr auto kIdleExit = std::chrono::seconds(30);

class MtaPool {
 public:
  void submit(std::shared_ptr<Work> work) {
    std::unique_lock l(m_);
    queue_.push_back(std::move(work));
    // An idle thread takes each waiting call; one more than they can take makes a thread.
    if (static_cast<size_t>(idle_) >= queue_.size()) {
      cv_.notify_one();
    } else if (threads_ < kMaxThreads) {
      ++threads_;
      std::thread([this] { serve(); }).detach();
    }
  }

 private:
  void serve() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::unique_lock l(m_);
    for (;;) {
      if (queue_.empty()) {
        ++idle_;
        bool got = cv_.wait_for(l, kIdleExit, [&] { return !queue_.empty(); });
        --idle_;
        if (!got) break;
      }
      std::shared_ptr<Work> w = std::move(queue_.front());
      queue_.pop_front();
      l.unlock();
      runWork(*w);
      finishWork(w);
      w.reset();
      l.lock();
    }
    --threads_;
    l.unlock();
    CoUninitialize();
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Work>> queue_;
  int idle_ = 0;
  int threads_ = 0;
};

MtaPool& pool() {
  static MtaPool* p = new MtaPool;
  return *p;
}

}  // namespace

void submitToPool(std::shared_ptr<Work> work) { pool().submit(std::move(work)); }

void runWork(Work& w) {
  SetErrorInfo(0, nullptr);
  w.result = w.fn();
  if (w.done) {
    GetErrorInfo(0, w.error.put());
  } else {
    SetErrorInfo(0, nullptr);
  }
}

void finishWork(const std::shared_ptr<Work>& w) {
  if (w->done) win::SetEvent(w->done);
}

}  // namespace platform::com::detail
