// Iterator reps and the copy-on-write iterator handles over them.
//
// A handle shares its rep with its copies through a count cell from the CellPool. Copying is
// cheap; the rep is cloned only when a handle that shares it moves (Advance, Retreat), so a copy
// keeps its place while the original moves on. Not thread-safe: callers serialise all use.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/dictionary/model/cell_pool.h"

namespace ej {

template <class T>
class ForwardIteratorRep_ {
 public:
  virtual ~ForwardIteratorRep_() = default;
  // A new rep at the same place. May return this rep itself when the kind cannot be copied.
  virtual ForwardIteratorRep_* Clone() const = 0;
  // The element at the current place; only while AtEnd is false.
  virtual T Current() const = 0;
  virtual void Advance() = 0;
  // True when the other rep is of the same concrete class and stands at the same place.
  virtual bool IsEqual(const ForwardIteratorRep_& other) const = 0;
  virtual bool AtEnd() const = 0;
};

template <class T>
class BidirectionalIteratorRep_ {
 public:
  virtual ~BidirectionalIteratorRep_() = default;
  virtual BidirectionalIteratorRep_* Clone() const = 0;
  virtual T Current() const = 0;
  virtual void Advance() = 0;
  virtual void Retreat() = 0;
  virtual bool IsEqual(const BidirectionalIteratorRep_& other) const = 0;
  virtual bool AtBegin() const = 0;
  virtual bool AtEnd() const = 0;
};

namespace detail {

// The shared machinery of both handle kinds: rep, count cell and clone function.
template <class Rep>
class IteratorHandle_ {
 public:
  using CloneFunction = Rep* (*)(const Rep&);

  IteratorHandle_() noexcept = default;
  // Takes ownership of a fresh rep (null gives an empty handle).
  explicit IteratorHandle_(Rep* rep, CloneFunction clone = &DefaultClone) : rep_(rep), clone_(clone) {
    if (rep_ != nullptr) {
      cell_ = CellPool::TakeCell();
      cell_->count = 1;
    }
  }
  IteratorHandle_(const IteratorHandle_& other) noexcept
      : rep_(other.rep_), cell_(other.cell_), clone_(other.clone_) {
    if (cell_ != nullptr) {
      ++cell_->count;
    }
  }
  IteratorHandle_(IteratorHandle_&& other) noexcept
      : rep_(std::exchange(other.rep_, nullptr)),
        cell_(std::exchange(other.cell_, nullptr)),
        clone_(other.clone_) {}
  ~IteratorHandle_() { Release(); }

  IteratorHandle_& operator=(const IteratorHandle_& other) noexcept {
    if (cell_ != other.cell_) {
      if (other.cell_ != nullptr) {
        ++other.cell_->count;
      }
      Release();
      rep_ = other.rep_;
      cell_ = other.cell_;
      clone_ = other.clone_;
    }
    return *this;
  }
  IteratorHandle_& operator=(IteratorHandle_&& other) noexcept {
    if (this != &other) {
      Release();
      rep_ = std::exchange(other.rep_, nullptr);
      cell_ = std::exchange(other.cell_, nullptr);
      clone_ = other.clone_;
    }
    return *this;
  }

  // Gives this handle a rep of its own when the rep is shared.
  void Unshare() {
    if (cell_ != nullptr && cell_->count > 1) {
      SwitchTo(clone_(*rep_));
    }
  }

  // Gives this handle a fresh copy of its rep whether it is shared or not.
  void CloneRep() {
    if (cell_ == nullptr) {
      return;
    }
    Rep* copy = clone_(*rep_);
    if (copy == nullptr || copy == rep_) {
      return;
    }
    if (cell_->count == 1) {
      delete rep_;
      rep_ = copy;  // keeps its cell, still at 1
    } else {
      SwitchTo(copy);
    }
  }

  Rep* rep() const noexcept { return rep_; }
  // Number of handles sharing the rep (0 for an empty handle); for tests and diagnostics.
  std::int32_t ShareCount() const noexcept { return cell_ != nullptr ? cell_->count : 0; }

 protected:
  static Rep* DefaultClone(const Rep& rep) { return rep.Clone(); }

 private:
  // A clone that yields no rep, or the rep itself, means the kind cannot be copied: the handle
  // then keeps sharing rather than losing its rep.
  void SwitchTo(Rep* copy) {
    if (copy == nullptr || copy == rep_) {
      return;
    }
    --cell_->count;
    CountCell* cell = CellPool::TakeCell();
    cell->count = 1;
    cell_ = cell;
    rep_ = copy;
  }

  void Release() noexcept {
    if (cell_ != nullptr && --cell_->count == 0) {
      CellPool::ReturnCell(cell_);
      delete rep_;
    }
    cell_ = nullptr;
    rep_ = nullptr;
  }

  Rep* rep_ = nullptr;
  CountCell* cell_ = nullptr;
  CloneFunction clone_ = &DefaultClone;
};

}  // namespace detail

// Forward iterator handle. A default-constructed handle has no rep and behaves as an iterator
// that is already at its end.
template <class T>
class ForwardIterator : public detail::IteratorHandle_<ForwardIteratorRep_<T>> {
  using Base = detail::IteratorHandle_<ForwardIteratorRep_<T>>;

 public:
  using Rep = ForwardIteratorRep_<T>;
  using value_type = T;
  using Base::Base;

  // The element at the current place; only while AtEnd is false.
  T Current() const { return this->rep()->Current(); }
  void Advance() {
    if (this->rep() != nullptr) {
      this->Unshare();
      this->rep()->Advance();
    }
  }
  bool AtEnd() const { return this->rep() == nullptr || this->rep()->AtEnd(); }

  friend bool operator==(const ForwardIterator& a, const ForwardIterator& b) {
    if (a.rep() == nullptr || b.rep() == nullptr) {
      return a.rep() == b.rep();
    }
    return a.rep()->IsEqual(*b.rep());
  }
};

// Bidirectional iterator handle; as ForwardIterator, plus Retreat and AtBegin.
template <class T>
class BidirectionalIterator : public detail::IteratorHandle_<BidirectionalIteratorRep_<T>> {
  using Base = detail::IteratorHandle_<BidirectionalIteratorRep_<T>>;

 public:
  using Rep = BidirectionalIteratorRep_<T>;
  using value_type = T;
  using Base::Base;

  T Current() const { return this->rep()->Current(); }
  void Advance() {
    if (this->rep() != nullptr) {
      this->Unshare();
      this->rep()->Advance();
    }
  }
  void Retreat() {
    if (this->rep() != nullptr) {
      this->Unshare();
      this->rep()->Retreat();
    }
  }
  bool AtEnd() const { return this->rep() == nullptr || this->rep()->AtEnd(); }
  bool AtBegin() const { return this->rep() == nullptr || this->rep()->AtBegin(); }

  friend bool operator==(const BidirectionalIterator& a, const BidirectionalIterator& b) {
    if (a.rep() == nullptr || b.rep() == nullptr) {
      return a.rep() == b.rep();
    }
    return a.rep()->IsEqual(*b.rep());
  }
};

}  // namespace ej
