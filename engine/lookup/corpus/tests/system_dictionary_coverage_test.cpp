// The built system dictionary behind the full lookup stack (system, user and sentence
// dictionaries, each rewriting with morphology), over the licence texts and manual pages of the
// machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <unordered_map>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "engine/lookup/corpus/english_prose.h"
#include "engine/lookup/corpus/stack_coverage.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"

namespace ej {
namespace {

class SystemDictionaryStack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    system_ =
        new Dictionary_EX(OpenCompiledDictionary(::open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC)));
    char path[] = "/tmp/quorel-lookup-user-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    userPath_ = new std::string(path);
    user_ = new Dictionary_EX(OpenUserDictionary(fd, true));  // an empty file becomes a new dictionary
    Dictionary_EX sentence = CreateTemporaryDictionary();
    sentence.SetKindCode(kSentenceDictionaryAKindCode);
    stack_ = new Dictionary_EX(MakeRewritingDictionaryStack({*system_, *user_, sentence}));
  }
  static void TearDownTestSuite() {
    delete stack_;
    delete user_;
    delete system_;
    ::unlink(userPath_->c_str());
    delete userPath_;
  }

  static Dictionary_EX* system_;
  static Dictionary_EX* user_;
  static Dictionary_EX* stack_;
  static std::string* userPath_;
};

// A manual page names its program and its neighbours' throughout; the translator leaves such an
// unknown word as written, which is right for a command. Which programs are installed differs
// from machine to machine, so these words are kept out of the floor.
bool NamesAnInstalledProgram(const std::string& word) {
  for (const char* dir : {"/usr/bin/", "/usr/sbin/", "/bin/", "/sbin/"}) {
    if (::access((dir + word).c_str(), X_OK) == 0) return true;
  }
  return false;
}

Dictionary_EX* SystemDictionaryStack::system_ = nullptr;
Dictionary_EX* SystemDictionaryStack::user_ = nullptr;
Dictionary_EX* SystemDictionaryStack::stack_ = nullptr;
std::string* SystemDictionaryStack::userPath_ = nullptr;

// The plural rules never give house from houses (nor any base ending in -se): the dictionary's
// own plural entries must, and through the stack they are found as written.
TEST_F(SystemDictionaryStack, PluralsThePluralRulesCannotDeriveAreListed) {
  for (const char* plural :
       {"houses",   "horses",    "courses",  "uses",     "cases",   "purposes", "responses",
        "licenses", "databases", "releases", "phrases",  "clauses", "causes",   "bases",
        "nurses",   "verses",    "promises", "expenses", "senses",  "premises"}) {
    auto it = stack_->Lookup(plural);
    ASSERT_FALSE(it.AtEnd()) << plural;
    bool noun = false;
    for (; !it.AtEnd(); it.Advance()) {
      for (auto f = it.Current().FinePOSes(); !f.AtEnd(); f.Advance()) {
        noun = noun || f.Current().Rep()->POSCode(f.Current().Position()) == 22;
      }
    }
    EXPECT_TRUE(noun) << plural << " has no noun reading";
  }
}

