// The editor's entry cache over a real user dictionary file: it follows the dictionary's changes
// and acts on the very group a cached record stands for.
#include "wordbook/user_dict_entry_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "wordbook/entry_group.h"
#include "wordbook/tests/wordbook_fixture.h"

namespace wordbook {
namespace {

using namespace testing;

// Works an entry cache and its dictionary file side by side. Noun and Verb build groups, Add
// stores one in both places and returns the cache's own record, and that pointer then names the
// group for Change and Delete. Count and Words show the cache, GroupCount and Reload show the
// dictionary, and most tests compare the two after a step. Added or changed records stand at the
// end until a reload brings back the dictionary's order.
ej::UDEntryGroupInfo_EX Noun(const std::string& word, const char* japanese, int priority = 0) {
  ej::UDEntryGroupInfo_EX g;
  g.kind = 3;
  g.forms[0] = word;
  g.japanese = Sjis(japanese);
  g.priority = priority;
  return g;
}

// Only the base form is set. The verbType values are those the text writer turns into VT (0), VI
// (1) and VERB (2).
ej::UDEntryGroupInfo_EX Verb(const std::string& word, const char* japanese, int verbType,
                             const char* particle) {
  ej::UDEntryGroupInfo_EX g;
  g.kind = 4;
  g.verbType = verbType;
  g.forms[0] = word;
  g.japanese = Sjis(japanese);
  g.particle = Sjis(particle);
  return g;
}

// Keeps the cache's order, so a test can tell an appended record from one in the dictionary's
// order.
std::vector<std::string> Words(const UserDictEntryCache& cache) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < cache.Count(); ++i) out.push_back(HeadwordOf(*cache.At(i)));
  return out;
}

class EntryCache : public ::testing::Test {
 protected:
  TempFolder folder_{"wordbook-cache"};
  // Built from folder_, so it has to follow it. The cache comes last and is therefore destroyed
  // first, before the folder that holds its file.
  std::string path_ = folder_.File("user.VLZu");
  UserDictEntryCache cache_;
};

TEST_F(EntryCache, OpeningMakesAMissingDictionaryAndAdditionsGoToTheEnd) {
  ASSERT_TRUE(cache_.Open(path_));
  EXPECT_TRUE(cache_.IsOpen());
  EXPECT_EQ(cache_.Path(), path_);
  EXPECT_EQ(cache_.Count(), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // A new dictionary is readable and writable by its owner alone. The mask removes the file type
  // bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_NE(cache_.Add(Noun("zebra", "シマウマ")), nullptr);
  const ej::UDEntryGroupInfo_EX* ant = cache_.Add(Noun("ant", "アリ"));
  ASSERT_NE(ant, nullptr);
  // The returned pointer is the cached record itself, not a copy, and an index past the end gives
  // null.
  EXPECT_EQ(ant, cache_.At(1));
  EXPECT_EQ(cache_.At(2), nullptr);
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"zebra", "ant"}));
  EXPECT_EQ(cache_.GroupCount(), 2u);

  // A reload takes the dictionary's own order; so does a second editor.
  cache_.Reload();
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"ant", "zebra"}));
  UserDictEntryCache other;
  ASSERT_TRUE(other.Open(path_));
  EXPECT_EQ(Words(other), (std::vector<std::string>{"ant", "zebra"}));
}

TEST_F(EntryCache, ChangeReplacesTheGroupAndAppendsItsNewRecord) {
  ASSERT_TRUE(cache_.Open(path_));
  const auto* dog = cache_.Add(Noun("dog", "犬"));
  cache_.Add(Noun("cat", "猫"));
  // The dog record was obtained before cat was added, so records must keep their address while the
  // cache grows. The changed record moves from first place to last.
  const auto* hound = cache_.Change(dog, Noun("hound", "猟犬"));
  ASSERT_NE(hound, nullptr);
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"cat", "hound"}));
  EXPECT_EQ(cache_.GroupCount(), 2u);
  cache_.Reload();
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"cat", "hound"}));

  // A change the dictionary refuses leaves both the cache and the dictionary as they were.
  const auto* cat = cache_.At(0);
  // An empty Japanese field is refused. The checks below make sure that the old group was not
  // removed before the new one was turned down: same pointer, same Japanese, still two groups.
  EXPECT_EQ(cache_.Change(cat, Noun("cat", "")), nullptr);
  EXPECT_EQ(cache_.At(0), cat);
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"cat", "hound"}));
  EXPECT_EQ(cache_.At(0)->japanese, Sjis("猫"));
  EXPECT_EQ(cache_.GroupCount(), 2u);

  EXPECT_TRUE(cache_.Delete(cat));
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"hound"}));
  // The pointer was dropped by the call before, so the answer is false and the remaining group is
  // left alone.
  EXPECT_FALSE(cache_.Delete(cat));  // no longer cached
  EXPECT_EQ(cache_.GroupCount(), 1u);
}

