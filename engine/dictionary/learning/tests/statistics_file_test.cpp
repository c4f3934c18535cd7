// The statistics file engine on real files: the exact new file, refusals, records and units,
// recovery of invalidated blocks, and two processes sharing one file.
#include "engine/dictionary/learning/statistics_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/base/big_endian.h"

namespace ej {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
std::uint32_t Word(const Bytes& b, std::size_t at) { return ReadU32BE(&b[at]); }
std::string NewPath(const Bytes& content = {}) { return dictc::testing::WriteTempFile(content, ".sta"); }

std::unique_ptr<statfile_t> Open(const std::string& path, const char* mode = "rb+") {
  std::FILE* f = std::fopen(path.c_str(), mode);
  EXPECT_NE(f, nullptr);
  try {
    return std::make_unique<statfile_t>(f);
  } catch (...) {
    std::fclose(f);
    throw;
  }
}

LearningKey Key(const std::string& headword, const std::string& kind = "POS", const std::string& symbol = "N",
                const std::string& forms = "") {
  return LearningKey{headword, kind, symbol, forms};
}

std::pair<std::uint32_t, std::uint32_t> Values(statfile_t& f, const LearningKey& k) {
  std::uint32_t mark = 0, count = 0;
  f.LookupValues(k, mark, count);
  return {mark, count};
}

TEST(StatisticsFile, NewFileIsExactlyTheEmptyLayout) {
  std::string path = NewPath();
  Open(path);
  Bytes b = ReadFile(path);
  ASSERT_EQ(b.size(), 16601u);
  EXPECT_EQ(Word(b, 0), 0x2FAD0907u);
  EXPECT_EQ(Word(b, 4), 256u);
  EXPECT_EQ(Word(b, 8), 512u);
  EXPECT_EQ(Word(b, 12), 576u);
  EXPECT_EQ(Word(b, 16), 585u);
  EXPECT_EQ(Word(b, 20), 0u);
  EXPECT_EQ(Word(b, 24), 1u);
  EXPECT_EQ(Word(b, 28), 1u);
  EXPECT_EQ(Word(b, 32), 0u);
  for (std::size_t i = 36; i < 256; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[256])), statfile::kDefaultName);
  EXPECT_EQ(Word(b, 512), 1u);  // unit 0: the unit count
  for (std::size_t i = 516; i < 576; ++i) ASSERT_EQ(b[i], 0) << i;
  EXPECT_EQ(Word(b, 576), 255u);  // bitmap checksum
  EXPECT_EQ(Word(b, 580), 1u);
  EXPECT_EQ(b[584], 0xFE);
  EXPECT_EQ(Word(b, 585), 1124738u);  // index checksum
  EXPECT_EQ(Word(b, 589), 4001u);
  for (std::size_t i = 0; i < 4002; ++i) ASSERT_EQ(Word(b, 593 + 4 * i), 16601u) << i;

  // Opening it again, read-only or writable, rewrites nothing.
  {
    auto again = Open(path, "rb");
    EXPECT_EQ(again->Name(), statfile::kDefaultName);
  }
  { auto again = Open(path); }
  EXPECT_EQ(ReadFile(path), b);
}

TEST(StatisticsFile, FilesOfAnotherKindAreRefusedAndKeptIntact) {
  Bytes fresh;
  {
    std::string p = NewPath();
    Open(p);
    fresh = ReadFile(p);
  }
  Bytes other_magic = fresh;
  other_magic[0] = 0x30;
  Bytes version2 = fresh;
  WriteU32BE(&version2[24], 2);
  Bytes text(300, 'x');
  Bytes tiny = {0x2F, 0xAD};

  std::string p1 = NewPath(other_magic), p2 = NewPath(version2), p3 = NewPath(text), p4 = NewPath(tiny);
  EXPECT_THROW(Open(p1), NotAStatisticsFile);
  EXPECT_THROW(Open(p3), NotAStatisticsFile);
  EXPECT_THROW(Open(p4), NotAStatisticsFile);
  try {
    Open(p2);
    ADD_FAILURE() << "version 2 opened";
  } catch (std::uint16_t status) {
    EXPECT_EQ(status, statfile::kBadVersion);
  }
  EXPECT_EQ(ReadFile(p1), other_magic);
  EXPECT_EQ(ReadFile(p2), version2);
  EXPECT_EQ(ReadFile(p3), text);
  EXPECT_EQ(ReadFile(p4), tiny);
}

