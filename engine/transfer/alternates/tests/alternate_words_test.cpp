// Listing alternate words: admission, the current word first, particle groups, duplicates, the
// particle filter and the order.
#include "engine/transfer/alternates/alternate_words.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/transfer/alternates/candidate_facts.h"
#include "engine/transfer/tree/reading_facts.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

// An unknown name fails the test but still returns 0, so the rest of the test runs on and reports
// its own mismatches too.
GrammarCode Symbol(const char* name) {
  const auto code = FindGrammarSymbol(name);
  EXPECT_TRUE(code.has_value()) << name;
  return code.value_or(0);
}

// One paraphrase of a test entry. The defaults describe a plain noun with no rank and no flags, so
// a row spells out only the fields its case depends on.
struct P {
  const char* text;          // UTF-8, romanised working form or plain
  TargetSymbol jpPos = 134;  // N
  std::int16_t rank = 0;
  bool demote = false;
  bool learned = false;
};

// One reading with its paraphrases. The fields after the paraphrases are positional in the tables:
// three item strings, hidden, priority mark, demote, rank. A row that sets a late field must
// therefore write out the ones before it.
struct R {
  const char* symbol;
  std::vector<P> paraphrases;
  const char* item0 = "";
  const char* item1 = "";
  const char* item2 = "";
  bool hidden = false;
  int priorityMark = 0;
  bool demote = false;
  std::int16_t rank = 0;
};

// A dictionary of test entries; readings and paraphrases keep the order they are written in.
class Lexicon {
 public:
  explicit Lexicon(std::uint16_t kindCode = 1) : dictionary(CreateTemporaryDictionary()) {
    dictionary.SetKindCode(kindCode);
  }

  // Both loops run backwards, over readings and over the paraphrases of each, so the finished
  // entry has the order of the table. Tests in which a tie keeps the first candidate depend on
  // that order.
  void Add(const char* headword, const std::vector<R>& readings) {
    Entry_EX entry = dictionary.AddEntry(headword);
    EntryRep_EX& rep = *entry.Rep();
    // New records go first: add the last one first.
    for (auto r = readings.rbegin(); r != readings.rend(); ++r) {
      FinePOS_EX f = rep.AddFinePOS();
      rep.SetPOSCode(f.Position(), static_cast<std::int16_t>(Symbol(r->symbol)));
      rep.SetFinePOSClass(f.Position(), r->priorityMark);
      rep.SetFinePOSHidden(f.Position(), r->hidden);
      rep.SetFinePOSPreferred(f.Position(), r->demote);
      // The false picks the same one of the two numbers that ReadingRankNumber reads back.
      rep.SetPValue(f.Position(), r->rank, false);
      FormStringSet items;
      const char* texts[3] = {r->item0, r->item1, r->item2};
      // snprintf cuts an overlong text to the field and always ends it with a zero byte.
      for (int i = 0; i < 3; ++i) std::snprintf(items.field[i].data(), kFormStringFieldSize, "%s", texts[i]);
      rep.SetFormStrings(f.Position(), items);
      for (auto p = r->paraphrases.rbegin(); p != r->paraphrases.rend(); ++p) {
        Paraphrase_EX x = rep.AddParaphrase(f.Position());
        rep.SetParaphraseText(x.Position(), Sjis(p->text));
        rep.SetParaphraseInflectionCode(x.Position(), p->jpPos);
        rep.SetParaphraseRank(x.Position(), p->rank);
        rep.SetParaphrasePreferred(x.Position(), p->demote);
        // Identifiers start at 100 and never repeat within one lexicon, so no two paraphrases look
        // like copies of each other. They follow the order of insertion: in a single reading with
        // three paraphrases the last gets 100 and the first 102.
        rep.SetParaphraseValue(x.Position(), nextId_++);
        // Sets bit 0, the bit IsLearnedParaphrase tests. The paraphrase must already exist, as the
        // mark is stored through its handle.
        if (p->learned) dictionary.GetLearningInterface()->SetParaphraseMark(x, 1);
      }
    }
  }

