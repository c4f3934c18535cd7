// The parts of apartments that their files share (not for other modules): a unit of work for
// an apartment, the apartment itself, and the pool of threads that serve the multithreaded one.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/win/messages.h"

namespace platform::com {

namespace detail {

// Incoming work for an STA, carried by a message to its call window. The number lies in a block
// the system leaves unused, away from programs' own messages.
inline constexpr win::UINT WM_QUOREL_COMCALL = 0x0390;

struct Work {
  std::function<HRESULT()> fn;
  HRESULT result = RPC_E_DISCONNECTED;
  win::HANDLE done = nullptr;  // null: nobody waits
  // What the callee left as error information, carried back to the caller's thread.
  ComPtr<IErrorInfo> error;
};

// Runs the work as a call from another apartment: the callee starts with no error information,
// and what it leaves travels back with the result instead of staying on this thread for an
// unrelated later call to find. Then signals its waiter, if any.
void runWork(Work& w);
void finishWork(const std::shared_ptr<Work>& w);

// Queues work for the multithreaded apartment's pool.
void submitToPool(std::shared_ptr<Work> work);

}  // namespace detail

class Apartment {
 public:
  explicit Apartment(bool mta) : mta_(mta) {}
  bool mta() const { return mta_; }
  win::ThreadId thread = 0;
  win::HWND callWindow = win::HWND_NULL;
  std::atomic<bool> alive{true};

  // Queues work for this STA. The message carries only an id, which the call window checks
  // against this table, so a stray or forged message runs nothing. False when the apartment
  // has ended.
  bool queue(std::shared_ptr<detail::Work> work) {
    uint64_t id;
    {
      std::lock_guard l(m_);
      if (!alive) return false;
      id = nextId_++;
      pending_.emplace(id, work);
    }
    if (win::PostMessage(callWindow, detail::WM_QUOREL_COMCALL, static_cast<win::WPARAM>(id), 0)) return true;
    std::lock_guard l(m_);
    pending_.erase(id);
    return false;
  }
  std::shared_ptr<detail::Work> take(uint64_t id) {
    std::lock_guard l(m_);
    auto it = pending_.find(id);
    if (it == pending_.end()) return nullptr;
    auto w = std::move(it->second);
    pending_.erase(it);
    return w;
  }
  // Ends the apartment: nothing more is queued; calls already queued fail with
  // RPC_E_DISCONNECTED, and releases still run, or their objects would never be freed.
  void end() {
    std::unordered_map<uint64_t, std::shared_ptr<detail::Work>> left;
    {
      std::lock_guard l(m_);
      alive = false;
      left.swap(pending_);
    }
    for (auto& [id, w] : left) {
      if (w->done) {
        w->result = RPC_E_DISCONNECTED;
        win::SetEvent(w->done);
      } else {
        w->fn();
      }
    }
  }

 private:
  bool mta_;
  std::mutex m_;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::shared_ptr<detail::Work>> pending_;
};

}  // namespace platform::com
