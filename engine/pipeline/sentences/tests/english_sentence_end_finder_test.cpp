/*
 * Checks where the sentence-end finder cuts English text, by punctuation, word lists, line layout
 * and explicit markers. FinderChain runs real tokenizer output through the finder and joins the
 * token texts back together with "|" at each EndOfSentence, so an expected string shows both the
 * cut and the side on which white space falls. Split builds a new chain for each text, with the
 * small fake lists or with none. Most tests are tables of text and expected cut, where
 * neighbouring rows often differ in just the condition under test.
 */
#include "engine/pipeline/sentences/english_sentence_end_finder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/pipeline/sentences/tests/english_chain.h"

namespace ej {
namespace {

// A word list answering from a fixed set of words.
struct WordSet {
  std::set<std::string> words;
  // The lookup is exact and case-sensitive, so the lists must hold each spelling that a case
  // relies on.
  bool Has(const char* w) const { return words.contains(w); }
};
struct FakeCannotBegin : CannotBeginSentInterface_, WordSet {
  bool CannotBeginSent(const char* w) override { return Has(w); }
};
struct FakeCannotEnd : CannotEndSentInterface_, WordSet {
  bool CannotEndSent(const char* w) override { return Has(w); }
};
struct FakeCanUseUp : CanUseUpPeriodInterface_, WordSet {
  bool CanUseUpPeriod(const char* w) override { return Has(w); }
};
struct FakeSingleWords : SingleWordsWithPeriodsInterface_, WordSet {
  bool IsSingleWordWithPeriods(const char* w) override { return Has(w); }
};
struct FakeLowerCase : LowerCaseWordsInterface_, WordSet {
  bool IsLowerCaseWord(const char* w) override { return Has(w); }
};
struct FakeIdioms : AlmightyIdiomInterface_ {
  // One empty list per index, kListCount in all, so IdiomList can return a reference for a list
  // the tests leave unfilled.
  std::vector<IdiomListType> lists = std::vector<IdiomListType>(kListCount);
  const IdiomListType& IdiomList(int list) override { return lists[static_cast<std::size_t>(list)]; }
};

// The lists of a small English dictionary.
struct Lists {
  FakeCannotBegin cannotBegin;
  FakeCannotEnd cannotEnd;
  FakeCanUseUp canUseUp;
  FakeSingleWords singleWords;
  FakeLowerCase lowerCase;
  FakeIdioms idioms;
  // Some entries carry their period and others do not, because the cases need both forms: "Mr" and
  // "Mr." are both listed as unable to end a sentence.
  Lists() {
    cannotBegin.words = {"etc"};
    cannotEnd.words = {"Mr", "Dr", "Mr.", "Dr.", "vs", "NASA"};
    canUseUp.words = {"etc.", "Inc.", "e.g."};
    singleWords.words = {"e.g."};
    lowerCase.words = {"She", "The", "nasa"};
    idioms.lists[0] = {{"et al.", 5}};  // "."
    idioms.lists[2] = {{"Yahoo!", 5}};  // "!"
  }
  // Hands out addresses of this object's members, so the Lists object must outlive whatever uses
  // the result.
  SentenceWordLists Get() { return {&idioms, &cannotBegin, &cannotEnd, &canUseUp, &singleWords, &lowerCase}; }
};

struct FinderChain : testing::EnglishChain {
  TokenIndexSet labels;
  EnglishSentenceEndFinder finder;
  FinderChain(std::string_view text, const SentenceWordLists* lists) : EnglishChain(text) {
    finder.SetProducer(&tokenizer);
    finder.SetTokenFactory(&factory);
    finder.SetTextStore(&store);
    finder.SetLabelPeriods(&labels);
    // Without lists the setter is not called at all, so the finder stays as it was constructed.
    if (lists) finder.SetSentenceWordLists(*lists);
  }
  // The sentences as their texts, "|" between them; "<IEOS>" marks an ignored end.
  std::string Sentences() {
    std::string out, current;
    for (int n = 0; n < 100000; ++n) {
      const Token t = finder.NextToken();
      const int kind = TokenKindOf(t);
      if (kind == tk::EndOfText) break;
      if (kind == tk::EndOfSentence) {
        out += current + "|";
        current.clear();
        continue;
      }
      if (kind == tk::IgnoredEndOfSentence) current += "<IEOS>";
      // An inserted Newline has no text in the store and would otherwise vanish from the result;
      // one from the input is added by the next line.
      if (kind == tk::Newline && !store.TextOf(t)) current += "\n";  // an inserted line end
      if (auto text = store.TextOf(t)) current += *text;
    }
    return out + current;
  }
};

// The lists are declared before the chain and so destroyed after it, which keeps the finder's
// pointers valid for its whole life.
std::string Split(std::string_view text, bool withLists = true) {
  Lists lists;
  SentenceWordLists l = lists.Get();
  FinderChain chain(text, withLists ? &l : nullptr);
  return chain.Sentences();
}

// One case per period rule (the numbers follow the order in which the rules are tried).
TEST(EnglishSentenceEndFinder, PeriodRules) {
  struct Case {
    const char* name;
    const char* text;
    const char* sentences;
  };
  // Since the rules are tried in order, a row must get past the earlier ones to reach its own. "He
  // left.\nshe stayed." is cut although a lower-case word follows, while "He left. she stayed." is
  // not: the line end decides first. "Acme Inc.\nand" stays whole because "Inc." is in canUseUp.
  // White space after a cut belongs to the next sentence. Where the text stops without an end of
  // its own, as in "1. Introduction", the expected string has an inserted "\n" before the last
  // "|".
  const Case cases[] = {
      {"1 no word after", "He left.", "He left.|"},
      {"2 blank line after", "See the U.S.\n\nthen", "See the U.S.|\n\nthen\n|"},
      {"3 idiom", "Smith et al. Found it.", "Smith et al. Found it.|"},
      {"4 line end, no absorbing", "He left.\nshe stayed.", "He left.|\nshe stayed.|"},
      {"4 line end, absorbed", "Made by Acme Inc.\nand others.", "Made by Acme Inc.\nand others.|"},
      {"5 label period", "1. Introduction", "1. Introduction\n|"},
      {"6 lower case next", "He left. she stayed.", "He left. she stayed.|"},
      {"7 closer next", "He (left.) Then", "He (left.)| Then\n|"},
      {"8 cannot begin", "Pens, ink. etc. are here.", "Pens, ink. etc. are here.|"},
      {"9 period at start", "x\n. A b.", "x|\n. A b.|"},
      {"10 initials", "Ask J. Smith now.", "Ask J. Smith now.|"},
      {"10 initials, common word", "Ask J. The end.", "Ask J.| The end.|"},
      {"11 U.S.", "He joined the U.S. Army in May.", "He joined the U.S. Army in May.|"},
      {"12 p.m.", "Meet at 5 p.m. EST tomorrow.", "Meet at 5 p.m. EST tomorrow.|"},
      {"13 number abbreviation", "See Fig. 3 for details.", "See Fig. 3 for details.|"},
      {"14 cannot end", "Ask Mr. Smith now.", "Ask Mr. Smith now.|"},
      {"14 lifted for an acronym", "Ask NASA. I know.", "Ask NASA.| I know.|"},
      {"15 bracketed acronym", "Made by Acme Inc. (ACME) here.", "Made by Acme Inc. (ACME) here.|"},
      {"16 dotted word", "Read i.e. The Guardian today.", "Read i.e. The Guardian today.|"},
      {"17 otherwise", "He left. She stayed.", "He left.| She stayed.|"},
  };
  for (const Case& c : cases) {
    // The row's name is printed on failure, which tells which rule broke.
    EXPECT_EQ(Split(c.text), c.sentences) << c.name;
  }
}

TEST(EnglishSentenceEndFinder, MarksQuestionsClosersAndDashes) {
  struct Case {
    const char* text;
    const char* sentences;
  };
  // The word after the mark decides in the first four rows: "he" and "and" keep the sentence
  // going, "He" and "Then" start a new one. "Yahoo!" is a listed idiom, so even "Today" does not
  // split there. Before a line that begins with a dash the cut falls after the line end, not in
  // front of it.
  const Case cases[] = {
      {"Why? he asked.", "Why? he asked.|"},
      {"Why? He asked.", "Why?| He asked.|"},
      {"He said \"Go!\" Then left.", "He said \"Go!\"| Then left.|"},
      {"He said \"Go!\" and left.", "He said \"Go!\" and left.|"},
      {"Visit Yahoo! Today.", "Visit Yahoo! Today.|"},
      {"(It rained.) Then", "(It rained.)| Then\n|"},
      {"one thing\n- Another thing", "one thing\n|- Another thing\n|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.text), c.sentences) << c.text;
  }
}

TEST(EnglishSentenceEndFinder, LineLayout) {
  struct Case {
    const char* name;
    const char* text;
    const char* sentences;
  };
  // A blank line or a short heading line is cut before its line end, so the "\n" opens the next
  // sentence. The last two rows both have a semicolon at a line end, and only the text that begins
  // with "Whereas" is cut there.
  const Case cases[] = {
      {"blank line", "first part\n\nsecond part", "first part|\n\nsecond part\n|"},
      {"short line (a heading)", "Introduction\nThe text goes on here.",
       "Introduction|\nThe text goes on here.|"},
      {"long line continues", "This line is far too long to be a heading of any kind\nSo it goes on.",
       "This line is far too long to be a heading of any kind\nSo it goes on.|"},
      {"label line with indented continuation",
       "Note: the first line of a long label text goes on\n   and on\nNext line here is long enough, really.",
       "Note: the first line of a long label text goes on\n   and on|\nNext line here is long enough, "
       "really.|"},
      {"whereas", "Whereas the parties agree on many things;\nnow therefore",
       "Whereas the parties agree on many things;|\nnow therefore\n|"},
      {"semicolon without whereas", "The parties agree on very many things here;\nnow therefore",
       "The parties agree on very many things here;\nnow therefore\n|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.text), c.sentences) << c.name;
  }
}

TEST(EnglishSentenceEndFinder, ExplicitEndsSeparatorsAndContinuations) {
  struct Case {
    const char* text;
    const char* sentences;
  };
  // In the first row the ignored end keeps its text after "<IEOS>", while the second %END% is the
  // real end and appears as "|". In the separator row the line end is inserted after "some text ",
  // and "=====" with its space then stands as a sentence alone.
  const Case cases[] = {
      // Two adjacent ends end one sentence; the first is ignored.
      {"one%END%%END%two", "one<IEOS>%END%|two\n|"},
      // An end with only white space before it ends nothing.
      {"  %END%two.", "  <IEOS>%END%two.|"},
      // A continuation marker after an end keeps the sentence going.
      {"He left. %CONT%She stayed.", "He left. %CONT%She stayed.|"},
      {"He left.%CONT% She stayed.", "He left.%CONT% She stayed.|"},
      // A separator forms a sentence of its own, after an inserted line end.
      {"some text ===== more text", "some text \n|===== |more text\n|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.text), c.sentences) << c.text;
  }
}

TEST(EnglishSentenceEndFinder, WithoutListsSplitsByPunctuationAndLayout) {
  // "Fig. 3" stays together even without lists, so number abbreviations do not depend on them.
  EXPECT_EQ(Split("He left. She stayed. Fig. 3 shows it.", false),
            "He left.| She stayed.| Fig. 3 shows it.|");
  // No list says that "Mr" cannot end a sentence.
  EXPECT_EQ(Split("Ask Mr. Smith.", false), "Ask Mr.| Smith.|");
}

TEST(EnglishSentenceEndFinder, ListsComeFromTheFirstDictionaryOfferingThem) {
  EnglishSentenceEndFinder finder;
  // A default-constructed dictionary offers no lists, so the pointers must stay null, a state in
  // which the finder still has to work.
  finder.SetDictionaries({Dictionary_EX()});
  EXPECT_EQ(finder.word_lists().idioms, nullptr);
  EXPECT_EQ(finder.word_lists().cannotEnd, nullptr);
}

TEST(EnglishSentenceEndFinder, NumberAbbreviationsIgnoreCase) {
  // The word is passed without its final period: "Sept" matches and "Sep." does not. Inner periods
  // count, so "a.d" matches and "ad" does not.
  for (const char* w : {"no", "No", "FIG", "a.d", "Sept", "eqns"})
    EXPECT_TRUE(EnglishSentenceEndFinder::IsNumberAbbreviation(w)) << w;
  for (const char* w : {"n", "figure", "ad", "Sep."})
    EXPECT_FALSE(EnglishSentenceEndFinder::IsNumberAbbreviation(w)) << w;
}

}  // namespace
}  // namespace ej