TEST(StatisticsFile, EmptyOrCutShortFilesAreMadeNew) {
  Bytes fresh;
  {
    std::string p = NewPath();
    Open(p);
    fresh = ReadFile(p);
  }
  // Ours but cut inside the data area.
  Bytes cut = fresh;
  WriteU32BE(&cut[512], 1000);  // promises 1,000 units: more than the file holds
  std::string p = NewPath(cut);
  Open(p);
  EXPECT_EQ(ReadFile(p), fresh);
  // A read-only empty stream cannot be made new.
  std::string ro = NewPath();
  EXPECT_THROW(Open(ro, "rb"), FileException);
}

TEST(StatisticsFile, ValuesAreStoredChangedAndRemoved) {
  std::string path = NewPath();
  auto f = Open(path);
  EXPECT_EQ(Values(*f, Key("apple")), std::make_pair(0u, 0u));
  f->UpdateValues(Key("apple"), 1, 5);
  EXPECT_EQ(Values(*f, Key("apple")), std::make_pair(1u, 5u));
  EXPECT_EQ(Values(*f, Key("APPLE")), std::make_pair(0u, 0u));  // texts match byte for byte
  EXPECT_EQ(Values(*f, Key("apple", "12")), std::make_pair(0u, 0u));
  f->UpdateValues(Key("apple"), 1, 6);
  EXPECT_EQ(Values(*f, Key("apple")), std::make_pair(1u, 6u));
  EXPECT_EQ(f->RecordCount(), 1u);
  f->UpdateValues(Key("apple"), 0, 0);
  EXPECT_EQ(Values(*f, Key("apple")), std::make_pair(0u, 0u));
  EXPECT_EQ(f->RecordCount(), 0u);
  EXPECT_EQ(f->KeyCount(), 0u);
  // Setting nothing learned stores nothing.
  f->UpdateValues(Key("pear"), 0, 0);
  EXPECT_EQ(f->UnitCount(), 2u);
  // Another process (a fresh open) reads what was written.
  f->UpdateValues(Key("pear"), 0, 9);
  f.reset();
  auto g = Open(path, "rb");
  EXPECT_EQ(Values(*g, Key("pear")), std::make_pair(0u, 9u));
}

TEST(StatisticsFile, FreedUnitsAreReusedLowestFirst) {
  auto f = Open(NewPath());
  f->UpdateValues(Key("one"), 0, 1);
  f->UpdateValues(Key("two"), 0, 2);
  f->UpdateValues(Key("three"), 0, 3);
  EXPECT_EQ(f->UnitCount(), 4u);
  f->UpdateValues(Key("one"), 0, 0);
  f->UpdateValues(Key("two"), 0, 0);
  f->UpdateValues(Key("four"), 0, 4);
  LearningRecord r;
  std::uint32_t unit = 0;
  f->ForEachRecord("four", [&](const LearningRecord& rec) {
    unit = rec.first_unit;
    return 0;
  });
  EXPECT_EQ(unit, 1u);
  EXPECT_EQ(f->UnitCount(), 4u);
  EXPECT_EQ(Values(*f, Key("three")), std::make_pair(0u, 3u));
}

TEST(StatisticsFile, TextsOfFortyBytesFillTheFirstUnit) {
  // Seven texts with their NULs: headword + "N" + forms + "POS" + "" + "" + "".
  auto units_for = [](std::size_t headword_length) {
    auto f = Open(NewPath());
    std::string headword(headword_length, 'h');
    for (std::size_t i = 10; i < headword_length; i += 11) headword[i] = ' ';  // no long words
    f->UpdateValues(Key(headword, "POS", "N", ""), 0, 1);
    return f->UnitCount() - 1;
  };
  // 40 = h + 1 + 2 + 1 + 4 + 1 + 1 + 1 (the NULs of symbol "N", forms, kind "POS", extra, two empties)
  std::size_t fits = 40 - (1 + 2 + 1 + 4 + 1 + 1 + 1);
  EXPECT_EQ(units_for(fits), 1u);
  EXPECT_EQ(units_for(fits + 1), 2u);
  EXPECT_EQ(units_for(fits + 1 + 56), 3u);
  EXPECT_EQ(units_for(fits + 56), 2u);
}

