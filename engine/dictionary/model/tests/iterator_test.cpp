/*
 * Checks the shared, copy-on-write behaviour of the iterator handles, the generic reps behind them
 * and the pool that supplies count cells. A handle takes over a rep made with new, shares it when
 * copied, and clones it when a shared handle moves or CloneRep is called. CountingRep keeps static
 * counts of clones and live reps, which show whether a handle shared, cloned or deleted. The
 * fixture sets those counts to 0 before a test and expects no live rep after it, so the handles
 * must be locals of the test body.
 */
#include "engine/dictionary/model/iterator.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <vector>

#include "engine/dictionary/model/cell_pool.h"
#include "engine/dictionary/model/generic_iterator_reps.h"

namespace ej {
namespace {

// Counts 0, 1, ..., end-1 and records how often it is cloned and destroyed.
class CountingRep final : public ForwardIteratorRep_<int> {
 public:
  // Static, so the count spans all reps of this class; a handle gives no other sign that it
  // cloned.
  static inline int clones = 0;
  // Raised by the constructor and lowered by the destructor, so a clone counts too: one rep and
  // its clone read 2.
  static inline int live = 0;

  CountingRep(int at, int end) : at_(at), end_(end) { ++live; }
  ~CountingRep() override { --live; }
  // The clone starts at the current value, not at 0: a rep at 1 of 5 yields another at 1 of 5. The
  // caller owns the result.
  ForwardIteratorRep_<int>* Clone() const override {
    ++clones;
    return new CountingRep(at_, end_);
  }
  int Current() const override { return at_; }
  void Advance() override { ++at_; }
  // The cast gives null for a rep of another class, so different kinds compare unequal instead of
  // failing. The end is not compared: a rep at 2 of 5 equals one at 2 of 9.
  bool IsEqual(const ForwardIteratorRep_<int>& other) const override {
    const auto* same = dynamic_cast<const CountingRep*>(&other);
    return same != nullptr && same->at_ == at_;
  }
  // Advance has no bound of its own, so the test is >= and a rep moved past its end still reads as
  // ended.
  bool AtEnd() const override { return at_ >= end_; }

 private:
  int at_;
  int end_;
};

// A kind that cannot be copied: its Clone yields no rep.
class UncopyableRep final : public ForwardIteratorRep_<int> {
 public:
  ForwardIteratorRep_<int>* Clone() const override { return nullptr; }
  int Current() const override { return at_; }
  void Advance() override { ++at_; }
  // Even a rep compared with itself is unequal here, so tests of this kind compare values and not
  // handles.
  bool IsEqual(const ForwardIteratorRep_<int>&) const override { return false; }
  bool AtEnd() const override { return at_ >= 3; }

 private:
  int at_ = 0;
};

class IteratorHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CountingRep::clones = 0;
    CountingRep::live = 0;
  }
  // gtest calls this after the test body has returned and its local handles are gone, so a count
  // above 0 is a rep that outlived them.
  void TearDown() override { EXPECT_EQ(CountingRep::live, 0) << "a rep was leaked"; }
};

TEST_F(IteratorHandleTest, CopyKeepsItsPlaceWhileTheOriginalMoves) {
  ForwardIterator<int> first(new CountingRep(0, 5));
  first.Advance();
  ForwardIterator<int> copy = first;
  EXPECT_EQ(first.ShareCount(), 2);
  EXPECT_EQ(CountingRep::clones, 0) << "copying must not clone";

  // Two handles share the rep, so copy first gets a clone at 1 and then moves that clone to 2,
  // while first still stands at 1.
  copy.Advance();
  EXPECT_EQ(CountingRep::clones, 1);
  EXPECT_EQ(first.Current(), 1);
  EXPECT_EQ(copy.Current(), 2);
  EXPECT_EQ(first.ShareCount(), 1);
  EXPECT_EQ(copy.ShareCount(), 1);

  first.Advance();
  first.Advance();
  EXPECT_EQ(first.Current(), 3);
  EXPECT_EQ(copy.Current(), 2);
  EXPECT_EQ(CountingRep::clones, 1) << "an unshared handle moves its own rep";
}