  Dictionary_EX dictionary;

 private:
  std::int32_t nextId_ = 100;
};

// Builds the record of the word in the translation. The source symbol goes in as its grammar code,
// the form in which the listing compares parts of speech.
WordInfo Info(std::uint16_t targetPos, const char* sourceSymbol,
              std::uint16_t wordLength = kNoDictionaryWordLength) {
  WordInfo info;
  info.targetPartOfSpeech = targetPos;
  info.dictionaryWordLength = wordLength;
  info.sourcePartOfSpeech = GrammarSymbolCode(Symbol(sourceSymbol));
  return info;
}

// The order of the members matters. They are destroyed from last to first, so the emitted readings
// go before the context whose dictionary may own them.
struct Listing {
  std::unique_ptr<SynthesisContext> context;  // outlives the readings it hands out
  std::vector<EmittedAlternative> emitted;

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const EmittedAlternative& e : emitted) texts.push_back(platform::text::Cp932ToUtf8(e.text));
    return texts;
  }
};

Listing List(const char* source, const char* target, const WordInfo& info,
             const std::vector<Dictionary_EX>& dictionaries) {
  Listing l;
  // The callback holds a reference to the local listing, which is sound because emitting happens
  // during this call. Each alternative is copied, since the callback gets only a reference to it.
  l.context = SynthesizeAlternateWords(source, Sjis(target), info, dictionaries,
                                       [&](const EmittedAlternative& e) { l.emitted.push_back(e); });
  return l;
}

using Texts = std::vector<std::string>;

std::string ReadingHeadwordOf(const EmittedAlternative& e) { return ReadingHeadword(e.reading.finePOS); }

