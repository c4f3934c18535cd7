// Iterator reps over any element type: empty, one element, and a container held by value.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <utility>

#include "engine/dictionary/base/block_pool.h"
#include "engine/dictionary/model/iterator.h"

namespace ej {

// Always at its end.
template <class T>
class EmptyForwardIteratorRep_ final : public ForwardIteratorRep_<T>,
                                       public PoolAllocated<EmptyForwardIteratorRep_<T>> {
 public:
  using PoolAllocated<EmptyForwardIteratorRep_<T>>::operator new;
  using PoolAllocated<EmptyForwardIteratorRep_<T>>::operator delete;

  // Allocates a new rep although there is no state to copy: the handle takes a clone that is the
  // rep itself as a kind that cannot be copied and goes on sharing it.
  ForwardIteratorRep_<T>* Clone() const override { return new EmptyForwardIteratorRep_; }
  // Builds a default T, so T must be default-constructible even though callers may not ask for an
  // element at the end.
  T Current() const override { return T(); }
  void Advance() override {}
  bool IsEqual(const ForwardIteratorRep_<T>& other) const override {
    return dynamic_cast<const EmptyForwardIteratorRep_*>(&other) != nullptr;
  }
  bool AtEnd() const override { return true; }
};

// One element (a counted copy) and a done flag.
template <class T>
class SingleEltForwardIteratorRep_ final : public ForwardIteratorRep_<T>,
                                           public PoolAllocated<SingleEltForwardIteratorRep_<T>> {
 public:
  using PoolAllocated<SingleEltForwardIteratorRep_<T>>::operator new;
  using PoolAllocated<SingleEltForwardIteratorRep_<T>>::operator delete;

  explicit SingleEltForwardIteratorRep_(T element) : element_(std::move(element)) {}

  ForwardIteratorRep_<T>* Clone() const override { return new SingleEltForwardIteratorRep_(*this); }
  T Current() const override { return element_; }
  void Advance() override { done_ = true; }
  bool IsEqual(const ForwardIteratorRep_<T>& other) const override {
    // The element is not compared, so T needs no operator==: two reps of this class that have not
    // yet advanced are equal whatever they hold.
    const auto* single = dynamic_cast<const SingleEltForwardIteratorRep_*>(&other);
    return single != nullptr && single->done_ == done_;
  }
  bool AtEnd() const override { return done_; }

 private:
  T element_;
  bool done_ = false;
};

// A container owned by value and the current place in it.
template <class T, class C = std::list<T>>
class VectorByValueForwardIteratorRep_ final : public ForwardIteratorRep_<T> {
 public:
  explicit VectorByValueForwardIteratorRep_(C elements)
      : elements_(std::move(elements)), place_(elements_.begin()) {}
  // The copy owns a copy of the container and stands at the same element index.
  VectorByValueForwardIteratorRep_(const VectorByValueForwardIteratorRep_& other)
      : elements_(other.elements_),
        place_(std::next(elements_.begin(), static_cast<std::ptrdiff_t>(other.index_))),
        index_(other.index_) {}
  // Memberwise assignment would leave place_ pointing into the other rep's container. The copy
  // constructor above avoids this by finding the place again from index_.
  VectorByValueForwardIteratorRep_& operator=(const VectorByValueForwardIteratorRep_&) = delete;

  ForwardIteratorRep_<T>* Clone() const override { return new VectorByValueForwardIteratorRep_(*this); }
  T Current() const override { return *place_; }
  void Advance() override {
    // The end is a fixed point: further calls change nothing, so index_ never passes the size.
    // With three elements it runs 0, 1, 2, 3 and then holds at 3.
    if (place_ != elements_.end()) {
      ++place_;
      ++index_;
    }
  }
  // Same class and the same element index.
  bool IsEqual(const ForwardIteratorRep_<T>& other) const override {
    const auto* same = dynamic_cast<const VectorByValueForwardIteratorRep_*>(&other);
    // Iterators into two different containers may not be compared, so the index stands in for
    // place_. Elements are not looked at: reps over {a, b} and {c, d}, both at index 1, are equal.
    return same != nullptr && same->index_ == index_ && same->elements_.size() == elements_.size();
  }
  bool AtEnd() const override { return place_ == elements_.end(); }

 private:
  // Must stay declared before place_: members are initialised in declaration order, and both
  // constructors take place_ from the finished elements_.
  C elements_;
  typename C::iterator place_;
  std::size_t index_ = 0;
};

// Iterator handles over the generic reps.
template <class T>
ForwardIterator<T> MakeEmptyIterator() {
  return ForwardIterator<T>(new EmptyForwardIteratorRep_<T>);
}
template <class T>
ForwardIterator<T> MakeSingleElementIterator(T element) {
  return ForwardIterator<T>(new SingleEltForwardIteratorRep_<T>(std::move(element)));
}
// T cannot be deduced from the argument, so the caller names it; C then follows from the container
// passed.
template <class T, class C = std::list<T>>
ForwardIterator<T> MakeVectorIterator(C elements) {
  return ForwardIterator<T>(new VectorByValueForwardIteratorRep_<T, C>(std::move(elements)));
}

}  // namespace ej
