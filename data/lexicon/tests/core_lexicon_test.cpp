// The hand-written core lexicon: it compiles cleanly and passes the vocabulary check, knows
// every placeholder the punctuation pass emits and every one of the most common English words,
// drives the sentence-end facilities, and chains irregular forms to their base. The built
// System.VLZs passes the check too and stays under the format's 32 MiB offset limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "dictc/engine_resolver.h"
#include "dictc/fixture_dictionary.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/dictionary/forms/paraphrase_display.h"
#include "lexicon/dictionary_check.h"
#include "lexicon/gold_check.h"
#include "platform/text/cp932.h"

namespace {

// Reads the .lex files of the core folder, and no others, into one text in path order. Being a
// plain concatenation, it lets the files together stand as a single lexicon source for
// OpenLexicon.
std::string CoreText() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(QUOREL_LEXICON_CORE_DIR))
    if (e.path().extension() == ".lex") files.push_back(e.path());
  // A directory iterator returns entries in an unspecified order, so without the sort the text,
  // and whatever depends on the order of its entries, could differ from one machine to the next.
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // The added newline keeps the last line of a file that lacks one from running into the first
    // line of the next file. At worst it leaves a blank line between two files.
    all += s.str() + "\n";
  }
  return all;
}

// The lexicon is built on the first call and then shared by every CoreLexicon test in the process,
// so the cost is paid once. It is handed out const because a change made by one test would be seen
// by the others.
const ej::Dictionary_EX& Core() {
  static const ej::Dictionary_EX d = dictc::testing::OpenLexicon(CoreText());
  return d;
}

TEST(CoreLexicon, PassesTheVocabularyCheck) {
  lexicon::DictionaryReport r = lexicon::CheckDictionary(Core());
  // The streamed message is evaluated only when the expectation fails, that is when there is at
  // least one problem, so problems[0] is not reached on an empty list.
  EXPECT_TRUE(r.problems.empty()) << r.problems.size() << " problems, first: " << r.problems[0];
  EXPECT_GT(r.headwords, 1000u);
}

TEST(CoreLexicon, KnowsEveryPlaceholderOfThePunctuationPass) {
  for (const char* w : {"zxjCR",
                        "zxjDOTDOT",
                        "zxjPRDor0",
                        "zxjQMARKor0",
                        "zxjEXMRKor0",
                        "zxjQMARKorPRD",
                        "zxjEXMRKorPRD",
                        "zxjDASH",
                        "zxjOPENQ",
                        "zxjCLOSEQ",
                        "zxjBULLET",
                        "zxjTAB",
                        "zxjMINUS",
                        "zxjPLUS",
                        "zxjCOLON_NOSPACE",
                        "zxqHYPHEN",
                        ".",
                        ",",
                        ";",
                        ":",
                        "!",
                        "?",
                        "a.m",
                        "p.m"}) {
    // The lookup must have an entry before Current() is used, hence the ASSERT, which also ends
    // the test at the first unknown word. Being found is not enough: the first reading of the
    // first entry must carry a paraphrase too.
    auto e = Core().Lookup(w);
    ASSERT_FALSE(e.AtEnd()) << w;
    EXPECT_FALSE(e.Current().FinePOSes().Current().Paraphrases().AtEnd()) << w;
  }
}

TEST(CoreLexicon, KnowsTheMostCommonEnglishWords) {
  // The common-word list of the generation, contraction stems included.
  const char* const common =
      "the of to a and in that for is on it was he by with as at from be have an but are has his they "
      "will its were new would who not about this had or i their we which been more mr one other than up "
      "also two after some last when there people all if no out first she because can could over into only "
      "you most her may what three many so any now such before since under week say against down made "
      "during do those while just make much even like old through our off former still get where between "
      "long told don being today should high another back then next four five these how take did work part "
      "both very several among each think until use however my go help second big whether didn six "
      "yesterday early here good without too later might see less right few little number must know put far "
      "half come around never give show large move although doesn once near run mrs every seven away whose "
      "ms enough though within does isn again yet despite your great along find often eight almost certain "
      "something call toward really start wasn ever wouldn nine why soon am leave let nothing instead "
      "couldn behind across always begin try anything turn either aren together bad hasn bring sure tell "
      "below weren haven perhaps sometimes someone anyone ask miss thus beyond nor write everyone neither "
      "upon finally whom quite none except hadn maybe everybody mine nobody tomorrow yes shouldn therefore "
      "anybody somebody suddenly ten anywhere shall somewhere beneath nowhere towards ours theirs ain yours "
      "hers needn someplace anyhow mustn anyplace oughtn";
  // Contractions appear here as the part before the apostrophe: "don", "didn", "ain".
  std::istringstream words(common);
  std::string w;
  int count = 0;
  while (words >> w) {
    ++count;
    // Some words may be stored only with a capital, so either spelling will do: "mr" is also tried
    // as "Mr" and "i" as "I". The arithmetic holds only for a first letter from a to z, so words
    // added to the list must start in lower case.
    std::string capital = w;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    EXPECT_TRUE(!Core().Lookup(w).AtEnd() || !Core().Lookup(capital).AtEnd()) << w;
  }
  // Guards the list itself. Adjacent string literals join with nothing between them, so a line
  // without its closing blank would fuse two words, such as "they" and "will" into "theywill", and
  // the count would drop by one.
  EXPECT_EQ(count, 277);
}

