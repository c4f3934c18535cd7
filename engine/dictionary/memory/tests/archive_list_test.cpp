/*
 * Checks how lookups run over several registered archives: which one answers, how variants and
 * similar sentences are found, and how the order of the list, its collector and its threshold
 * behave. The list is a single shared object, so the fixture resets it around each test and opens
 * real archive files through it. A last test forks child processes to show how file locks keep a
 * writer and readers apart.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/dictionary/memory/qmv_dictionary.h"
#include "tm_test_support.h"

using namespace ej;
using tmtest::Pair;
using tmtest::Sj;

namespace {

// Gives the list a politeness kind that does not depend on any settings.
class FixedKind : public PolitenessKindSource {
 public:
  explicit FixedKind(int k) : kind(k) {}
  int CurrentPolitenessKind() const override { return kind; }
  int kind;
};

class ArchiveListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.Reset();
    list.Collector().Clear();
    list.SetPolitenessSource(&politeness);
  }
  // The archives go first, while the list they are registered with is still in use. The politeness
  // source is a member of this fixture, so the shared list must not keep a pointer to it
  // afterwards.
  void TearDown() override {
    archives.clear();
    list.Reset();
    list.SetPolitenessSource(nullptr);
  }
  // Writes an archive with the given pairs and opens it as the job would, registered.
  QMV_Archive& AddArchive(const std::string& name, std::vector<QMVMatchRecord> pairs) {
    const std::string path = dir.File(name);
    tmtest::CreateEmpty(path);
    {
      QMV_File f(nullptr, nullptr);
      f.Open(FilePath(path.c_str()), true, 0);
      for (QMVMatchRecord& p : pairs) EXPECT_NE(f.AddPair(p), 0u);
      f.Close();
    }
    archives.push_back(
        std::make_unique<QMV_Archive>(path.c_str(), static_cast<std::uint16_t>(1000 + archives.size())));
    // Opening and registering are separate steps, and lookups through the list reach an archive
    // only after both. The unique_ptr keeps the returned reference valid when the vector grows.
    archives.back()->OpenArchive();
    archives.back()->Register();
    return *archives.back();
  }

  tmtest::TempDir dir;
  QMVArchiveList& list = QMVArchiveList::Instance();
  FixedKind politeness{kKindDearu};
  std::vector<std::unique_ptr<QMV_Archive>> archives;
};

TEST_F(ArchiveListTest, WithoutArchivesNothingMatches) {
  QMVMatchRecord r;
  EXPECT_FALSE(list.HasMatch("Hello.", r, kKindDearu, true));
  QMVMatchRecordList found;
  EXPECT_FALSE(list.CollectMatches("Hello.", found, kKindDearu, 60));
}

// A source match alone is not enough: the archive must also hold a translation for the kind asked
// for. For kKindDearu the first archive knows "Hello." but has that slot empty, so the second one
// answers; for kKindDa neither does.
TEST_F(ArchiveListTest, TheFirstArchiveWithATranslationForTheKindAnswers) {
  QMV_Archive& desuOnly = AddArchive("a.tma", {Pair("Hello.", "", Sj("こんにちは。"))});
  QMV_Archive& dearu = AddArchive("b.tma", {Pair("Hello.", Sj("やあ。"))});
  struct Case {
    int kind;
    bool found;
    QMVDictionary* from;
  } cases[] = {{kKindDesu, true, &desuOnly}, {kKindDearu, true, &dearu}, {kKindDa, false, nullptr}};
  for (const Case& c : cases) {
    QMVMatchRecord r;
    // The extra spaces and the small h show that the lookup does not depend on them.
    EXPECT_EQ(list.HasMatch("  hello. ", r, c.kind, false), c.found) << c.kind;
    if (c.found) {
      EXPECT_EQ(r.sourceDictionary, c.from) << c.kind;
    }
  }
}

TEST_F(ArchiveListTest, VariantsAddTheSlotMatch) {
  AddArchive("a.tma", {Pair("It costs $120.", Sj("１２０ドルかかる。"))});
  QMVMatchRecord r;
  EXPECT_FALSE(list.HasMatch("It costs $150.", r, kKindDearu, false));
  // With variants allowed, the number is treated as a slot: the stored pair for $120 matches $150,
  // and the new number is put into the translation in full-width digits.
  ASSERT_TRUE(list.HasMatch("It costs $150.", r, kKindDearu, true));
  EXPECT_EQ(r.translation[0], Sj("１５０ドルかかる。"));
  // The answer is not a stored pair, its text being made for this query, and a forward node of 0
  // tells the two apart.
  EXPECT_EQ(r.forwardNode, 0u);
}

TEST_F(ArchiveListTest, PunctuationVariantsFindQuotedAndUnquotedSentences) {
  QMV_Archive& a =
      AddArchive("a.tma", {Pair("Hello.", Sj("こんにちは。")), Pair("\"Goodbye.\"", Sj("「さようなら。」"))});
  QMVMatchRecord r;
  ASSERT_TRUE(a.LookupVariant("\"Hello.\"", r));  // quotation marks stripped, period kept
  EXPECT_EQ(r.source, "Hello.");
  ASSERT_TRUE(a.LookupVariant("Goodbye.", r));  // quoted
  EXPECT_EQ(r.source, "\"Goodbye.\"");
  // Only the quotation marks may differ: an exclamation mark is not exchanged for the stored
  // period.
  EXPECT_FALSE(a.LookupVariant("Hello!", r));
}

TEST_F(ArchiveListTest, SimilarSentencesAreCollectedBestFirstForTheKind) {
  AddArchive("a.tma", {Pair("The cat sat on the mat", Sj("猫はマットに座った")),
                       Pair("The dog sat on the mat", Sj("犬はマットに座った")),
                       Pair("Something else entirely here", Sj("別")),
                       Pair("The cat sat on the sofa", "", Sj("猫はソファに座りました"))});
  // With this query the mat sentences differ by a word or two. The sofa sentence is close as well,
  // but it has no translation for kKindDearu and so must not appear in the results.
  QMVMatchRecordList found;
  list.Collector().Clear();
  ASSERT_TRUE(list.CollectMatches("The cat sat on a mat", found, kKindDearu, 60));
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().source, "The cat sat on the mat");
  for (const QMVMatchRecord& r : found) {
    EXPECT_FALSE(r.translation[0].empty()) << r.source;
    EXPECT_NE(r.source, "Something else entirely here");
  }
  QMVMatchRecordList strict;
  // Cleared so that the best score of the first search does not carry over into the second.
  list.Collector().Clear();
  // The same query finds nothing at 85, so the best match scores between the two thresholds.
  EXPECT_FALSE(list.CollectMatches("The cat sat on a mat", strict, kKindDearu, 85));
}

TEST_F(ArchiveListTest, MoveInListClampsToTheLastPlace) {
  QMV_Archive& a = AddArchive("a.tma", {Pair("A", "a")});
  QMV_Archive& b = AddArchive("b.tma", {Pair("B", "b")});
  QMV_Archive& c = AddArchive("c.tma", {Pair("C", "c")});
  // The list goes from a, b, c to b, c, a: a place past the end means the last one. Moving c to 0
  // then gives c, b, a.
  a.MoveInList(99);
  EXPECT_EQ(list.Archives(), (std::vector<QMVDictionary*>{&b, &c, &a}));
  c.MoveInList(0);
  EXPECT_EQ(list.Archives(), (std::vector<QMVDictionary*>{&c, &b, &a}));
  // Closing also takes the archive off the list, so its lock is missing from the locks collected
  // below, which follow the list order.
  b.Close();
  EXPECT_EQ(list.Archives(), (std::vector<QMVDictionary*>{&c, &a}));
  std::vector<SimpleFileLock_*> locks;
  list.CollectFileLocks(locks);
  EXPECT_EQ(locks, (std::vector<SimpleFileLock_*>{c.File(), a.File()}));
}

TEST_F(ArchiveListTest, CollectorFlagsTheNewBest) {
  QMVMatchCollector& c = list.Collector();
  c.Clear();
  c.Offer({MakeSpan(0, 3)}, 100);
  EXPECT_TRUE(c.NewBest());
  // A tie is kept as a result but is not a new best, so the first offer stays in front and Clear
  // counts 2.
  c.Offer({MakeSpan(1, 2)}, 100);
  EXPECT_FALSE(c.NewBest());
  EXPECT_EQ(c.Results().front(), std::vector<MatchSpan>{MakeSpan(0, 3)});
  EXPECT_EQ(c.Clear(), 2u);
  EXPECT_EQ(c.BestScore(), 0);
}

TEST_F(ArchiveListTest, OnlyTheFourSettingsChangeTheThreshold) {
  list.similarityThreshold = 60;
  // 55 lies between two accepted settings and is ignored, not rounded to one of them.
  for (int bad : {0, 55, 100, -1}) {
    list.ApplySimilaritySetting(bad);
    EXPECT_EQ(list.similarityThreshold, 60);
  }
  // The order makes each value differ from the one before, starting from 60, so each step proves a
  // real change.
  for (int good : {50, 70, 85, 60}) {
    list.ApplySimilaritySetting(good);
    EXPECT_EQ(list.similarityThreshold, good);
  }
}

TEST_F(ArchiveListTest, AnArchiveClosedByADamagedRecordRefusesFurtherLookups) {
  QMV_Archive& a = AddArchive("a.tma", {Pair("Broken", "壊")});
  a.Close();
  std::vector<unsigned char> b = tmtest::ReadBytes(dir.File("a.tma"));
  tmtest::PutU16(b, 40048, 0xFFF0);
  tmtest::WriteBytes(dir.File("a.tma"), b);
  // Closing took the archive off the list, so it has to be registered again as well as opened.
  a.OpenArchive();
  a.Register();
  QMVMatchRecord r;
  EXPECT_THROW(list.HasMatch("Broken", r, kKindDearu, true), QMV_File::QMVBadFileErrorException);
  // The damage closed the archive but left it registered. The second lookup therefore throws,
  // where an empty list would just report no match.
  EXPECT_THROW(list.HasMatch("Broken", r, kKindDearu, true), QMV_File::QMVFileNotOpenErrorException);
}

TEST_F(ArchiveListTest, CopiesOfAClosedArchiveKeepPathAndId) {
  QMV_ArchiveVector config{QMV_Archive(dir.File("x.tma").c_str(), 1003)};
  QMV_ArchiveVector job = config;
  EXPECT_EQ(job[0].Id(), 1003);
  EXPECT_STREQ(job[0].ArchivePath().c_str(), dir.File("x.tma").c_str());
  EXPECT_FALSE(job[0].IsOpen());
}

// ---- two processes ----

// Runs f in a child process; returns its exit code.
int InChild(const std::function<int()>& f) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = f();
    } catch (const LockAttemptFailed&) {
      code = 10;
    } catch (...) {
      code = 11;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ArchiveBetweenProcesses, AReaderKeepsOutAWriterAndSeesItsChangesAfterwards) {
  tmtest::TempDir dir;
  const std::string path = dir.File("shared.tma");
  tmtest::CreateEmpty(path);
  {
    QMV_File f(nullptr, nullptr);
    f.Open(FilePath(path.c_str()), true, 0);
    QMVMatchRecord p = Pair("First", "一");
    f.AddPair(p);
    f.Close();
  }
  auto addInChild = [&](const char* source) {
    return InChild([&] {
      QMV_File f(nullptr, nullptr);
      f.Open(FilePath(path.c_str()), true, 0);
      QMVMatchRecord p = Pair(source, "追加");
      return f.AddPair(p) != 0 ? 0 : 1;
    });
  };
  // Stays open through the whole test, so the last lookup shows whether an open reader notices
  // what another process wrote.
  QMV_File reader(nullptr, nullptr);
  reader.Open(FilePath(path.c_str()), false, 0);
  {
    // The lock lasts until the end of this block, which is why the same addition succeeds right
    // after it.
    FileLockSet job(&reader, LockKind::kRead);  // a translation job holds its read lock
    EXPECT_EQ(addInChild("Second"), 10);        // the writer is refused at once
    // Other readers may still look up.
    EXPECT_EQ(InChild([&] {
                QMV_File f(nullptr, nullptr);
                f.Open(FilePath(path.c_str()), false, 0);
                std::string q = "first";
                QMVMatchRecord r;
                return f.Find(q, r, TrieDirection::kForward) ? 0 : 1;
              }),
              0);
  }
  EXPECT_EQ(addInChild("Second"), 0);
  std::string q = "Second";
  QMVMatchRecord r;
  EXPECT_TRUE(reader.Find(q, r, TrieDirection::kForward));  // nothing cached: the change is seen
  EXPECT_EQ(r.translation[0], "追加");
  EXPECT_EQ(tmtest::CheckArchiveInvariants(path), std::vector<std::string>{});
}

}  // namespace