TEST_F(IteratorHandleTest, AdvancingAfterTheCopyIsReleasedDoesNotClone) {
  ForwardIterator<int> first(new CountingRep(0, 5));
  {
    ForwardIterator<int> copy = first;
    EXPECT_EQ(first.ShareCount(), 2);
  }
  // Sharing is judged at the moment of the move: the count went 1, 2 and back to 1 when the inner
  // block ended, so first moves its rep in place.
  first.Advance();
  EXPECT_EQ(CountingRep::clones, 0);
  EXPECT_EQ(first.Current(), 1);
}

TEST_F(IteratorHandleTest, AssignmentSharesAndReleases) {
  ForwardIterator<int> a(new CountingRep(0, 5));
  ForwardIterator<int> b(new CountingRep(10, 15));
  EXPECT_EQ(CountingRep::live, 2);
  b = a;  // b's old rep had one handle: it goes
  EXPECT_EQ(CountingRep::live, 1);
  EXPECT_EQ(a.ShareCount(), 2);
  // The count must not touch 0 on the way through a self-assignment, or the rep would be deleted
  // while still in use.
  b = b;
  a = b;  // same rep: nothing changes
  EXPECT_EQ(a.ShareCount(), 2);
  EXPECT_EQ(b.Current(), 0);
  // The move takes over a's share instead of adding one, so the count stays 2, now held by b and
  // moved.
  ForwardIterator<int> moved = std::move(a);
  EXPECT_EQ(moved.ShareCount(), 2);
  EXPECT_TRUE(a.AtEnd());  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
}

TEST_F(IteratorHandleTest, CloneRepReplacesTheRepEvenWhenNotShared) {
  ForwardIterator<int> only(new CountingRep(2, 5));
  // The clone has to be taken while the old rep still exists; after that one rep is left, still at
  // 2.
  only.CloneRep();
  EXPECT_EQ(CountingRep::clones, 1);
  EXPECT_EQ(CountingRep::live, 1) << "the old rep is deleted when its cell drops to 0";
  EXPECT_EQ(only.ShareCount(), 1);
  EXPECT_EQ(only.Current(), 2);

  ForwardIterator<int> other = only;
  // Here the old rep keeps only as its holder, so it stays and two live reps remain with one
  // handle each.
  other.CloneRep();
  EXPECT_EQ(CountingRep::live, 2);
  EXPECT_EQ(only.ShareCount(), 1);
  EXPECT_EQ(other.ShareCount(), 1);
}

TEST_F(IteratorHandleTest, SuppliedCloneFunctionIsUsed) {
  // Static, because a lambda without captures cannot reach an ordinary local; it is set to 0 again
  // so that a repeated run in one process starts afresh.
  static int calls = 0;
  calls = 0;
  auto clone = [](const ForwardIteratorRep_<int>& rep) -> ForwardIteratorRep_<int>* {
    ++calls;
    return rep.Clone();
  };
  ForwardIterator<int> a(new CountingRep(0, 3), clone);
  ForwardIterator<int> b = a;
  // b got the clone function along with the shared rep. The function returns a rep at 0, which b
  // then moves to 1.
  b.Advance();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a.Current(), 0);
  EXPECT_EQ(b.Current(), 1);
}

TEST(IteratorHandle, UncopyableRepKeepsBeingSharedInsteadOfBeingLost) {
  ForwardIterator<int> a(new UncopyableRep);
  ForwardIterator<int> b = a;
  b.Advance();  // no copy can be made: both handles move together, none loses its rep
  EXPECT_FALSE(a.AtEnd());
  EXPECT_EQ(a.Current(), 1);
  EXPECT_EQ(b.Current(), 1);
  b.CloneRep();
  EXPECT_EQ(b.Current(), 1);
}