TEST(CoreLexicon, DrivesTheSentenceEndFacilities) {
  auto* end = Core().GetCannotEndSentInterface();
  ASSERT_NE(end, nullptr);
  for (const char* w : {"Mr.", "Dr.", "e.g.", "Jan."}) EXPECT_TRUE(end->CannotEndSent(w)) << w;
  // The counter-case: an abbreviation that may close a sentence. Without it, a facility that
  // answered yes to everything would pass the loop above.
  EXPECT_FALSE(end->CannotEndSent("Inc."));
  auto* single = Core().GetSingleWordsWithPeriodsInterface();
  EXPECT_TRUE(single->IsSingleWordWithPeriods("U.S."));
  auto* gram = Core().GetGrammaticalFormWordsInterface();
  for (const char* w : {"the", "of", "and", "whether", "about"})
    EXPECT_TRUE(gram->IsGrammaticalFormWord(w)) << w;
  EXPECT_FALSE(gram->IsGrammaticalFormWord("apple"));
  const auto& periods = Core().GetAlmightyIdiomInterface()->IdiomList(0);
  // The search compares whole pairs, so "e.g." stored with a different number counts as absent.
  EXPECT_NE(std::find(periods.begin(), periods.end(), std::pair<std::string, std::uint32_t>{"e.g.", 3}),
            periods.end());
}

TEST(CoreLexicon, RomajiParticlesComeOutAsKana) {
  // Particles, conjunctions and interjections are written in the engine's romaji; a spelling it
  // does not know ("shikashi", "nitsuite") would reach the reader as Latin letters.
  std::size_t checked = 0;
  for (auto it = Core().Begin(); !it.AtEnd(); it.Advance())
    for (auto f = it.Current().FinePOSes(); !f.AtEnd(); f.Advance()) {
      ej::FinePOS_EX reading = f.Current();
      // Keeps only readings that are their own base. An inflected form such as "went" points to
      // the reading of another entry and is passed over.
      if (!(reading.BaseFinePOS() == reading)) continue;
      const int code = reading.Rep()->POSCode(reading.Position());
      for (auto p = reading.Paraphrases(); !p.AtEnd(); p.Advance()) {
        const std::string text = p.Current().Text();
        const auto target =
            static_cast<ej::TargetSymbol>(reading.Rep()->ParaphraseInflectionCode(p.Current().Position()));
        const std::string tag = ej::TargetSymbolName(target);
        // Only these three tags are checked. "zxj" is compared as a whole text, so a longer
        // paraphrase that merely begins with it is still checked.
        if ((tag != "PostP" && tag != "CONJ" && tag != "INTERJ") || text == "zxj") continue;
        // The conversion has to come before the letter scan. In CP932 the second byte of a kana
        // can equal an ASCII letter: ア is 0x83 0x41, and 0x41 is "A". In UTF-8 every byte of a
        // kana is 0x80 or above, so a letter found below is a real one.
        const std::string shown = platform::text::Cp932ToUtf8(
            ej::ParaphraseDisplayText(text, target, static_cast<ej::GrammarCode>(code)));
        ++checked;
        EXPECT_FALSE(shown.empty()) << it.Current().Headword() << ": " << text;
        for (char ch : shown)
          if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
            // This failure does not stop the test, so one run lists every bad spelling; the break
            // limits it to one report per paraphrase.
            ADD_FAILURE() << it.Current().Headword() << ": " << text << " shows Latin letters";
            break;
          }
      }
    }
  // If the filters above ever matched nothing, for example after a tag was renamed, the loop would
  // pass without testing anything; this minimum catches that.
  EXPECT_GT(checked, 100u);
}

