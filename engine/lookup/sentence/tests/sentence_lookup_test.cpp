// The lookup of whole sentences: tokens through the punctuation pass into a sentence context,
// then through the dictionary stack into the chart.
#include "engine/lookup/sentence/sentence_lookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "dictc/fixture_dictionary.h"
#include "engine/analysis/chart/chart_readings.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/punctuation/punctuation_pass.h"
#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/lookup/sentence/reading_filters.h"
#include "engine/lookup/sentence/technical_readings.h"
#include "engine/lookup/stack/rewriting_composite_dictionary.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {
namespace {

// The lexicon nearly every test looks words up in, opened on first use and shared from then on, so
// a test that has to change a dictionary builds its own. Its gaps matter as much as its entries:
// "New York Stock" is missing, london stands only in lower case, and the two server readings give
// domain 20 different strengths. An entry added here can change reading counts asserted further
// down.
const Dictionary_EX& System() {
  static const Dictionary_EX d = dictc::testing::OpenLexicon(R"(@dict kind=1
the
  ART
    = sono
is
  VI01
    = "de aru"
New
  ADJ
    = atarashii
New York
  N t=@sb.
    = nyu-yo-ku :N
York
  N t=@sb.
    = yo-ku :N
New York Stock Exchange
  N t=@sb.
    = shoukentorihikisho :N
U.S.
  N t=@sb.
    = beikoku :N
big
  ADJ
    = ookii
table
  N t=@sb.
    = teeburu :N
london
  N t=@sb.
    = rondon :N
server
  N t=SSSC1101110M0__
    = sa-ba- :N sem="N artifact"
    domain 20=3
  N t=SSSC1101110M0__
    = sa-ba-2 :N
    domain 20=5
from
  PREP t=from_to
    = kara
  PREP t=x/from_tomorrow
    = kara2
  PREP t=x/from_till
    = kara3
.
  PRD
    = zxj
)");
  return d;
}

// One input token. A null text leaves the token without text, which is how the end of the sentence
// is passed.
struct T {
  int kind;
  const char* text;
};

// Each lookup builds a new sentence context and leaves it in context_, where the helpers read the
// chart. A test must therefore finish checking one lookup before it starts the next. The token
// factory and the text store serve all lookups of a test.
class SentenceLookup : public ::testing::Test {
 protected:
  // A part-of-speech mark over the words first to last (word indices, turned into the words'
  // character offsets once the punctuation pass has made the words).
  struct WordMark {
    // Handed to MergePosMark unchanged, so it may carry the literal bit.
    std::uint16_t code;
    std::size_t first;
    std::size_t last;
  };

  // Runs the sentence (words separated by blanks unless glued) and returns the status.
  std::uint16_t Look(std::initializer_list<T> list, const Dictionary_EX& stack,
                     const std::vector<WordMark>& marks = {}) {
    return LookList(std::vector<T>(list), stack, marks);
  }
  // The whole path of a test sentence: tokens get their texts, the punctuation pass turns them
  // into words, spans and notes, the context takes these over, the marks are merged, and only then
  // does the lookup fill the chart. The pass and the lookup work with the same stack.
  std::uint16_t LookList(const std::vector<T>& list, const Dictionary_EX& stack,
                         const std::vector<WordMark>& marks = {}) {
    std::vector<Token> tokens;
    for (const T& t : list) {
      Token token = factory_.NewToken(t.kind);
      if (t.text != nullptr) store_.SetText(token, t.text);
      tokens.push_back(token);
    }
    std::vector<SentenceWord> words;
    std::vector<WordSpan> spans;
    std::vector<PlaceholderNote> notes;
    PunctuationPass pass(factory_);
    pass.SetTextStore(&store_);
    pass.SetDictionary(stack);
    pass.Run(words, spans, notes, tokens);
    // Replacing the context drops the chart of the previous lookup, so cleared cells and flags
    // cannot leak from one run of a test into the next.
    context_ = std::make_unique<SentenceContext>(DictionaryPreferenceWeights());
    context_->textStore = &store_;
    context_->tokens = tokens;
    context_->AssignWords(words, spans, notes, false);
    context_->priorityB = priorityB_;
    // Marks can be merged only now, since their character offsets are read from the words the
    // context has just been given. A refused mark fails here instead of showing up later as an
    // unexplained chart.
    for (const WordMark& m : marks) {
      PosMark merged;
      const PosMark mark{m.code, context_->words[m.first].start, context_->words[m.last].end};
      EXPECT_EQ(MergePosMark(*context_, mark, merged), kStatusTranslated);
    }
    // Emptied before each run, so that unknown_ holds the words of the latest sentence alone.
    unknown_.clear();
    return LookUpSentence(*context_, &SentenceLookup::Note, this, 0, stack);
  }
  std::uint16_t Look(std::initializer_list<T> list) { return Look(list, Stack()); }