TEST(StatisticsFile, RecordsUnderOneKeyAreOrderedAndAllCompared) {
  auto f = Open(NewPath());
  f->UpdateValues(Key("Word", "POS", "N"), 0, 1);
  f->UpdateValues(Key("word", "POS", "N"), 0, 2);
  f->UpdateValues(Key("word", "17", "N"), 0, 3);
  f->UpdateValues(Key("WORD", "POS", "ADJ"), 0, 4);
  EXPECT_EQ(f->KeyCount(), 1u);
  EXPECT_EQ(f->RecordCount(), 4u);
  std::vector<std::string> order;
  f->ForEachRecord("word", [&](const LearningRecord& r) {
    order.push_back(r.texts[0] + "/" + r.texts[1] + "/" + r.texts[3]);
    return 0;
  });
  // Case-blind first (ADJ before N), then byte order ("Word" before "word"); a record equal in
  // texts 1-3 goes before the ones it equals.
  EXPECT_EQ(order, (std::vector<std::string>{"WORD/ADJ/POS", "Word/N/POS", "word/N/17", "word/N/POS"}));
  EXPECT_EQ(Values(*f, Key("word", "17", "N")), std::make_pair(0u, 3u));
  EXPECT_EQ(Values(*f, Key("word", "POS", "N")), std::make_pair(0u, 2u));
}

TEST(StatisticsFile, HeadwordsWithLongWordsAreNeitherStoredNorFound) {
  auto f = Open(NewPath());
  std::string longword(80, 'l');
  f->UpdateValues(Key(longword), 0, 1);
  f->UpdateValues(Key("short " + longword), 0, 1);
  EXPECT_EQ(f->RecordCount(), 0u);
  EXPECT_EQ(Values(*f, Key(longword)), std::make_pair(0u, 0u));
  LearningRecord empty;
  EXPECT_EQ(f->AddRecord(empty, false), statfile::kEmptyHeadword);
}

TEST(StatisticsFile, DuplicatesRefusedWhenAsked) {
  auto f = Open(NewPath());
  FileLockSet read(f.get());
  FileLockSet write(f.get(), LockKind::kWrite);
  LearningRecord r;
  r.texts = {"dup", "N", "", "POS", ""};
  EXPECT_EQ(f->AddRecord(r, true), statfile::kOk);
  LearningRecord again = r;
  EXPECT_EQ(f->AddRecord(again, true), statfile::kDuplicate);
  EXPECT_EQ(f->AddRecord(again, false), statfile::kOk);
}

TEST(StatisticsFile, ChangesDuringEnumerationAreReported) {
  auto f = Open(NewPath());
  f->UpdateValues(Key("word"), 0, 1);
  FileLockSet read(f.get());
  FileLockSet write(f.get(), LockKind::kWrite);
  int status = f->ForEachRecord("word", [&](const LearningRecord&) {
    LearningRecord r;
    r.texts = {"word", "V", "", "POS", ""};
    f->AddRecord(r, false);
    return 0;
  });
  EXPECT_EQ(status, statfile::kChangedDuringEnumeration);
  EXPECT_EQ(f->ForEachRecord("word", [](const LearningRecord&) { return 0; }), statfile::kOk);
}

TEST(StatisticsFile, InvalidatedBlocksAreRebuiltAndWrittenBack) {
  std::string path = NewPath();
  {
    auto f = Open(path);
    for (int i = 0; i < 20; ++i) f->UpdateValues(Key("w" + std::to_string(i)), 0, i + 1);
  }
  // An update interrupted after invalidating the blocks leaves both offsets 0; a damaged
  // checksum is found the same way.
  for (int damage = 0; damage < 2; ++damage) {
    Bytes b = ReadFile(path);
    if (damage == 0) {
      WriteU32BE(&b[12], 0);
      WriteU32BE(&b[16], 0);
    } else {
      WriteU32BE(&b[Word(b, 16)], Word(b, Word(b, 16)) + 1);
    }
    WriteFile(path, b);
    auto f = Open(path);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(Values(*f, Key("w" + std::to_string(i))).second, std::uint32_t(i + 1));
    f->UpdateValues(Key("new"), 0, 1);
    f.reset();
    Bytes after = ReadFile(path);
    EXPECT_NE(Word(after, 12), 0u);
    EXPECT_NE(Word(after, 16), 0u);
    // Once written back the file needs no recovery.
    auto g = Open(path, "rb");
    EXPECT_EQ(Values(*g, Key("new")).second, 1u);
  }
}