TEST_F(EntryCache, ChangeAndDeleteActOnTheGroupOfTheCachedRecordNotOnALookAlike) {
  // Pairs of groups the dictionary keeps apart though kind, forms and Japanese are equal.
  struct Case {
    const char* what;
    ej::UDEntryGroupInfo_EX first, second;
  };
  // Each pair differs in one field only: priority 0 or 2, particle を or に, verb type 0 or 2. A
  // search by word and Japanese alone could hit the first group instead of the second.
  const Case cases[] = {
      {"priority", Noun("dog", "犬", 0), Noun("dog", "犬", 2)},
      {"particle", Verb("take", "取る", 0, "を"), Verb("take", "取る", 0, "に")},
      {"verb kind", Verb("take", "取る", 0, "を"), Verb("take", "取る", 2, "を")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder_.File(std::string(c.what) + ".VLZu");
    UserDictEntryCache cache;
    ASSERT_TRUE(cache.Open(path));
    ASSERT_NE(cache.Add(c.first), nullptr);
    const auto* second = cache.Add(c.second);
    ASSERT_NE(second, nullptr);

    // Starts from the cached record, so that everything but the Japanese stays as the dictionary
    // stored it.
    ej::UDEntryGroupInfo_EX changed = *second;
    changed.japanese = Sjis("別");
    // A verb's Japanese needs a verb ending, which 別 lacks, so verbs get 取り出す instead.
    if (changed.kind == 4) changed.japanese = Sjis("取り出す");
    ASSERT_NE(cache.Change(second, changed), nullptr);
    cache.Reload();
    // From here on records are looked up anew. The pointers from before the reload are not used
    // again, and neither order of the two groups is assumed.
    ASSERT_EQ(cache.Count(), 2u);
    // The first group is untouched.
    const bool firstKept = SameStoredGroup(*cache.At(0), ForStoring(c.first)) ||
                           SameStoredGroup(*cache.At(1), ForStoring(c.first));
    EXPECT_TRUE(firstKept);

    // Deleting the changed group leaves the first one alone too.
    const ej::UDEntryGroupInfo_EX* changedRecord =
        cache.At(0)->japanese == changed.japanese ? cache.At(0) : cache.At(1);
    // The two groups now differ in Japanese as well, so the checks after the reload can tell which
    // one was left.
    ASSERT_TRUE(cache.Delete(changedRecord));
    cache.Reload();
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.At(0)->japanese, c.first.japanese);
    EXPECT_EQ(cache.At(0)->priority, c.first.priority);
    EXPECT_EQ(cache.At(0)->verbType, c.first.verbType);
  }
}

TEST_F(EntryCache, AnIntransitiveVerbIsAddedAndChangedThoughItsRecordCarriesTheDefaultParticle) {
  ASSERT_TRUE(cache_.Open(path_));
  const auto* run = cache_.Add(Verb("run", "走る", 1, "を"));
  ASSERT_NE(run, nullptr);
  // The copy takes over the particle を, although an intransitive verb is stored without one.
  // Change and Delete must still find the stored group from such a record.
  ej::UDEntryGroupInfo_EX faster = *run;
  faster.priority = 2;
  const auto* changed = cache_.Change(run, faster);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->verbType, 1);
  EXPECT_EQ(changed->priority, 2);
  EXPECT_TRUE(cache_.Delete(changed));
  EXPECT_EQ(cache_.GroupCount(), 0u);
}

TEST_F(EntryCache, AForeignFileOrAMissingFolderDoesNotOpen) {
  const std::string text = folder_.File("notes.VLZu");
  std::ofstream(text) << "not a dictionary at all";
  EXPECT_FALSE(cache_.Open(text));
  EXPECT_FALSE(cache_.IsOpen());
  // After a failed open the cache holds no dictionary, and adding to it returns null.
  EXPECT_EQ(cache_.Add(Noun("cat", "猫")), nullptr);
  // Only the file is made when missing, not the folder above it.
  EXPECT_FALSE(cache_.Open(folder_.File("missing/folder.VLZu")));
  std::ifstream kept(text);
  std::string content;
  std::getline(kept, content);
  // The refused file must keep its content: opening may create a missing dictionary but not
  // overwrite something else.
  EXPECT_EQ(content, "not a dictionary at all");
}

// Runs `body` as a user who may not write the file: this process when it is such a user, else a
// child that gives up root for "nobody". True when the body held.
bool AsUserWithoutWriteRights(const std::string& path, const std::function<bool()>& body) {
  // File modes do not hold root back, so a root process cannot show the refusal itself and needs
  // the child below.
  if (::geteuid() != 0) return ::access(path.c_str(), W_OK) != 0 && body();
  // Giving up root cannot be undone, so it happens in a child and later tests keep their rights.
  // The child leaves through _exit, which skips the exit handlers it inherited.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is no longer root, setgid would be refused.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped && ::access(path.c_str(), W_OK) != 0 && body() ? 0 : 1);
  }
  int status = 0;
  // A failed fork, a crash and any exit status but 0 all count as false.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(EntryCache, AReadOnlyDictionaryOpensForReadingAndRefusesChanges) {
  {
    // The inner scope closes the writer before the mode is changed; rights are checked when a file
    // is opened, so a descriptor still open would keep write access.
    UserDictEntryCache writer;
    ASSERT_TRUE(writer.Open(path_));
    writer.Add(Noun("dog", "犬"));
  }
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  // The body returns one bool instead of using EXPECT, because a failure recorded in a child
  // process would not reach this one.
  EXPECT_TRUE(AsUserWithoutWriteRights(path_, [&] {
    UserDictEntryCache reader;
    return reader.Open(path_) && reader.Count() == 1 && HeadwordOf(*reader.At(0)) == "dog" &&
           reader.Add(Noun("cat", "猫")) == nullptr && !reader.Delete(reader.At(0)) && reader.Count() == 1;
  }));
  // Nothing changed in the file.
  ASSERT_TRUE(cache_.Open(path_));
  EXPECT_EQ(Words(cache_), (std::vector<std::string>{"dog"}));
}

}  // namespace
}  // namespace wordbook