  // Built once around the shared lexicon. Tests that add dictionaries to that lexicon make a stack
  // of their own with System() in front.
  static const Dictionary_EX& Stack() {
    static const Dictionary_EX s = MakeRewritingDictionaryStack({System()});
    return s;
  }
  // Static because the lookup takes a plain function and a data pointer; data brings the fixture
  // back. Words are kept in the order in which they are reported.
  static void Note(const char* text, std::uint16_t, void* data) {
    static_cast<SentenceLookup*>(data)->unknown_.push_back(text);
  }

  // The readings of the words first to last: "headword:POS name" each.
  std::vector<std::string> Readings(std::size_t first, std::size_t last) {
    std::vector<std::string> out;
    // A cell is addressed by its number of words less one and by its last word: words 1 to 3 are
    // Cell(2, 3). The helpers take first and last instead, so the two notations must not be mixed
    // in a test.
    ChartCell& cell = context_->Cell(last - first, last);
    for (std::size_t e = 0; e < cell.edgeCount; ++e) {
      const FinePOS_EX& r = EntriesOfChartWord(cell.edges[e]);
      out.push_back(r.Entry().Headword() + ":" +
                    GrammarSymbolName(static_cast<GrammarCode>(r.Rep()->POSCode(r.Position()))));
    }
    return out;
  }
  // Zero means that the span has no reading, whether none was ever entered or a stronger span
  // cleared it.
  std::size_t EdgeCount(std::size_t first, std::size_t last) {
    return context_->Cell(last - first, last).edgeCount;
  }

