// The driver's statuses, cancellations and quick-path fallback, with stages that succeed, fail or
// throw on demand.
#include "engine/analysis/driver/sentence_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "engine/analysis/sentence/analysis_exceptions.h"
#include "engine/core/translation_core_lock.h"

namespace ej {
namespace {

// What the fake stages do, and what they saw.
struct Script {
  enum Throw { kNone, kUser, kSystem, kQuickTrans, kHitLimit, kBadAlloc };
  Throw parseThrows = kNone;
  Throw quickThrows = kNone;
  bool makesTree = true;
  float score = 1.0f;
  std::uint8_t fallbackTree = 0;
  std::vector<std::string> calls;
};
// Global because the stages are plain function pointers and carry no state of their own.
Script script;
// Only its address matters: it stands for a best tree that is not null.
int tree;

void Raise(Script::Throw t) {
  switch (t) {
    case Script::kUser:
      throw UserCancelException();
    case Script::kSystem:
      throw SystemCancelException();
    case Script::kQuickTrans:
      throw QuickTransCancelException();
    case Script::kHitLimit:
      throw HitLimitException();
    case Script::kBadAlloc:
      throw std::bad_alloc();
    case Script::kNone:
      break;
  }
}

void FakeMark(SentenceContext&) { script.calls.push_back("mark"); }
void FakeBoundaries() { script.calls.push_back("boundaries"); }
void FakeParse() {
  // Recorded before the throw, so a failing stage still shows up in the list of calls.
  script.calls.push_back("parse");
  Raise(script.parseThrows);
}
void FakeQuick() {
  script.calls.push_back("quick");
  Raise(script.quickThrows);
}
// Writes the three fields that GradeCurrentSentence reads. It goes through CurrentSentence without
// a null test, so it needs AnalyzeSentence to have made the context current.
void FakeRank() {
  script.calls.push_back("rank");
  SentenceContext* c = CurrentSentence();
  c->bestTree = script.makesTree ? &tree : nullptr;
  c->rankingValue = script.score;
  c->resultFlag = script.fallbackTree;
}

class SentenceAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script = Script{};
    saved_ = CurrentAnalysisSteps();
    // The order must follow the members of AnalysisSteps. The last four have the same type, so
    // swapping the quick and the rank stage would still compile.
    CurrentAnalysisSteps() = AnalysisSteps{&FakeMark, &FakeBoundaries, &FakeParse, &FakeQuick, &FakeRank};
  }
  void TearDown() override {
    CurrentAnalysisSteps() = saved_;
    // One test turns the switch off; it is process-wide and would otherwise stay off for later
    // tests.
    QuickFallbackSwitch() = 1;
    // Runs before context_ is destroyed, so the current-sentence pointer does not outlive it.
    MakeSentenceCurrent(nullptr);
  }
  // Declared first, so the lock is taken before the other members are built and released after
  // they are gone; SetUp and TearDown change the process-wide stages while it is held.
  TranslationCoreGuard guard_;
  AnalysisSteps saved_;
  SentenceContext context_{DictionaryPreferenceWeights{}};
};