TEST_F(SystemDictionaryStack, GivesAlmostEveryRunningWordOfEnglishProseAReading) {
  const std::size_t pages =
      std::getenv("QUOREL_PROSE_PAGES") ? std::atoi(std::getenv("QUOREL_PROSE_PAGES")) : 400;
  std::vector<std::string> words;
  std::size_t sentences = 0;
  // The text each word was first seen in, or kManyTexts once a second text has it.
  constexpr std::size_t kManyTexts = static_cast<std::size_t>(-1);
  std::unordered_map<std::string, std::size_t> seenIn;
  const std::vector<std::string> texts = prose::MachineEnglishTexts(pages);
  for (std::size_t t = 0; t < texts.size(); ++t) {
    for (const std::string& sentence : prose::ProseSentences(texts[t], 6)) {
      ++sentences;
      for (std::string& w : prose::RunningWords(sentence)) {
        auto [at, fresh] = seenIn.emplace(w, t);
        if (!fresh && at->second != t) at->second = kManyTexts;
        words.push_back(std::move(w));
      }
    }
  }
  ASSERT_GT(words.size(), 50000u) << "too little English text on this machine";
  const prose::CoverageCounts c = prose::MeasureCoverage(words, *system_, *stack_);
  std::cout << sentences << " sentences, running words " << c.runningTotal << ", distinct " << c.distinctTotal
            << "\n"
            << "  exact lookup:        " << 100 * c.RunningShare(prose::WordCover::kExact) << "% running, "
            << 100 * c.DistinctShare(prose::WordCover::kExact) << "% distinct\n"
            << "  through the stack:   " << 100 * c.RunningShare(prose::WordCover::kStack) << "% running, "
            << 100 * c.DistinctShare(prose::WordCover::kStack) << "% distinct\n"
            << "  with pseudo-readings: " << 100 * c.RunningShare(prose::WordCover::kPseudo) << "% running, "
            << 100 * c.DistinctShare(prose::WordCover::kPseudo) << "% distinct\n  most frequent unknown:";
  for (std::size_t i = 0; i < std::min<std::size_t>(40, c.unknownByFrequency.size()); ++i) {
    std::cout << " " << c.unknownByFrequency[i].second << "(" << c.unknownByFrequency[i].first << ")";
  }
  std::cout << std::endl;
  // Which pages a machine has depends on what is installed; a word that only one page uses is that
  // program's own (an option, a file name, a term of its trade), like the names of programs.
  std::size_t programNames = 0;
  std::size_t onePageWords = 0;
  for (const auto& [n, word] : c.unknownByFrequency) {
    if (NamesAnInstalledProgram(word)) {
      programNames += n;
    } else if (seenIn[word] != kManyTexts) {
      onePageWords += n;
    }
  }
  const double coveredOrProgram =
      c.RunningShare(prose::WordCover::kPseudo) + static_cast<double>(programNames) / c.runningTotal;
  const double coveredOrOwn = coveredOrProgram + static_cast<double>(onePageWords) / c.runningTotal;
  std::cout << "  with the names of installed programs: " << 100 * coveredOrProgram << "% running\n"
            << "  and the words of a single page:      " << 100 * coveredOrOwn << "% running" << std::endl;
  EXPECT_GT(c.RunningShare(prose::WordCover::kStack), c.RunningShare(prose::WordCover::kExact));
  // What is still missing is mostly the options and files of single programs and identifiers of
  // code (see the most frequent unknown words). The floor guards the lookup and the lexicon
  // against losing what they reach today.
  EXPECT_GE(coveredOrOwn, 0.985);

  std::vector<std::string> licenceWords;
  for (const std::string& text : prose::MachineEnglishTexts(0)) {
    for (std::string& w : prose::RunningWords(text)) licenceWords.push_back(std::move(w));
  }
  const prose::CoverageCounts l = prose::MeasureCoverage(licenceWords, *system_, *stack_);
  std::cout << "licence texts alone: " << l.runningTotal << " running words; exact "
            << 100 * l.RunningShare(prose::WordCover::kExact) << "%, stack "
            << 100 * l.RunningShare(prose::WordCover::kStack) << "%, with pseudo-readings "
            << 100 * l.RunningShare(prose::WordCover::kPseudo) << "% (distinct "
            << 100 * l.DistinctShare(prose::WordCover::kPseudo) << "%)\n  unknown:";
  for (std::size_t i = 0; i < std::min<std::size_t>(25, l.unknownByFrequency.size()); ++i) {
    std::cout << " " << l.unknownByFrequency[i].second << "(" << l.unknownByFrequency[i].first << ")";
  }
  std::cout << std::endl;
  EXPECT_GE(l.RunningShare(prose::WordCover::kPseudo), 0.995);
}

}  // namespace
}  // namespace ej
