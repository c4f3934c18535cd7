// Reference-counted bodies ("reps") and the counting pointer that handles hold on them.
#pragma once

#include <cstdint>
#include <utility>

namespace ej {

// Base of every dictionary, entry and service-owning body. The count starts at 0; each handle
// adds 1 while it refers to the rep, and the handle that brings it back to 0 deletes the rep.
// A raw pointer to a rep holds no count. Not thread-safe: callers serialise all use.
class DESharedRep {
 public:
  DESharedRep() = default;
  // A copied rep is a new body: it starts uncounted.
  DESharedRep(const DESharedRep&) noexcept {}
  DESharedRep& operator=(const DESharedRep&) noexcept { return *this; }
  virtual ~DESharedRep() = default;

  void AddReference() noexcept { ++count_; }
  // Drops one count; deletes the rep when none is left.
  void ReleaseReference() noexcept {
    if (--count_ == 0) {
      delete this;
    }
  }
  std::int32_t ReferenceCount() const noexcept { return count_; }

 private:
  std::int32_t count_ = 0;
};

// Counting pointer to a rep derived from DESharedRep. Null is allowed.
template <class Rep>
class CountedRep {
 public:
  CountedRep() noexcept = default;
  // Takes one count on the rep (which may be fresh, with count 0).
  explicit CountedRep(Rep* rep) noexcept : rep_(rep) { Take(); }
  CountedRep(const CountedRep& other) noexcept : rep_(other.rep_) { Take(); }
  CountedRep(CountedRep&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
  template <class Other>
  CountedRep(const CountedRep<Other>& other) noexcept : rep_(other.get()) {
    Take();
  }
  ~CountedRep() { Drop(); }

  CountedRep& operator=(const CountedRep& other) noexcept {
    if (rep_ != other.rep_) {
      Rep* old = rep_;
      rep_ = other.rep_;
      Take();
      if (old != nullptr) {
        old->ReleaseReference();
      }
    }
    return *this;
  }
  CountedRep& operator=(CountedRep&& other) noexcept {
    if (this != &other) {
      Drop();
      rep_ = std::exchange(other.rep_, nullptr);
    }
    return *this;
  }

  Rep* get() const noexcept { return rep_; }
  Rep* operator->() const noexcept { return rep_; }
  Rep& operator*() const noexcept { return *rep_; }
  explicit operator bool() const noexcept { return rep_ != nullptr; }
  void reset() noexcept {
    Drop();
    rep_ = nullptr;
  }

 private:
  void Take() noexcept {
    if (rep_ != nullptr) {
      rep_->AddReference();
    }
  }
  void Drop() noexcept {
    if (rep_ != nullptr) {
      rep_->ReleaseReference();
    }
  }

  Rep* rep_ = nullptr;
};

}  // namespace ej