TEST_F(SentenceAnalysisTest, GradesTheRankedResult) {
  struct Case {
    bool makesTree;
    float score;
    std::uint8_t fallback;
    bool quickPath;
    std::uint16_t status;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The limit 0.5 itself passes and 0.4999 fails. The last two rows show that a low score gives 61
  // even with a fallback tree or on the quick path, where 62 would otherwise apply.
  const Case cases[] = {
      {true, 0.5f, 0, false, 0},     {true, 0.4999f, 0, false, 61}, {false, 3.0f, 0, false, 61},
      {true, nan, 0, false, 61},     {true, 7.0f, 1, false, 62},    {true, 0.5f, 0, true, 62},
      {true, 0.4999f, 1, false, 61}, {true, 0.4999f, 0, true, 61},
  };
  for (const Case& c : cases) {
    script = Script{};
    script.makesTree = c.makesTree;
    script.score = c.score;
    script.fallbackTree = c.fallback;
    // A fresh context for each row, since kQuickPassTaken stays set on a context once the quick
    // path has run.
    SentenceContext context{DictionaryPreferenceWeights{}};
    if (c.quickPath) context.flags |= SentenceContext::kQuickPath;
    EXPECT_EQ(AnalyzeSentence(context), c.status) << c.score << " " << int(c.fallback) << " " << c.quickPath;
    const std::vector<std::string> full = {"mark", "boundaries", "parse", "rank"};
    const std::vector<std::string> quick = {"mark", "boundaries", "quick", "rank"};
    EXPECT_EQ(script.calls, c.quickPath ? quick : full);
    EXPECT_EQ((context.flags & SentenceContext::kQuickPassTaken) != 0, c.quickPath);
  }
}

TEST_F(SentenceAnalysisTest, CancellationsBecomeStatusesWithoutGrading) {
  for (const auto& [thrown, status] : {std::pair{Script::kUser, 81}, std::pair{Script::kSystem, 82}}) {
    script = Script{};
    script.parseThrows = thrown;
    SentenceContext context{DictionaryPreferenceWeights{}};
    EXPECT_EQ(AnalyzeSentence(context), status);
    // The list ends at the parse: neither the quick path nor the ranking follows a cancellation.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"mark", "boundaries", "parse"}));
  }
}

TEST_F(SentenceAnalysisTest, ACutShortParseFallsBackToTheQuickPathOnce) {
  for (const Script::Throw thrown : {Script::kQuickTrans, Script::kHitLimit, Script::kBadAlloc}) {
    script = Script{};
    script.parseThrows = thrown;
    script.score = 0.1f;  // the quick path's grade is not asked: the status is 62
    SentenceContext context{DictionaryPreferenceWeights{}};
    EXPECT_EQ(AnalyzeSentence(context), 62) << thrown;
    // Marking and boundaries are not repeated for the fallback, and the ranking runs only once,
    // after the quick parse.
    EXPECT_EQ(script.calls, (std::vector<std::string>{"mark", "boundaries", "parse", "quick", "rank"}));
    EXPECT_TRUE(context.flags & SentenceContext::kQuickPassTaken);
  }
}

TEST_F(SentenceAnalysisTest, AFailureInsideTheFallbackReachesTheCaller) {
  script.parseThrows = Script::kHitLimit;
  script.quickThrows = Script::kHitLimit;
  EXPECT_THROW(AnalyzeSentence(context_), HitLimitException);

  script = Script{};
  script.parseThrows = Script::kBadAlloc;
  script.quickThrows = Script::kBadAlloc;
  // The first context already carries kQuickPassTaken. Used again, it would let the parse's own
  // bad_alloc through without ever entering the fallback, and the test would pass for the wrong
  // reason.
  SentenceContext second{DictionaryPreferenceWeights{}};
  EXPECT_THROW(AnalyzeSentence(second), std::bad_alloc);
}

TEST_F(SentenceAnalysisTest, NoFallbackOnceTheQuickPassIsTakenOrWhenSwitchedOff) {
  // A sentence that asked for the quick path and hits a limit inside it.
  script.quickThrows = Script::kHitLimit;
  // With this flag the quick parse is the first attempt, so its failure finds the quick pass
  // already taken.
  context_.flags |= SentenceContext::kQuickPath;
  EXPECT_THROW(AnalyzeSentence(context_), HitLimitException);

  script = Script{};
  script.parseThrows = Script::kQuickTrans;
  QuickFallbackSwitch() = 0;
  SentenceContext second{DictionaryPreferenceWeights{}};
  EXPECT_THROW(AnalyzeSentence(second), QuickTransCancelException);
  // No quick stage in the list: the exception came straight from the full parse.
  EXPECT_EQ(script.calls, (std::vector<std::string>{"mark", "boundaries", "parse"}));
}

TEST_F(SentenceAnalysisTest, TheContextIsMadeCurrent) {
  SentenceContext other{DictionaryPreferenceWeights{}};
  // Another sentence is current at the start, so a result written to the wrong context would show
  // up in other.bestTree.
  MakeSentenceCurrent(&other);
  EXPECT_EQ(AnalyzeSentence(context_), 0);
  EXPECT_EQ(CurrentSentence(), &context_);
  EXPECT_EQ(context_.bestTree, &tree);
  EXPECT_EQ(other.bestTree, nullptr);
}

}  // namespace
}  // namespace ej