TEST(CoreLexicon, IrregularFormsChainToTheirBase) {
  struct Case {
    const char* form;
    const char* base;
    const char* japanese;  // first paraphrase of the base, coded
  } cases[] = {{"went", "go", "{行}k-"},       {"eaten", "eat", "{食べ}-"},
               {"children", "child", "子供"},  {"was", "be", "BE"},
               {"did", "do", "zxj"},           {"lain", "lie", "{横たわ}r-"},
               {"thought", "think", "{思}w-"}, {"brought", "bring", "{持って来}-"}};
  for (const Case& c : cases) {
    // The form's first conjugated-form reading ("thought" is a noun of its own too).
    std::optional<ej::FinePOS_EX> base;
    // Both loops stop as soon as a base is found. For "thought" the noun reading is its own base
    // and is skipped, and the verb reading then leads to "think".
    for (auto e = Core().Lookup(c.form); !base && !e.AtEnd(); e.Advance())
      for (auto f = e.Current().FinePOSes(); !base && !f.AtEnd(); f.Advance())
        if (!(f.Current().BaseFinePOS() == f.Current())) base = f.Current().BaseFinePOS();
    ASSERT_TRUE(base) << c.form;
    EXPECT_EQ(base->Entry().Headword(), c.base) << c.form;
    // Paraphrases are stored in CP932 while the expected strings here are UTF-8. Only the first
    // one is compared, so reordering the paraphrases of a base verb can fail this test.
    EXPECT_EQ(platform::text::Cp932ToUtf8(base->Paraphrases().Current().Text()), c.japanese) << c.form;
  }
}

TEST(SystemDictionary, BuiltFilePassesTheCheckUnderTheOffsetLimit) {
  const std::string path = std::string(QUOREL_SYSTEM_DICTIONARY);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  // 1 << 25 is 33,554,432 bytes, or 32 MiB. The comparison is strict, so a file of exactly that
  // size fails.
  EXPECT_LT(st.st_size, 1 << 25);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ej::Dictionary_EX d = ej::OpenCompiledDictionary(fd);
  lexicon::DictionaryReport r = lexicon::CheckDictionary(d);
  EXPECT_TRUE(r.problems.empty()) << r.problems[0];
  // The core wins: its verb "eat" is the only one, with the core's first choice.
  auto eat = d.Lookup("eat");
  ASSERT_FALSE(eat.AtEnd());
  // Reads the first paraphrase of the first reading of the first entry, so another source placed
  // ahead of the core would show up here.
  EXPECT_EQ(platform::text::Cp932ToUtf8(eat.Current().FinePOSes().Current().Paraphrases().Current().Text()),
            "{食べ}-");
}

TEST(SystemDictionary, FirstChoicesAreTheOnesAReaderAccepts) {
  std::ifstream in(QUOREL_LEXICON_GOLD, std::ios::binary);
  if (!in) GTEST_SKIP() << QUOREL_LEXICON_GOLD << " is not there";
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  const auto rows = lexicon::ParseGoldList(text.str(), errors);
  ASSERT_TRUE(errors.empty()) << errors[0];
  // A high share of a shortened list would prove little, so the number of rows is checked before
  // the score.
  ASSERT_GT(rows.size(), 1800u);
  int fd = open(QUOREL_SYSTEM_DICTIONARY, O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const ej::Dictionary_EX d = ej::OpenCompiledDictionary(fd);
  const lexicon::GoldScore score = lexicon::ScoreAgainstGold(d, rows);
  // Collects one line for each rejected row, with "-" where the dictionary gave no first choice.
  // It is printed only if the share falls short.
  std::string misses;
  for (const auto& r : score.results)
    if (!r.accepted)
      misses += "\n  " + r.row.english + " (" + r.row.pos + "): " + (r.first.empty() ? "-" : r.first);
  // Raised as the lexicon grows; never lowered.
  constexpr double kRequired = 0.95;
  EXPECT_GE(score.Share(), kRequired)
      << score.accepted << " of " << rows.size() << " accepted; misses:" << misses;
}

}  // namespace