TEST(IteratorHandle, DefaultHandleIsAtItsEndAndEqualOnlyToAnotherDefault) {
  ForwardIterator<int> none;
  EXPECT_TRUE(none.AtEnd());
  none.Advance();
  EXPECT_EQ(none.ShareCount(), 0);
  ForwardIterator<int> other;
  EXPECT_TRUE(none == other);
  ForwardIterator<int> real(new CountingRep(0, 1));
  EXPECT_FALSE(none == real);
  BidirectionalIterator<int> bnone;
  EXPECT_TRUE(bnone.AtEnd());
  // Without a rep the handle is at both ends at once, so a loop in either direction stops before
  // reading an item.
  EXPECT_TRUE(bnone.AtBegin());
}

TEST(GenericIteratorReps, EmptySingleAndVector) {
  auto empty = MakeEmptyIterator<int>();
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_TRUE(empty == MakeEmptyIterator<int>());

  auto single = MakeSingleElementIterator<int>(7);
  ASSERT_FALSE(single.AtEnd());
  EXPECT_EQ(single.Current(), 7);
  auto singleCopy = single;
  EXPECT_TRUE(single == singleCopy);
  single.Advance();
  EXPECT_TRUE(single.AtEnd());
  EXPECT_FALSE(singleCopy.AtEnd()) << "the copy keeps its place";
  EXPECT_FALSE(single == singleCopy);
  // Both have run out, but being at the end does not make iterators of different kinds equal.
  EXPECT_FALSE(single == empty);

  auto vec = MakeVectorIterator<int>(std::list<int>{1, 2, 3});
  vec.Advance();
  auto vecCopy = vec;
  vecCopy.Advance();  // clones: the clone stands at the same index of its own container
  EXPECT_EQ(vec.Current(), 2);
  EXPECT_EQ(vecCopy.Current(), 3);
  vec.Advance();
  // The two handles hold different reps by now, so equality has to come from the index, 2 in both.
  EXPECT_TRUE(vec == vecCopy);
  vec.Advance();
  vecCopy.Advance();
  EXPECT_TRUE(vec.AtEnd());
  EXPECT_TRUE(vecCopy.AtEnd());

  auto fromVector = MakeVectorIterator<int, std::vector<int>>(std::vector<int>{});
  EXPECT_TRUE(fromVector.AtEnd());
}

TEST(CellPool, ReturnedCellIsTakenNextAndBlocksChainInAddressOrder) {
  CountCell* a = CellPool::TakeCell();
  CellPool::ReturnCell(a);
  EXPECT_EQ(CellPool::TakeCell(), a);
  CellPool::ReturnCell(a);
  // Returning null changes nothing: the next cell taken is still a.
  CellPool::ReturnCell(nullptr);
  EXPECT_EQ(CellPool::TakeCell(), a);

  // Drain the free list, then the next block hands out its cells in address order.
  std::vector<CountCell*> held{a};
  // How many free cells are left depends on what ran before, so the loop takes cells until the
  // block count rises; the cell taken by that call is the first of the new block.
  const std::size_t blocks = CellPool::BlockCount();
  while (CellPool::BlockCount() == blocks) {
    held.push_back(CellPool::TakeCell());
  }
  CountCell* firstOfBlock = held.back();
  CountCell* second = CellPool::TakeCell();
  EXPECT_EQ(second, firstOfBlock + 1);
  held.push_back(second);
  std::set<CountCell*> distinct(held.begin(), held.end());
  EXPECT_EQ(distinct.size(), held.size()) << "a cell was handed out twice";
  // The pool is static and outlives this test, so all cells go back, including a, which held
  // starts with.
  for (CountCell* cell : held) {
    CellPool::ReturnCell(cell);
  }
}

}  // namespace
}  // namespace ej
