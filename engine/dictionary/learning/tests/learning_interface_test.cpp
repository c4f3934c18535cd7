// Learned values of a compiled dictionary through its attached statistics file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <typeinfo>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/learning/statistics_learning.h"
#include "engine/dictionary/model/temporary_dictionary.h"

namespace ej {
namespace {

constexpr const char* kLexicon = R"(
bank
  N  t=sb/money
    = 銀行 :N  id=-5
    = 土手 :N  id=7
  VT01  t=P1I0
    = 預金する :Vsu
river
  N
    = 川 :N
)";

struct Attached {
  Dictionary_EX dictionary = dictc::testing::OpenLexicon(kLexicon);
  std::string path = dictc::testing::WriteTempFile({}, ".sta");
  DictionaryLearningInterface_EX* learning = nullptr;

  Attached() {
    dictionary.AttachStatisticsFile(std::fopen(path.c_str(), "rb+"));
    learning = dictionary.GetLearningInterface();
  }
  std::vector<FinePOS_EX> Readings(const char* word) {
    std::vector<FinePOS_EX> out;
    for (auto e = dictionary.Lookup(word); !e.AtEnd(); e.Advance())
      for (auto r = e.Current().FinePOSes(); !r.AtEnd(); r.Advance()) out.push_back(r.Current());
    return out;
  }
};

TEST(StatisticsLearning, AttachingOffersTheServiceAndItsLock) {
  Attached a;
  ASSERT_NE(a.learning, nullptr);
  EXPECT_NE(dynamic_cast<RKLNDictionaryLearningInterface*>(a.learning), nullptr);
  DictionaryInterface_* lock = a.dictionary.GetInterface(kLearningFileLockingInterfaceName);
  ASSERT_NE(lock, nullptr);
  auto* file_lock = dynamic_cast<SimpleFileLock_*>(lock);
  ASSERT_NE(file_lock, nullptr);
  {
    FileLockSet guard(file_lock);
    EXPECT_GE(file_lock->Slot(), 0);
  }
  // A null stream detaches.
  a.dictionary.AttachStatisticsFile(nullptr);
  EXPECT_EQ(a.dictionary.GetLearningInterface(), nullptr);
  EXPECT_EQ(a.dictionary.GetInterface(kLearningFileLockingInterfaceName), nullptr);
  // Other kinds refuse with bad_cast.
  Dictionary_EX temporary = CreateTemporaryDictionary();
  EXPECT_THROW(temporary.AttachStatisticsFile(nullptr), std::bad_cast);
}

TEST(StatisticsLearning, CountsAndMarksOfReadingsAndParaphrases) {
  Attached a;
  auto readings = a.Readings("bank");
  ASSERT_EQ(readings.size(), 2u);
  FinePOS_EX noun = readings[0], verb = readings[1];
  Paraphrase_EX ginko = noun.Paraphrases().Current();
  auto it = noun.Paraphrases();
  it.Advance();
  Paraphrase_EX dote = it.Current();

  a.learning->SetFinePOSCount(noun, 3);
  a.learning->IncrementFinePOSCount(noun);
  a.learning->SetFinePOSMark(verb, 1);
  a.learning->SetParaphraseCount(ginko, 9);
  a.learning->SetParaphraseMark(dote, 1);
  a.learning->IncrementParaphraseCount(dote);
  EXPECT_EQ(a.learning->GetFinePOSCount(noun), 4u);
  EXPECT_EQ(a.learning->GetFinePOSMark(noun), 0u);
  EXPECT_EQ(a.learning->GetFinePOSCount(verb), 0u);
  EXPECT_EQ(a.learning->GetFinePOSMark(verb), 1u);
  EXPECT_EQ(a.learning->GetParaphraseCount(ginko), 9u);
  EXPECT_EQ(a.learning->GetParaphraseCount(dote), 1u);
  EXPECT_EQ(a.learning->GetParaphraseMark(dote), 1u);
  // The same readings found again (new entry reps) read the same values.
  auto again = a.Readings("BANK");
  EXPECT_EQ(a.learning->GetFinePOSCount(again[0]), 4u);
  // A reading of another headword is untouched.
  EXPECT_EQ(a.learning->GetFinePOSCount(a.Readings("river")[0]), 0u);

  a.learning->ClearAll();
  EXPECT_EQ(a.learning->GetFinePOSCount(noun), 0u);
  EXPECT_EQ(a.learning->GetParaphraseMark(dote), 0u);
}

// Two processes increment one count of a shared file; the locks are non-blocking, so each
// retries a refused increment. No increment may be lost between another's read and write.
TEST(StatisticsLearning, IncrementsOfTwoProcessesAreAllCounted) {
  constexpr int kEach = 300;
  Attached a;
  auto incrementMany = [](DictionaryLearningInterface_EX& learning, FinePOS_EX reading) {
    for (int done = 0; done < kEach;) {
      try {
        learning.IncrementFinePOSCount(reading);
        ++done;
      } catch (const LockAttemptFailed&) {
      }
    }
  };
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int code = 0;
    try {
      // The child's own stream on the file (the inherited one shares the parent's offset); the
      // dictionary is the inherited copy, so the child makes no fixture file of its own.
      a.dictionary.AttachStatisticsFile(std::fopen(a.path.c_str(), "rb+"));
      incrementMany(*a.dictionary.GetLearningInterface(), a.Readings("bank")[0]);
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  FinePOS_EX noun = a.Readings("bank")[0];
  incrementMany(*a.learning, noun);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(a.learning->GetFinePOSCount(noun), 2u * kEach);
}

TEST(StatisticsLearning, KeysOfReadingsAndParaphrases) {
  Attached a;
  auto readings = a.Readings("bank");
  LearningKey noun = FinePOSKey(readings[0]);
  EXPECT_EQ(noun.headword, "bank");
  EXPECT_EQ(noun.kind, "POS");
  std::string symbol = "N", forms = "sb/money";
  LearningKeySubstitution(symbol);
  LearningKeySubstitution(forms);
  EXPECT_EQ(noun.symbol, symbol);
  EXPECT_EQ(noun.forms, forms);
  // A first form string beginning with "P" gives the fixed symbol name.
  LearningKey verb = FinePOSKey(readings[1]);
  std::string phrase = kPhraseSymbolName;
  LearningKeySubstitution(phrase);
  EXPECT_EQ(verb.symbol, phrase);
  EXPECT_EQ(verb.forms, "");
  LearningKey para = ParaphraseKey(readings[0].Paraphrases().Current());
  EXPECT_EQ(para.kind, "-5");
  EXPECT_EQ(para.symbol, noun.symbol);
}

TEST(StatisticsLearning, SuppressionSilencesCountsOfOneEntryRep) {
  Attached a;
  auto readings = a.Readings("bank");
  a.learning->SetFinePOSCount(readings[0], 5);
  a.learning->SetFinePOSMark(readings[0], 1);
  a.learning->SuppressFinePOSCount(readings[0]);
  EXPECT_EQ(a.learning->GetFinePOSCount(readings[0]), 0u);
  EXPECT_EQ(a.learning->GetFinePOSCount(readings[1]), 0u);
  EXPECT_EQ(a.learning->GetFinePOSMark(readings[0]), 1u);  // marks still read the file
  // Another rep of the same entry is not suppressed.
  EXPECT_EQ(a.learning->GetFinePOSCount(a.Readings("bank")[0]), 5u);
  Dictionary_EX temporary = CreateTemporaryDictionary();
  Entry_EX e = temporary.AddEntry("x");
  FinePOS_EX other = e.Rep()->AddFinePOS();
  EXPECT_THROW(a.learning->SuppressFinePOSCount(other), std::bad_cast);
}

}  // namespace
}  // namespace ej