TEST(StatisticsFile, ReadOnlyReadersRebuildInMemoryOnly) {
  std::string path = NewPath();
  {
    auto f = Open(path);
    f->UpdateValues(Key("kept"), 2, 3);
  }
  Bytes b = ReadFile(path);
  WriteU32BE(&b[12], 0);
  WriteU32BE(&b[16], 0);
  WriteFile(path, b);
  auto f = Open(path, "rb");
  EXPECT_EQ(Values(*f, Key("kept")), std::make_pair(2u, 3u));
}

TEST(StatisticsFile, RemoveAllEmptiesTheFile) {
  auto f = Open(NewPath());
  for (int i = 0; i < 5; ++i) f->UpdateValues(Key(std::string(60, char('a' + i))), 0, 1);
  FileLockSet read(f.get());
  FileLockSet write(f.get(), LockKind::kWrite);
  EXPECT_EQ(f->RemoveAll(), statfile::kOk);
  EXPECT_EQ(f->RecordCount(), 0u);
  EXPECT_EQ(f->KeyCount(), 0u);
}

// Two processes share one file: each sees the other's updates at its next read lock, and a
// writer is refused while another process reads.
TEST(StatisticsFile, TwoProcessesShareTheFileUnderTheLocks) {
  std::string path = NewPath();
  auto f = Open(path);
  f->UpdateValues(Key("shared"), 0, 1);
  int to_child[2], to_parent[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(to_parent), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int code = 0;
    char c;
    try {
      auto g = Open(path);
      if (Values(*g, Key("shared")).second != 1) code = 1;
      g->UpdateValues(Key("shared"), 0, 2);
      g->UpdateValues(Key("child"), 0, 7);
      (void)!::write(to_parent[1], "u", 1);
      (void)!::read(to_child[0], &c, 1);  // the parent now holds a read lock
      try {
        g->UpdateValues(Key("child"), 0, 8);
        code = 2;
      } catch (const LockAttemptFailed&) {
      }
      (void)!::write(to_parent[1], "d", 1);
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  char c;
  ASSERT_EQ(::read(to_parent[0], &c, 1), 1);
  EXPECT_EQ(Values(*f, Key("shared")).second, 2u);
  EXPECT_EQ(Values(*f, Key("child")).second, 7u);
  {
    FileLockSet hold(f.get());
    ASSERT_EQ(::write(to_child[1], "r", 1), 1);
    ASSERT_EQ(::read(to_parent[0], &c, 1), 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Values(*f, Key("child")).second, 7u);
}

// A write that fails when the blocks are flushed at the write unlock is reported to the caller,
// and what was stored before stays readable.
TEST(StatisticsFile, AFailedFlushIsReportedAndLosesNothingStoredBefore) {
  std::string path = NewPath();
  {
    auto f = Open(path);
    f->UpdateValues(Key("kept"), 0, 5);
  }
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int code = 1;
    std::signal(SIGXFSZ, SIG_IGN);
    try {
      auto f = Open(path);
      struct rlimit limit = {static_cast<rlim_t>(ReadFile(path).size()), RLIM_INFINITY};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      try {
        f->UpdateValues(Key("grows the file"), 0, 1);
      } catch (const FileException&) {
        code = 0;
      }
    } catch (...) {
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto f = Open(path);
  EXPECT_EQ(Values(*f, Key("kept")).second, 5u);
}

// A writer killed before any one of its writes, in turn: the file stays readable by read-only and
// read-write openers alike, the records it never touched are all there, a record it was adding is
// there whole or not at all, and the next writer frees what it left half-done.
constexpr int kKilledAtWrite = 77;

std::string Forms(char c) { return std::string(150, c); }

void WriterWork(statfile_t& f) {
  f.UpdateValues(Key("emu", "POS", "N", Forms('e')), 1, 4);
  f.UpdateValues(Key("owl", "POS", "N", Forms('o')), 0, 0);
  // Takes the units the removal freed.
  f.UpdateValues(Key("fox", "POS", "N", Forms('f')), 2, 6);
}

// Every unit in use is reached from a first unit, and the stored bitmap (when valid) agrees.
void ExpectNoUnitLost(const std::string& path, const std::string& what) {
  const Bytes b = ReadFile(path);
  const std::uint32_t units = Word(b, 512);
  std::vector<bool> reached(units, false);
  for (std::uint32_t u = 1; u < units; ++u) {
    if ((Word(b, 512 + 64 * u) & 0xF) != 2) continue;
    for (std::uint32_t at = u, steps = 0; at != 0 && steps <= units;
         at = Word(b, 512 + 64 * at + 4), ++steps) {
      ASSERT_LT(at, units) << what;
      reached[at] = true;
    }
  }
  const std::uint32_t bitmap = Word(b, 12);
  for (std::uint32_t u = 1; u < units; ++u) {
    const std::uint32_t state = Word(b, 512 + 64 * u) & 0xF;
    EXPECT_TRUE(state == 1 || reached[u]) << what << ": unit " << u << " is taken by no record";
    if (bitmap != 0) {
      EXPECT_EQ((b[bitmap + 8 + u / 8] >> (u % 8)) & 1, state == 1 ? 1 : 0) << what << " unit " << u;
    }
  }
}

TEST(StatisticsFileCrash, AWriterKilledAtAnyWriteLosesNoRecord) {
  const std::string saved = NewPath();
  {
    auto f = Open(saved);
    f->UpdateValues(Key("cat", "POS", "N", Forms('c')), 0, 1);
    f->UpdateValues(Key("dog", "POS", "N", Forms('d')), 0, 2);
    f->UpdateValues(Key("gnu", "POS", "N", Forms('g')), 0, 3);
    f->UpdateValues(Key("owl", "POS", "N", Forms('o')), 0, 5);
    // Leaves free units inside the unit area.
    f->UpdateValues(Key("gnu", "POS", "N", Forms('g')), 0, 0);
  }
  const Bytes savedBytes = ReadFile(saved);
  std::remove(saved.c_str());
  int completedAt = 0;
  for (int step = 1; step < 200 && completedAt == 0; ++step) {
    const std::string path = NewPath(savedBytes);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto f = Open(path);
      f->SetWriteStepHook([step](int at) {
        if (at == step) ::_exit(kKilledAtWrite);
      });
      WriterWork(*f);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) {
      completedAt = step;
    } else {
      ASSERT_EQ(WEXITSTATUS(status), kKilledAtWrite);
    }
    const std::string what = "killed before write " + std::to_string(step);
    for (const char* mode : {"rb", "rb+"}) {
      auto reader = Open(path, mode);
      EXPECT_EQ(Values(*reader, Key("cat", "POS", "N", Forms('c'))).second, 1u) << what << " " << mode;
      EXPECT_EQ(Values(*reader, Key("dog", "POS", "N", Forms('d'))).second, 2u) << what << " " << mode;
    }
    {
      auto writer = Open(path);
      // Records being added or removed are there whole or not at all.
      const auto emu = Values(*writer, Key("emu", "POS", "N", Forms('e')));
      EXPECT_TRUE(emu == std::make_pair(0u, 0u) || emu == std::make_pair(1u, 4u)) << what;
      const auto fox = Values(*writer, Key("fox", "POS", "N", Forms('f')));
      EXPECT_TRUE(fox == std::make_pair(0u, 0u) || fox == std::make_pair(2u, 6u)) << what;
      const auto owl = Values(*writer, Key("owl", "POS", "N", Forms('o')));
      EXPECT_TRUE(owl == std::make_pair(0u, 0u) || owl == std::make_pair(0u, 5u)) << what;
      writer->UpdateValues(Key("yak"), 0, 9);
    }
    ExpectNoUnitLost(path, what);
    auto after = Open(path, "rb");
    EXPECT_EQ(Values(*after, Key("yak")).second, 9u) << what;
    EXPECT_EQ(Values(*after, Key("cat", "POS", "N", Forms('c'))).second, 1u) << what;
    std::remove(path.c_str());
  }
  // The work was really cut at every one of its writes before it ran through.
  EXPECT_GT(completedAt, 20);
}

}  // namespace
}  // namespace ej