  // The readings of a cell in edge order as POS codes.
  std::vector<int> Codes(std::size_t first, std::size_t last) {
    std::vector<int> out;
    // The same walk as in Readings, without the headword: enough where the readings of one span
    // differ only in their part of speech.
    ChartCell& cell = context_->Cell(last - first, last);
    for (std::size_t e = 0; e < cell.edgeCount; ++e) {
      const FinePOS_EX& r = EntriesOfChartWord(cell.edges[e]);
      out.push_back(r.Rep()->POSCode(r.Position()));
    }
    return out;
  }
  bool CellHasFlag(std::size_t first, std::size_t last, std::uint16_t flag) {
    return context_->Cell(last - first, last).HasFlag(flag);
  }
  // The words as tokens separated by blanks, then a period and the end.
  static std::vector<T> Sentence(std::initializer_list<const char*> texts) {
    // No blank goes before the period: the texts qa and qb give five tokens, namely qa, a blank,
    // qb, the period and the end.
    std::vector<T> out;
    for (const char* t : texts) {
      if (!out.empty()) out.push_back(kSpace);
      out.push_back({tk::Word, t});
    }
    out.push_back({tk::Period, "."});
    out.push_back({tk::EndOfSentence, nullptr});
    return out;
  }
  static constexpr T kSpace{tk::Space, " "};
  // Copied into every new context, so a change counts from the next lookup on. With 1 a user's
  // priority entry claims its span, with 0 it is read like other entries.
  std::uint8_t priorityB_ = 1;
  // Holds the core lock for the whole test. It is declared before the factory, the store and the
  // context, so it is released only after they are destroyed.
  TranslationCoreGuard guard_;
  TokenFactory factory_;
  TokenTextStore store_;
  // The context keeps a plain pointer to store_, which must outlive it; declaring the context
  // after the store ensures that.
  std::unique_ptr<SentenceContext> context_;
  std::vector<std::string> unknown_;
};

using S = std::vector<std::string>;
constexpr T kSp{tk::Space, " "};
constexpr T kEnd{tk::EndOfSentence, nullptr};
T W(const char* text) { return {tk::Word, text}; }
constexpr T kPrd{tk::Period, "."};

// The chart is checked at three lengths: a two-word key, a four-word key reached through a
// three-word prefix that is no entry, and an abbreviation typed as separate tokens.
TEST_F(SentenceLookup, WordSequencesGrowWhileTheDictionarySaysLongerKeysExist) {
  EXPECT_EQ(Look({W("New"), kSp, W("York"), kSp, W("is"), kSp, W("big"), kPrd, kEnd}), kStatusTranslated);
  EXPECT_EQ(Readings(0, 1), (S{"New York:N", "(capseq):N"}));  // also a capitalised run
  EXPECT_EQ(Readings(1, 1), S{"York:N"});                      // looked up again as a start word
  // "York is" begins no key, so the span stays empty although both of its words have entries.
  EXPECT_EQ(EdgeCount(1, 2), 0u);
  // "New York Stock" is no headword, but a longer key begins with it: the lookup goes on.
  EXPECT_EQ(Look({W("New"), kSp, W("York"), kSp, W("Stock"), kSp, W("Exchange"), kSp, W("is"), kSp, W("big"),
                  kPrd, kEnd}),
            kStatusTranslated);
  EXPECT_EQ(Readings(0, 3), (S{"New York Stock Exchange:N", "(capseq):N"}));
  // U.S. written as U, ".", S, "." without blanks is looked up as U.S. and entered without the
  // final period.
  EXPECT_EQ(Look({W("U"), kPrd, W("S"), kPrd, kEnd}), kStatusTranslated);
  // The abbreviation covers two words of the chart, so its reading is found in the span 0 to 1 and
  // not in a single cell.
  EXPECT_EQ(Readings(0, 1), S{"U.S.:N"});
}

// Three outcomes are told apart: no unknown word, some, and most. The last needs both a large
// enough share and a large enough number of unknown words, and the sentences below miss each
// condition in turn.
TEST_F(SentenceLookup, StatusCountsTheUnknownWordsAndReportsThem) {
  EXPECT_EQ(Look({W("the"), kSp, W("qzx"), kPrd, kEnd}), kStatusSomeWordsUnknown);
  EXPECT_EQ(unknown_, S{"qzx"});
  // Five unknown words of nine: 57; an identifier is not counted.
  EXPECT_EQ(Look({W("qa"), kSp, W("qb"), kSp, W("qc"), kSp, W("qd"), kSp, W("qe"), kSp, W("the"), kSp,
                  W("big"), kSp, W("table"), kPrd, kEnd}),
            kStatusMostWordsUnknown);
  // The same five unknown words with one more known word. Counted with the period as above, they
  // are now five of ten, which is half and no longer most.
  EXPECT_EQ(Look({W("qa"), kSp, W("qb"), kSp, W("qc"), kSp, W("qd"), kSp, W("qe"), kSp, W("the"), kSp,
                  W("big"), kSp, W("table"), kSp, W("is"), kPrd, kEnd}),
            kStatusSomeWordsUnknown);
  // Four unknown words of four are still only some: most takes five or more.
  EXPECT_EQ(Look({W("qa"), kSp, W("qb"), kSp, W("qc"), kSp, W("qd"), kPrd, kEnd}), kStatusSomeWordsUnknown);
  // The lexicon has no such entry, yet the mixture of letters and digits gets a noun reading and
  // leaves the status untouched.
  EXPECT_EQ(Look({W("R2D2"), kSp, W("is"), kPrd, kEnd}), kStatusTranslated);
  EXPECT_EQ(Readings(0, 0), S{"R2D2:N"});
}

TEST_F(SentenceLookup, NumbersOrdinalsInitialsAndCapitals) {
  EXPECT_EQ(
      Look(
          {W("the"), kSp, {tk::Number, "1998"}, kSp, W("12th"), kSp, W("NATO"), kSp, W("table"), kPrd, kEnd}),
      kStatusTranslated);
  // 1998 passes both number tests, being within the year range and made of digits, so it gets two
  // readings, the year first.
  EXPECT_EQ(Readings(1, 1), (S{"1998:YEAR", "1998:DECINUMBER"}));
  ASSERT_EQ(EdgeCount(2, 2), 1u);
  EXPECT_EQ(Readings(3, 3), S{"NATO:ALLCAPWORD"});
  const FinePOS_EX& nato = EntriesOfChartWord(context_->Cell(0, 3).edges[0]);
  // The reading made for the capital word carries the word itself between braces as its
  // translation.
  EXPECT_EQ(nato.Paraphrases().Current().Text(), "{ NATO }");
  // Three capital words in a row get no capital readings (they are unknown).
  Look({W("NATO"), kSp, W("EUX"), kSp, W("UNX"), kSp, W("is"), kPrd, kEnd});
  for (const std::string& r : Readings(0, 0)) EXPECT_NE(r, "NATO:ALLCAPWORD");  // guesses only
  EXPECT_EQ(Readings(0, 0).size(), 6u);
  // An initial sequence the dictionary lacks gets a proper-noun reading, not an empty one.
  Look({W("A.B."), kSp, W("is"), kPrd, kEnd});
  ASSERT_EQ(EdgeCount(0, 0), 1u);
  const FinePOS_EX& initials = EntriesOfChartWord(context_->Cell(0, 0).edges[0]);
  // 22 is the code whose name appears as N in the readings.
  EXPECT_EQ(initials.Rep()->POSCode(initials.Position()), 22);
  EXPECT_EQ(initials.Paraphrases().Current().Text(), "zxqUSE_SURFACE_FORM");
  EXPECT_EQ(initials.Rep()->PValue(initials.Position(), false), -815);
}

// London finds only the lower-case headword, so a second noun reading with the capitalised
// spelling joins it. York has a headword written just like the word and gets nothing extra.
TEST_F(SentenceLookup, ProperNounReadingsForCapitalisedWordsOnlyLowerCaseHeadwordsMatched) {
  Look({W("the"), kSp, W("London"), kSp, W("table"), kPrd, kEnd});
  EXPECT_EQ(Readings(1, 1), (S{"london:N", "London:N"}));
  Look({W("the"), kSp, W("York"), kSp, W("table"), kPrd, kEnd});
  EXPECT_EQ(Readings(1, 1), S{"York:N"});
}

// Both sequences get readings under a made-up headword, since the lexicon has no entry for the
// whole.
TEST_F(SentenceLookup, HyphenAndCapitalSequences) {
  // The hyphen is a word of its own here, so the sequence covers words 1 to 3. Nothing tells its
  // part of speech, and five candidates are entered.
  Look({W("the"), kSp, W("well"), W("-"), W("known"), kSp, W("table"), kPrd, kEnd});
  EXPECT_EQ(Readings(1, 3), (S{"(hyphenseq):N", "(hyphenseq):VI01", "(hyphenseq):VT01", "(hyphenseq):ADJ",
                               "(hyphenseq):ADV"}));
  const FinePOS_EX& noun = EntriesOfChartWord(context_->Cell(2, 3).edges[0]);
  EXPECT_EQ(noun.Rep()->PValue(noun.Position(), false), -4096 * 3);
  // The lower-case "of" between two capitalised words does not end the run: words 1 to 3 form one
  // sequence.
  Look({W("the"), kSp, W("Bank"), kSp, W("of"), kSp, W("Qzxland"), kSp, W("is"), kPrd, kEnd});
  ASSERT_EQ(EdgeCount(1, 3), 1u);
  const FinePOS_EX& capseq = EntriesOfChartWord(context_->Cell(2, 3).edges[0]);
  EXPECT_EQ(capseq.Entry().Headword(), "(capseq)");
  EXPECT_EQ(capseq.Rep()->PValue(capseq.Position(), false), -24576);
  EXPECT_TRUE(context_->Cell(2, 3).HasFlag(cell::kCapitalSequence));
}

// One sentence serves both checks. Of the three readings of "from" one is dropped for its missing
// companion. The two server readings name domain 20 with 3 and 5, and the count is their maximum,
// not the sum 8.
TEST_F(SentenceLookup, CompanionFilterAndDomainCounts) {
  Look({W("from"), kSp, W("the"), kSp, W("server"), kPrd, kEnd});
  // from_tomorrow names a companion no reading of the sentence gives; from_till is built in.
  EXPECT_EQ(Readings(0, 0).size(), 2u);
  EXPECT_EQ(context_->domains.Count(20), 5u);  // the strongest of 3 and 5
}

TEST_F(SentenceLookup, ReadingsTheLearningStatisticsExcludeAreNotEntered) {
  // Learning data are set through the dictionary itself, so each of these tests fills a fresh
  // temporary one and leaves the shared lexicon alone.
  Dictionary_EX taught = CreateTemporaryDictionary();
  taught.SetKindCode(2);
  Entry_EX e = taught.AddEntry("gizmo");
  FinePOS_EX kept = e.Rep()->AddFinePOS();
  kept.Rep()->SetPOSCode(kept.Position(), 22);
  kept.Rep()->AddParaphrase(kept.Position());
  FinePOS_EX excluded = e.Rep()->AddFinePOS();
  excluded.Rep()->SetPOSCode(excluded.Position(), 3);
  excluded.Rep()->AddParaphrase(excluded.Position());
  // Only the second reading is marked. Both belong to the same entry, so the test shows that
  // exclusion works on single readings and not on the whole headword.
  taught.GetLearningInterface()->SetFinePOSMark(excluded, 1);
  Look({W("the"), kSp, W("gizmo"), kPrd, kEnd}, MakeRewritingDictionaryStack({System(), taught}));
  EXPECT_EQ(Readings(1, 1), S{"gizmo:N"});
}

// Both words start with a count of 7. Only the cell of "the" holds an adjunct, so its count reads
// 0 afterwards while the noun in the other cell keeps its 7.
TEST_F(SentenceLookup, ACellWithAnAdjunctReadingSuppressesTheLearnedCountsOfItsReadings) {
  Dictionary_EX taught = CreateTemporaryDictionary();
  taught.SetKindCode(2);
  // Returns the reading, so that its count can be asked for again after the lookup.
  const auto reading = [&](const char* word, std::uint32_t pos) {
    FinePOS_EX r = taught.AddEntry(word).Rep()->AddFinePOS();
    r.Rep()->SetPOSCode(r.Position(), pos);
    r.Rep()->AddParaphrase(r.Position());
    taught.GetLearningInterface()->SetFinePOSCount(r, 7);
    return r;
  };
  const FinePOS_EX article = reading("the", *FindGrammarSymbol("ART"));  // an adjunct
  const FinePOS_EX noun = reading("gizmo", 22);
  Look({W("the"), kSp, W("gizmo"), kPrd, kEnd}, MakeRewritingDictionaryStack({System(), taught}));
  // Asked of the dictionary's own learning interface: the effect is visible there and not just in
  // the chart.
  EXPECT_EQ(taught.GetLearningInterface()->GetFinePOSCount(article), 0u);
  EXPECT_EQ(taught.GetLearningInterface()->GetFinePOSCount(noun), 7u);
}

TEST_F(SentenceLookup, ADomainOutsideTheVocabularyIsSkippedNotFatal) {
  Dictionary_EX damaged = CreateTemporaryDictionary();
  damaged.SetKindCode(3);
  Entry_EX e = damaged.AddEntry("widget");
  FinePOS_EX r = e.Rep()->AddFinePOS();
  r.Rep()->SetPOSCode(r.Position(), 22);
  // The pair for domain 20 comes last on purpose: a count of 1 for it shows that the pairs before
  // it did not end the loop.
  r.Rep()->SetCodePairs(r.Position(), {{70, 4}, {0, 2}, {20, 1}});
  r.Rep()->AddParaphrase(r.Position());
  Dictionary_EX technical = CreateTemporaryDictionary();
  technical.SetKindCode(100);
  technical.SetStamp({1u << 19, 0});
  Entry_EX t = technical.AddEntry("widget");
  FinePOS_EX tr = t.Rep()->AddFinePOS();
  tr.Rep()->SetPOSCode(tr.Position(), 22);
  tr.Rep()->AddParaphrase(tr.Position());
  EXPECT_EQ(Look({W("the"), kSp, W("widget"), kPrd, kEnd},
                 MakeRewritingDictionaryStack({System(), damaged, technical})),
            kStatusTranslated);
  EXPECT_EQ(context_->domains.Count(20), 1u);
  EXPECT_EQ(Readings(1, 1).size(), 2u);  // the technical reading is not shadowed by a damaged set
}

// Two nouns stand in both dictionaries. What differs is the set of domains the system readings
// name: server has 20 alone, router has 20 and 32. That difference decides between dropping the
// technical reading and keeping it as a copy.
TEST_F(SentenceLookup, TechnicalReadingsAreDroppedOrShadowed) {
  Dictionary_EX technical = dictc::testing::OpenLexicon(R"(@dict kind=120 stamp=20
server
  N t=SSSC1101110M0__
    = sa-ba- :N
router
  N t=SSSC1101110M0__
    = ruuta :N
)");
  // Used in place of System(), whose server entry has two readings and would blur the count of one
  // expected below.
  Dictionary_EX system = dictc::testing::OpenLexicon(R"(@dict kind=1
server
  N t=SSSC1101110M0__
    = sa-ba- :N sem="N artifact"
    domain 20=1
router
  N t=SSSC1101110M0__
    = ruuta :N sem="N artifact"
    domain 20=1
    domain 32=1
the
  ART
    = sono
)");
  Look({W("the"), kSp, W("server"), kSp, W("router"), kPrd, kEnd},
       MakeRewritingDictionaryStack({system, technical}));
  // server: the system reading names exactly the technical dictionary's domain: dropped.
  EXPECT_EQ(EdgeCount(1, 1), 1u);
  // router: kept, now a shadow copy with the system noun's classes and class place N.
  ASSERT_EQ(EdgeCount(2, 2), 2u);
  const FinePOS_EX& shadow = EntriesOfChartWord(context_->Cell(0, 2).edges[1]);
  EXPECT_EQ(shadow.Entry().Headword(), "router");
  // A different Rep shows that the shadow is separate from the system reading.
  EXPECT_NE(shadow.Rep(), EntriesOfChartWord(context_->Cell(0, 2).edges[0]).Rep());
  FormStringSet strings;
  // The technical entry was written with M0 near the end of this string; the copy has N0 there and
  // agrees in every other place.
  EXPECT_EQ(std::string(shadow.Rep()->FormStrings(strings, shadow.Position()).field[0].data()),
            "SSSC1101110N0__");
  // The technical entry has no sem of its own, so a filled slot can only have come from the system
  // noun.
  EXPECT_FALSE(shadow.Paraphrases()
                   .Current()
                   .Rep()
                   ->SemanticSlotsInPlace(shadow.Paraphrases().Current().Position())[0]
                   .IsEmpty());
  // One shadow dictionary for router and none for server, whose technical reading was dropped
  // before a copy was needed.
  EXPECT_EQ(context_->shadowDictionaries.size(), 1u);
}

// Dictionary words of the given POS code and class, in a temporary dictionary of the kind.
struct Listed {
  const char* headword;
  int pos;
  // In the tests below 0 is an ordinary reading, 4 a fixed phrase, and 5, in a dictionary of kind
  // 10000, a user's priority entry.
  int readingClass;
};
// Each item gets one reading with one paraphrase. A headword may be listed twice with different
// parts of speech, as "qb qc qd" is below.
Dictionary_EX Listing(DictionaryKindCode kind, const std::vector<Listed>& words) {
  Dictionary_EX d = CreateTemporaryDictionary();
  d.SetKindCode(kind);
  for (const Listed& w : words) {
    Entry_EX e = d.AddEntry(w.headword);
    FinePOS_EX f = e.Rep()->AddFinePOS();
    f.Rep()->SetPOSCode(f.Position(), static_cast<std::int16_t>(w.pos));
    f.Rep()->SetFinePOSClass(f.Position(), w.readingClass);
    f.Rep()->AddParaphrase(f.Position());
  }
  return d;
}

constexpr int kNoun = 22;
constexpr int kAdjective = 3;

// Gives each single word a noun reading of its own, so an empty one-word cell later on means that
// the cell was cleared and not that the word was unknown. The items in more add the longer spans
// under test.
Dictionary_EX SevenWords(std::initializer_list<Listed> more) {
  std::vector<Listed> words = {{"qa", kNoun, 0}, {"qb", kNoun, 0}, {"qc", kNoun, 0}, {"qd", kNoun, 0},
                               {"qe", kNoun, 0}, {"qf", kNoun, 0}, {"qg", kNoun, 0}};
  words.insert(words.end(), more.begin(), more.end());
  return Listing(2, words);
}

TEST_F(SentenceLookup, AUserPrioritySpanClearsEverySpanThatOverlapsIt) {
  const Dictionary_EX others = SevenWords({{"qa qb qc qd qe", kNoun, 0},
                                           {"qd qe qf qg", kNoun, 0},
                                           {"qc qd", kNoun, 0},
                                           {"qf qg", kNoun, 0},
                                           {"qc qd qe", kAdjective, 0}});
  const Dictionary_EX user = Listing(10000, {{"qc qd qe", kNoun, 5}});
  const Dictionary_EX stack = MakeRewritingDictionaryStack({System(), others, user});
  LookList(Sentence({"qa", "qb", "qc", "qd", "qe", "qf", "qg"}), stack);
  // [2, 4] keeps only readings of the priority reading's class: the adjective goes.
  EXPECT_EQ(Codes(2, 4), std::vector<int>{kNoun});
  // The priority span is 2 to 4. Span 0 to 4 surrounds it, 3 to 6 crosses its right edge, 2 to 3
  // and 3 to 3 lie inside: all are emptied. Span 5 to 6 and the single words outside share no word
  // with it and keep their reading.
  const struct {
    std::size_t first, last, edges;
  } cells[] = {{0, 4, 0}, {3, 6, 0}, {2, 3, 0}, {3, 3, 0}, {5, 6, 1}, {0, 0, 1}, {1, 1, 1}, {5, 5, 1}};
  for (const auto& c : cells) EXPECT_EQ(EdgeCount(c.first, c.last), c.edges) << c.first << "-" << c.last;

  // With the user's priority switched off the entry is an ordinary reading.
  priorityB_ = 0;
  LookList(Sentence({"qa", "qb", "qc", "qd", "qe", "qf", "qg"}), stack);
  EXPECT_EQ(EdgeCount(0, 4), 1u);
  EXPECT_EQ(EdgeCount(3, 3), 1u);
  EXPECT_EQ(Codes(2, 4).size(), 2u);
}

// Both spans start at word 0. When 0 to 5 wins, the shorter 0 to 3 is cleared like any other
// overlapping span, and so is word 4, which only the longer one covers.
TEST_F(SentenceLookup, OfTwoPrioritySpansFromOneStartTheLongerWins) {
  const Dictionary_EX user = Listing(10000, {{"qa qb qc qd", kNoun, 5}, {"qa qb qc qd qe qf", kNoun, 5}});
  LookList(Sentence({"qa", "qb", "qc", "qd", "qe", "qf"}),
           MakeRewritingDictionaryStack({System(), SevenWords({}), user}));
  EXPECT_EQ(EdgeCount(0, 3), 0u);
  EXPECT_EQ(EdgeCount(0, 5), 1u);
  EXPECT_EQ(EdgeCount(4, 4), 0u);
}

TEST_F(SentenceLookup, AFixedPhraseTakesItsSubSpansOnlyWithoutAlternatives) {
  // The width is a setting outside the fixture, so it is saved here and put back at the end to
  // keep later tests unaffected.
  const std::uint16_t width = AlternativesWidth();
  const Dictionary_EX plain = SevenWords(
      {{"qb qc", kNoun, 0}, {"qc qd", kNoun, 0}, {"qb qc qd", kNoun, 4}, {"qb qc qd", kAdjective, 0}});
  const Dictionary_EX crossed =
      SevenWords({{"qb qc", kNoun, 0}, {"qc qd", kNoun, 0}, {"qb qc qd", kNoun, 4}, {"qa qb qc", kNoun, 4}});
  // Plain at width 1 is the one case in which the phrase 1 to 3 takes over. Width 3 asks for
  // alternatives, and in crossed a second fixed phrase, 0 to 2, overlaps the first; either is
  // enough to leave the inner spans alone.
  const struct {
    const Dictionary_EX* dictionary;
    std::uint16_t width;
    bool fixed;
  } cases[] = {{&plain, 1, true}, {&plain, 3, false}, {&crossed, 1, false}};
  for (const auto& c : cases) {
    SetWordAlternativesMode(c.width);
    LookList(Sentence({"qa", "qb", "qc", "qd", "qe"}),
             MakeRewritingDictionaryStack({System(), *c.dictionary}));
    const std::size_t inner = c.fixed ? 0u : 1u;
    // All spans lying strictly within 1 to 3, single words included.
    for (const auto& [first, last] : {std::pair{1, 1}, {2, 2}, {3, 3}, {1, 2}, {2, 3}}) {
      EXPECT_EQ(EdgeCount(first, last), inner) << first << "-" << last << " width " << c.width;
    }
    EXPECT_EQ(CellHasFlag(1, 3, cell::kFixedPhrase), c.fixed) << c.width;
    if (c.fixed) {
      EXPECT_EQ(Codes(1, 3), std::vector<int>{kNoun});  // the class-0 adjective goes
    }
    EXPECT_EQ(EdgeCount(0, 0), 1u);
    EXPECT_EQ(EdgeCount(4, 4), 1u);
  }
  // The loop uses EXPECT and no ASSERT, so a failed check does not return early and skip this
  // line.
  SetWordAlternativesMode(width);
}

// Unlike a user's priority span, a mark spares what lies inside it. With words 2 to 4 marked, the
// spans that reach beyond it (0 to 4, 1 to 3, 3 to 6, 2 to 5) lose their readings, while 2 to 3
// and 3 to 4 keep theirs.
TEST_F(SentenceLookup, AMarkedSpanGetsItsForcedReadingsAndClearsTheSpansOverIt) {
  const Dictionary_EX others = SevenWords({{"qa qb qc qd qe", kNoun, 0},
                                           {"qb qc qd", kNoun, 0},
                                           {"qd qe qf qg", kNoun, 0},
                                           {"qc qd qe qf", kNoun, 0},
                                           {"qc qd", kNoun, 0},
                                           {"qd qe", kNoun, 0}});
  const Dictionary_EX stack = MakeRewritingDictionaryStack({System(), others});
  // The code selects the forced readings, and the literal bit does not change them. Code 7 forces
  // none, yet it still marks the region and clears the spans around it.
  const struct {
    std::uint16_t code;
    std::vector<int> forced;
  } cases[] = {{129, {26, 52, 4}}, {129 | PosMark::kLiteralBit, {26, 52, 4}}, {2, {51, 54}}, {7, {}}};
  // Unmarked, every one of those spans has its reading.
  LookList(Sentence({"qa", "qb", "qc", "qd", "qe", "qf", "qg"}), stack);
  // The baseline: without it, a zero below could also come from a span that never had a reading.
  for (const auto& [first, last] : {std::pair{0, 4}, {1, 3}, {3, 6}, {2, 5}, {2, 3}, {3, 4}}) {
    EXPECT_EQ(EdgeCount(first, last), 1u) << first << "-" << last;
  }
  for (const auto& c : cases) {
    LookList(Sentence({"qa", "qb", "qc", "qd", "qe", "qf", "qg"}), stack, {{c.code, 2, 4}});
    const ChartCell& marked = context_->Cell(2, 4);
    EXPECT_TRUE(marked.HasFlag(cell::kRegion)) << c.code;
    EXPECT_EQ(marked.markCode, c.code);
    std::vector<int> forced;
    for (const FinePOS_EX& r : marked.forcedReadings) forced.push_back(r.Rep()->POSCode(r.Position()));
    EXPECT_EQ(forced, c.forced) << c.code;
    const struct {
      std::size_t first, last, edges;
    } cells[] = {{0, 4, 0}, {1, 3, 0}, {3, 6, 0}, {2, 5, 0}, {2, 3, 1}, {3, 4, 1}};
    for (const auto& cell : cells) {
      EXPECT_EQ(EdgeCount(cell.first, cell.last), cell.edges)
          << c.code << ": " << cell.first << "-" << cell.last;
    }
  }
}

TEST_F(SentenceLookup, AHyphenSequenceBlocksTheCellsThatReachBeyondIt) {
  Look({W("the"), kSp, W("well"), W("-"), W("known"), kSp, W("big"), kSp, W("table"), kPrd, kEnd});
  // Left of the sequence nothing longer than "well" ends there; right of it nothing longer than
  // "known" starts there: the cells that would reach past them are blocked.
  EXPECT_TRUE(CellHasFlag(0, 1, cell::kDone));
  EXPECT_TRUE(CellHasFlag(3, 4, cell::kDone));
  EXPECT_TRUE(CellHasFlag(3, 5, cell::kDone));
  // Cells that stay open: the sequence itself, the single words, a span wholly to its right, and 0
  // to 3, which takes in the whole sequence instead of cutting it.
  for (const auto& [first, last] : {std::pair{1, 3}, {0, 0}, {1, 1}, {3, 3}, {4, 5}, {0, 3}}) {
    EXPECT_FALSE(CellHasFlag(first, last, cell::kDone)) << first << "-" << last;
  }

  // A second sequence whose reach goes back over the first one's: no cell stays blocked.
  const Dictionary_EX links = Listing(2, {{"known big", kNoun, 0}, {"big well", kNoun, 0}});
  Look({W("well"), W("-"), W("known"), kSp, W("big"), kSp, W("well"), W("-"), W("known"), kPrd, kEnd},
       MakeRewritingDictionaryStack({System(), links}));
  const std::size_t n = context_->words.size();
  // With too few words the loops would check little or nothing and still pass.
  ASSERT_GE(n, 7u);
  for (std::size_t last = 0; last < n; ++last) {
    for (std::size_t first = 0; first <= last; ++first) {
      EXPECT_FALSE(CellHasFlag(first, last, cell::kDone)) << first << "-" << last;
    }
  }
}

// The marks build up in one context, so the order of the calls matters. On a refusal, result holds
// the mark that stood in the way.
TEST(MergePosMark, RefusesCrossingAndConflictingMarksAndTogglesLiterals) {
  // No fixture here, so the test takes the lock itself.
  TranslationCoreGuard guard;
  SentenceContext context{DictionaryPreferenceWeights()};
  std::vector<SentenceWord> words(6);
  for (std::uint16_t i = 0; i < 6; ++i) {
    words[i].text = "w";
    // Word i covers the characters 2i to 2i + 1, so offsets 2 to 5 are words 1 and 2.
    words[i].start = static_cast<std::uint16_t>(2 * i);
    words[i].end = static_cast<std::uint16_t>(2 * i + 1);
  }
  context.AssignWords(words, {}, {}, false);
  PosMark result;
  EXPECT_EQ(MergePosMark(context, {66, 0, 9}, result), kStatusTranslated);    // a verb phrase
  EXPECT_EQ(MergePosMark(context, {1, 2, 5}, result), kStatusTranslated);     // a noun inside it
  EXPECT_EQ(MergePosMark(context, {67, 2, 3}, result), kStatusMarkConflict);  // inside the noun
  EXPECT_EQ(result.code, 1);
  // Offsets 8 to 11 share word 4 with the verb phrase, which ends at 9, but run on into word 5:
  // neither contains the other.
  EXPECT_EQ(MergePosMark(context, {68, 8, 11}, result), kStatusMarkCrossing);
  EXPECT_EQ(result.code, 66);
  EXPECT_EQ(MergePosMark(context, {0x8000, 10, 11}, result), kStatusTranslated);
  // 32897 is 0x8000 plus 129. The literal bit on an unmarked word brings code 129 with it, and the
  // second call takes only the bit away.
  EXPECT_EQ(result.code, 32897);
  EXPECT_EQ(MergePosMark(context, {0x8000, 10, 11}, result), kStatusTranslated);
  EXPECT_EQ(result.code, 129);
  EXPECT_EQ(MergePosMark(context, {130, 6, 7}, result), kStatusTranslated);  // nothing to remove
  EXPECT_EQ(context.marks.size(), 3u);
  // Code 130 removes the mark with exactly these bounds, the noun, leaving two of the three.
  EXPECT_EQ(MergePosMark(context, {130, 2, 5}, result), kStatusTranslated);
  EXPECT_EQ(context.marks.size(), 2u);
  // A mark is snapped to the words it touches.
  EXPECT_EQ(MergePosMark(context, {3, 7, 7}, result), kStatusTranslated);
  EXPECT_EQ(result.first, 6);
  EXPECT_EQ(result.last, 7);
}

}  // namespace
}  // namespace ej