// Checks the two stages of the order: the candidate that best fits the target is moved to the
// front, and the others follow in byte order of their code page 932 text. Hiragana have smaller
// lead bytes than these kanji, so あおぷる and りんご come before 林檎.
TEST(AlternateWordsTest, TheWordClosestToTheTranslationComesFirstThenTheSortedRest) {
  Lexicon lex;
  lex.Add("apple", {{"N", {{"riNgo"}, {"林檎"}, {"aopuru"}}}});
  struct Case {
    const char* target;
    Texts texts;
  };
  // あお equals none of the texts but is the beginning of あおぷる, so a partial match is enough to
  // choose the front word.
  const Case cases[] = {
      {"林檎", {"林檎", "あおぷる", "りんご"}},
      {"りんご", {"りんご", "あおぷる", "林檎"}},
      {"あお", {"あおぷる", "りんご", "林檎"}},
      // Nothing in common: the first candidate stands for the word.
      {"桃", {"りんご", "あおぷる", "林檎"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List("apple", c.target, Info(0, "N"), {lex.dictionary}).Texts(), c.texts) << c.target;
  }
}

// Each row changes one condition that lets a paraphrase into the list or keeps it out. The
// expected texts are display texts, which is why the raw karu with target symbol 2 appears as かるい.
TEST(AlternateWordsTest, AdmissionByPartOfSpeechLearningAndVisibility) {
  struct Case {
    const char* what;
    std::vector<R> readings;
    const char* source;
    std::uint16_t targetPos;
    Texts texts;
  };
  // The rows with 0x0402 and 0x0403 share their high byte, so the empty list can only come from
  // the low byte.
  const Case cases[] = {
      {"only the matching part of speech", {{"N", {{"hikari"}}}, {"ADJ", {{"karu", 2}}}}, "N", 0, {"ひかり"}},
      {"the other part of speech", {{"N", {{"hikari"}}}, {"ADJ", {{"karu", 2}}}}, "ADJ", 0, {"かるい"}},
      {"a learned paraphrase of another part of speech",
       {{"N", {{"hikari"}}}, {"ADJ", {{"karu", 2, 0, false, true}}}},
       "N",
       0,
       {"ひかり", "かるい"}},
      {"a hidden reading", {{"N", {{"hikari"}}, "", "", "", true}, {"N", {{"akari"}}}}, "N", 0, {"あかり"}},
      {"class byte 2 lists nothing", {{"N", {{"hikari"}}}}, "N", 0x0402, {}},
      {"other class bytes list", {{"N", {{"hikari"}}}}, "N", 0x0403, {"ひかり"}},
      {"a paraphrase without text", {{"N", {{""}, {"akari"}}}}, "N", 0, {"あかり"}},
  };
  // A fresh lexicon for each row keeps the readings and learned marks of one case out of the next.
  for (const Case& c : cases) {
    Lexicon lex;
    lex.Add("light", c.readings);
    const Listing l = List("light", "ひかり", Info(c.targetPos, c.source), {lex.dictionary});
    EXPECT_EQ(l.Texts(), c.texts) << c.what;
  }
  // The learned adjective is listed for a noun, but its posMatch of 0 tells the caller that
  // learning alone admitted it.
  Lexicon lex;
  lex.Add("light", {{"N", {{"hikari"}}}, {"ADJ", {{"karu", 2, 0, false, true}}}});
  const Listing l = List("light", "ひかり", Info(0, "N"), {lex.dictionary});
  ASSERT_EQ(l.emitted.size(), 2u);
  EXPECT_EQ(l.emitted[0].posMatch, 1);
  EXPECT_EQ(l.emitted[1].posMatch, 0);
  // A source word with no entry gives an empty list, not an error.
  EXPECT_TRUE(List("pear", "ひかり", Info(0, "N"), {lex.dictionary}).emitted.empty());
}

// Follows one reading through to every field handed out. The P at the start of item 0 gives the
// tag {3, 1}, priority mark 5 becomes class 2, and a reading without particles leaves the phrase
// empty.
TEST(AlternateWordsTest, WhatIsHandedOutWithEachText) {
  Lexicon lex(10000);
  lex.Add("bank", {{"N", {{"giNkou"}}, "P1", "", "", false, 5}});
  const Listing l = List("bank", "ぎんこう", Info(0, "N"), {lex.dictionary});
  ASSERT_EQ(l.emitted.size(), 1u);
  const EmittedAlternative& e = l.emitted[0];
  EXPECT_EQ(e.kindCode, 10000);
  EXPECT_TRUE(e.userDictionary);
  EXPECT_TRUE(e.phrase.empty());
  EXPECT_EQ(e.formClass, 47);  // :N
  EXPECT_EQ(e.tag, (SenseTag{3, 1}));
  EXPECT_EQ(e.priorityClass, 2);
  EXPECT_EQ(e.posMatch, 1);
  EXPECT_FALSE(e.reading.IsNull());
  EXPECT_EQ(ReadingHeadwordOf(e), "bank");

  // Line ends in the source word are blanks.
  lex.Add("look up", {{"VT01", {{"siraberu"}}}});
  // The headword holds a blank and the source a line feed, so the lookup succeeds only if the two
  // are treated alike.
  EXPECT_EQ(List("look\nup", "しらべる", Info(0, "VT01"), {lex.dictionary}).Texts(), (Texts{"しらべる"}));
}

// The particles of the current word decide which phrases may replace it. With みる, which has none,
// every phrasal reading drops out; with しらべる the phrases that fit its groups stay, and みる, having
// no phrase, is sorted last.
TEST(AlternateWordsTest, ParticlesOfTheWordInTheTranslationDecideThePhrasesOffered) {
  Lexicon lex;
  // The text siraberu occurs twice on purpose, once with "up" and once with "up" and "on" in
  // separate items. The underscore in "up_to" stands for a blank, so that reading has the two
  // particle words up and to.
  lex.Add("look", {{"VT01", {{"siraberu"}}, "", "up"},
                   {"VT01", {{"sewa"}}, "", "after"},
                   {"VT01", {{"miru"}}},
                   {"VT01", {{"mitukeru"}}, "", "up"},
                   {"VT01", {{"soNkei"}}, "", "up_to"},
                   {"VT01", {{"siraberu"}}, "", "up", "on"},
                   {"VT01", {{"kaNgaeru"}}, "", "on"}});
  struct Case {
    const char* target;
    Texts texts;
  };
  const Case cases[] = {
      // No particle on the word: no phrasal alternative.
      {"みる", {"みる"}},
      // "look up": its groups are "up" and "up on" (the same text with other particles, offered
      // again); "up to" and "after" fit neither; "on" fits the second, after "up on".
      {"しらべる", {"しらべる", "みつける", "しらべる", "かんがえる", "みる"}},
  };
  for (const Case& c : cases) {
    const Listing l = List("look", c.target, Info(0, "VT01"), {lex.dictionary});
    EXPECT_EQ(l.Texts(), c.texts) << c.target;
  }
  // The groups stay in the context after the listing, so they can be looked at here. The group of
  // the current word is the first.
  const Listing l = List("look", "しらべる", Info(0, "VT01"), {lex.dictionary});
  ASSERT_EQ(l.context->groups.size(), 2u);
  EXPECT_EQ(l.context->groups[0].words, (std::vector<std::string>{"up"}));
  EXPECT_EQ(l.context->groups[1].words, (std::vector<std::string>{"up", "on"}));
  EXPECT_EQ(l.emitted[0].phrase, "look up");
}

// Two readings with the same text compete and one is offered. The rows go through the deciding
// facts in turn: demote flags, then the reading's rank, then the paraphrase's rank, and at last
// the order in the entry.
TEST(AlternateWordsTest, DuplicatesKeepTheBetterReading) {
  struct Case {
    const char* what;
    R first;
    R second;
    const char* kept;  // item 0 of the reading offered
  };
  const Case cases[] = {
      {"demoted reading loses",
       {"N", {{"giNkou"}}, "S1", "", "", false, 0, true},
       {"N", {{"giNkou"}}, "S2"},
       "S2"},
      {"demoted second loses",
       {"N", {{"giNkou"}}, "S1"},
       {"N", {{"giNkou"}}, "S2", "", "", false, 0, true},
       "S1"},
      {"demoted paraphrase loses", {"N", {{"giNkou", 134, 0, true}}, "S1"}, {"N", {{"giNkou"}}, "S2"}, "S2"},
      {"larger reading rank wins",
       {"N", {{"giNkou"}}, "S1", "", "", false, 0, false, 3},
       {"N", {{"giNkou"}}, "S2", "", "", false, 0, false, 7},
       "S2"},
      {"then larger paraphrase rank",
       {"N", {{"giNkou", 134, 9}}, "S1"},
       {"N", {{"giNkou", 134, 2}}, "S2"},
       "S1"},
      {"full tie keeps the first", {"N", {{"giNkou"}}, "S1"}, {"N", {{"giNkou"}}, "S2"}, "S1"},
  };
  for (const Case& c : cases) {
    Lexicon lex;
    // The dote reading matches the target and takes the front place, which leaves the two rivals
    // among the rest. Their item 0 begins with S, not P, so both have the tag {3, 0} and neither
    // supersedes the other before the tie is judged.
    lex.Add("bank", {{"N", {{"dote"}}, "S0"}, c.first, c.second});
    const Listing l = List("bank", "どて", Info(0, "N"), {lex.dictionary});
    // This must be an ASSERT, because the next line reads the second element. The rivals have the
    // same text, so only item 0 shows which one was kept.
    ASSERT_EQ(l.Texts(), (Texts{"どて", "ぎんこう"})) << c.what;
    EXPECT_EQ(ReadingItems(l.emitted[1].reading.finePOS)[0], c.kept) << c.what;
  }
}

// Builds a candidate without a dictionary, for the tests that call single steps of the listing.
// Its reading and paraphrase stay null, so it suits only steps that work on the text, phrase, tag
// and symbol.
AlternateCandidate Candidate(const char* text, const char* phrase = "", SenseTag tag = {},
                             std::int32_t symbol = 22) {
  AlternateCandidate c;
  c.text = text;
  c.phrase = phrase;
  const std::string p(phrase);
  // The particles start after the first blank: "w up on" gives 2, and from there the words are up
  // and on. Without a blank the start is 0.
  const auto blank = p.find(' ');
  c.particleStart = blank == std::string::npos ? 0 : static_cast<std::int16_t>(blank + 1);
  c.tag = tag;
  c.symbol = symbol;
  c.posMatch = 1;
  return c;
}

// The first candidate of each pair is the one checked; the second has the same text and supplies
// the rival tag.
TEST(AlternateWordsTest, SupersededCandidates) {
  struct Case {
    SenseTag p;
    SenseTag q;
    bool pDropped;
  };
  const Case cases[] = {
      {{0}, {3, 0}, true},         // a plain tag gives way to any other
      {{0}, {4, 1, 2}, true},      // even a strong one
      {{3, 1}, {3, 0}, true},      // a strong tag gives way to a weak one
      {{3, 1}, {4, 1, 2}, false},  // but not to another strong one
      {{3, 0}, {0}, false},        // a weak tag stays
      {{0}, {0}, false},           // two plain tags both stay
  };
  for (const Case& c : cases) {
    std::vector<AlternateCandidate> cs{Candidate("x", "", c.p), Candidate("x", "", c.q)};
    RemoveSupersededCandidates(cs);
    // A dropped candidate keeps its place with an empty text. Removing it would shift the indexes
    // by which particle groups and the current word refer to candidates.
    EXPECT_EQ(cs[0].text.empty(), c.pDropped) << c.p.kind << "/" << c.q.kind;
  }
}

// Covers how the word nearest to "abc" is chosen. In the first row "ab" and "abd" each share two
// characters, while "abc" shares three and gains one for being equal, so index 1 wins with 4
// against 2.
TEST(AlternateWordsTest, CurrentCandidateTies) {
  const std::int32_t matching = Symbol("N");
  const std::int32_t other = Symbol("ADJ");
  const std::uint32_t source = GrammarSymbolCode(Symbol("N"));
  struct Case {
    const char* what;
    std::vector<AlternateCandidate> candidates;
    int current;
  };
  // In the tie rows "ax" and "ay" both share just the a, so only the part of speech, the phrase or
  // the position can decide. Candidates with empty texts are passed over, and -1 means that none
  // was left.
  const Case cases[] = {
      {"longest common beginning", {Candidate("ab"), Candidate("abc"), Candidate("abd")}, 1},
      {"equal text scores one more", {Candidate("abcx"), Candidate("abc")}, 1},
      {"matching part of speech wins a tie",
       {Candidate("ax", "", {}, other), Candidate("ay", "", {}, matching)},
       1},
      {"a phrase wins a tie of non-matching",
       {Candidate("ax", "", {}, other), Candidate("ay", "a b", {}, other)},
       1},
      {"otherwise the first stays",
       {Candidate("ax", "", {}, matching), Candidate("ay", "", {}, matching)},
       0},
      {"texts only", {Candidate(""), Candidate("")}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindCurrentCandidate(c.candidates, "abc", source), c.current) << c.what;
}

// The texts are mostly chosen to point the other way, z before a, so a row passes only if the
// phrase or group rule is applied before the text.
TEST(AlternateWordsTest, OrderOfCandidates) {
  // Only the words and their places count here: up is at 0, on at 1 and to at 2, so "w up on"
  // comes before "w up to". No candidate list is passed to the comparison, so the candidate
  // indexes cannot play a part.
  const std::vector<ParticleGroup> groups{{0, {"up", "on", "to"}}, {1, {"out"}}};
  struct Case {
    AlternateCandidate a;
    AlternateCandidate b;
    bool aFirst;
  };
  // In the last row the lead byte 0x82 is larger than the letter a, 0x61. Compared as signed
  // characters it would be negative and the kana would wrongly come first.
  const Case cases[] = {
      {Candidate("b"), Candidate(""), true},                    // text before none
      {Candidate("z", "w up"), Candidate("a"), true},           // phrase before none
      {Candidate("z", "w up"), Candidate("a", "w out"), true},  // by group
      {Candidate("z", "w out"), Candidate("a", "w up"), false},
      {Candidate("z", "w up on"), Candidate("a", "w up to"), true},  // by the place in the group
      {Candidate("a", "w up to"), Candidate("z", "w up on"), false},
      {Candidate("z", "w up"), Candidate("a", "w up on"), true},  // ran out first
      {Candidate("z", "w on"), Candidate("a", "w up"), false},    // "up" stands before "on"
      {Candidate("a", "w up"), Candidate("b", "w up"), true},     // same words: by text
      {Candidate("ab"), Candidate("abc"), true},                  // a prefix first
      {Candidate("\x82\xa0"), Candidate("a"), false},             // bytes as unsigned
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareCandidates(c.a, c.b, groups), c.aFirst)
        << c.a.text << "|" << c.a.phrase << " vs " << c.b.text << "|" << c.b.phrase;
  }
}

// Standard sorts require a strict weak order and have undefined behaviour without one. The test
// tries every triple of the twelve candidates, 1728 in all, instead of a few chosen pairs.
TEST(AlternateWordsTest, OrderIsAStrictWeakOrder) {
  const std::vector<ParticleGroup> groups{{0, {"up", "on", "to"}}, {1, {"out"}}};
  // The mix holds the awkward kinds: "zip", which is in no group, alone and after a known word,
  // empty texts with and without a phrase, and equal texts with different phrases.
  const std::vector<AlternateCandidate> cs{Candidate("z", "w up"),
                                           Candidate("a", "w up on"),
                                           Candidate("b", "w up to"),
                                           Candidate("c", "w on"),
                                           Candidate("d", "w out"),
                                           Candidate("e", "w zip"),
                                           Candidate("f", "w up zip"),
                                           Candidate("a"),
                                           Candidate("b"),
                                           Candidate(""),
                                           Candidate("", "w up"),
                                           Candidate("y", "w up")};
  auto less = [&](const AlternateCandidate& a, const AlternateCandidate& b) {
    return CompareCandidates(a, b, groups);
  };
  for (const auto& a : cs) {
    // No candidate may come before itself; the next check adds that no two may each come before
    // the other.
    EXPECT_FALSE(less(a, a)) << a.text << "|" << a.phrase;
    for (const auto& b : cs) {
      EXPECT_FALSE(less(a, b) && less(b, a))
          << a.text << "|" << a.phrase << " / " << b.text << "|" << b.phrase;
      for (const auto& c : cs) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c)) << a.text << " " << b.text << " " << c.text;
        }
        // Incomparability is transitive as well.
        const bool ab = !less(a, b) && !less(b, a), bc = !less(b, c) && !less(c, b);
        if (ab && bc) {
          EXPECT_TRUE(!less(a, c) && !less(c, a)) << a.text << " " << b.text << " " << c.text;
        }
      }
    }
  }
}

// Each row fits one rule: the two words match when both or neither begin with a capital. Bank
// matches Boston though the words differ, but not banks, and an empty headword counts as having no
// capital.
TEST(AlternateWordsTest, HeadwordMatchesSource) {
  struct Case {
    const char* source;
    const char* headword;
    bool matches;
  };
  const Case cases[] = {
      {"bank", "bank", true},  {"bank", "Bank", false},  {"Bank", "bank", false}, {"Bank", "Boston", true},
      {"bank", "banks", true}, {"Bank", "banks", false}, {"", "", true},          {"x", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeadwordMatchesSource(c.source, c.headword), c.matches) << c.source << "/" << c.headword;
}

}  // namespace
}  // namespace ej
