// The sentence translator's handling of the token stream: collecting a sentence, the limits and
// refusals, part-of-speech brackets, translation memory, the emitted words and records, unknown
// words, cancellation, sentence finding and the job's own settings. The analysis is stubbed.
#include "engine/transfer/translator/eto_j_translator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/memory/qmv_dictionary.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "engine/dictionary/memory/tests/tm_test_support.h"
#include "engine/pipeline/tokens/token_factory.h"
#include "engine/pipeline/tokens/token_kind_predicates.h"
#include "engine/transfer/output/sentence_text.h"

namespace ej {
namespace {

// For tk::Byte just the first character of the text is used. An empty text leaves the token
// without an entry in the text store, unless the token is a word.
struct Tok {
  int kind;
  std::string text;
};

// Hands out the scripted tokens, then EOF for ever.
class ScriptSource : public Producer {
 public:
  ScriptSource(TokenFactory& factory, TokenTextStore& store) : factory_(factory), store_(store) {}
  Token Add(const Tok& t) {
    Token token;
    // A byte token carries its character in its own low eight bits, so nothing goes into the text
    // store for it.
    if (t.kind == tk::Byte) {
      token = factory_.NewToken(tk::Byte) | static_cast<unsigned char>(t.text[0]);
    } else {
      token = factory_.NewToken(t.kind);
      if (!t.text.empty() || t.kind == tk::Word) store_.SetText(token, t.text);
    }
    tokens_.push_back(token);
    made_.insert(token);
    return token;
  }
  // The translator makes its words with the same factory, so this set is what tells the source's
  // tokens from the translator's.
  bool Made(Token t) const { return made_.contains(t); }
  std::vector<Token> AddAll(const std::vector<Tok>& ts) {
    std::vector<Token> made;
    for (const Tok& t : ts) made.push_back(Add(t));
    return made;
  }
  // Tokens added later continue the script where reading stopped, so a test can add a sentence,
  // pull it and then add the next.
  Token NextToken() override {
    if (next_ < tokens_.size()) return tokens_[next_++];
    return factory_.NewToken(tk::EndOfText);
  }

 private:
  TokenFactory& factory_;
  TokenTextStore& store_;
  std::vector<Token> tokens_;
  std::set<Token> made_;
  std::size_t next_ = 0;
};

// The analysis replaced by a script: whether lookup and parse succeed, and what Japanese the
// sentence gives.
class StubbedTranslator : public EtoJTranslator {
 public:
  bool lookUpSucceeds = true;
  bool parses = true;
  bool userCancels = false;
  std::string japanese = "JA";
  std::vector<WordInfo> records;
  std::vector<NotedWord> unknown;
  std::vector<int> refusals;
  int analysed = 0;
  bool lastQuick = false;

  // Counting the calls lets a test prove that a sentence was turned away before the analysis. The
  // scripted unknown words go into the base class's list before the result is returned, so they
  // are there for a failed lookup as well.
  bool TranslateSentence(SentenceContext*, const std::vector<Token>&, bool quick, Dictionary_EX) override {
    ++analysed;
    lastQuick = quick;
    for (const NotedWord& w : unknown) notedWords_.push_back(w);
    return lookUpSucceeds;
  }
  // A plain failure leaves the flag alone, while a user cancellation sets it and returns false
  // too.
  bool ParseSentence(SentenceContext*, bool* cancelled) override {
    if (userCancels) *cancelled = true;
    return parses && !userCancels;
  }
  // Only the Japanese and its records are scripted. The tokens come from the translator's own
  // EmitTranslation, which the tests of emitted words and links therefore exercise.
  void GenerateTranslation(std::vector<Token>& out, std::vector<TranslatedWord>& words, SentenceContext*,
                           const std::vector<Token>& sentence) override {
    EmitTranslation(out, words, japanese, records, sentence);
  }
  void NoteUntranslatable(int reason) override { refusals.push_back(reason); }
};

// Joins the stubbed translator to a scripted source through one token factory and one text store,
// so that tokens of both can be rendered. The archives are switched off here; the translation
// memory fixture below puts them back.
class EtoJTranslatorTest : public ::testing::Test {
 protected:
  EtoJTranslatorTest() {
    t_.SetProducer(&source_);
    t_.SetTokenFactory(&factory_);
    t_.SetTextStore(&store_);
    t_.SetSentenceDatabase(&sentences_);
    t_.SetUnknownWords(&unknown_);
    t_.SetArchives(nullptr);
  }

  // A single-byte token is its own text; any other is looked up, and one without an entry gives an
  // empty string.
  std::string Text(Token t) const {
    if (IsSingleByteToken(t)) return std::string(1, static_cast<char>(ByteOf(t)));
    const auto text = store_.TextOf(t);
    return text ? std::string(*text) : std::string();
  }
  // Japanese words (tokens the translator made) in brackets, the source's tokens as they are.
  // The next sentence's output tokens, up to and including its last token.
  std::vector<Token> PullSentence() {
    std::vector<Token> out;
    for (;;) {
      const Token t = t_.NextToken();
      out.push_back(t);
      const int k = TokenKindOf(t);
      if (k == tk::EndOfSentence || k == tk::EndOfText || k == tk::SkippedSent || k == tk::UserCancel)
        return out;
    }
  }
  // A source blank, a made word JA and the end token render as " [JA]<eos>". A word that was
  // passed through shows without brackets, which is how the tests tell a refused sentence from a
  // translated one.
  std::string Render(const std::vector<Token>& tokens) const {
    std::string s;
    for (const Token t : tokens) {
      const int k = TokenKindOf(t);
      s += k == tk::EndOfSentence ? "<eos>"
           : k == tk::EndOfText   ? "<eof>"
           : k == tk::UserCancel  ? "<cancel>"
                                  : "";
      if (k == tk::Word && !source_.Made(t))
        s += "[" + Text(t) + "]";
      else if (k != tk::EndOfSentence && k != tk::EndOfText && k != tk::UserCancel)
        s += Text(t);
    }
    return s;
  }
  // Words separated by spaces, a period and the sentence end.
  std::vector<Tok> Sentence(const std::vector<std::string>& words) {
    // {"He", "left"} becomes He, blank, left, period, end token, so word i is token 2i. The tests
    // of links and unknown words index the source tokens that way.
    std::vector<Tok> ts;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i) ts.push_back({tk::Space, " "});
      ts.push_back({tk::Word, words[i]});
    }
    ts.push_back({tk::Period, "."});
    ts.push_back({tk::EndOfSentence, ""});
    return ts;
  }

  // Held for the whole test because the core's state is process-wide. Members are destroyed in
  // reverse order, so the translator goes first, while the objects it points to still exist, and
  // the lock is released last.
  TranslationCoreGuard guard_;
  TokenFactory factory_;
  TokenTextStore store_;
  SentenceTokensDatabase sentences_;
  TokenIndexSet unknown_;
  ScriptSource source_{factory_, store_};
  StubbedTranslator t_;
};

TEST_F(EtoJTranslatorTest, WordCountAndWordLengthLimits) {
  struct Case {
    std::size_t words;
    std::size_t longestWord;
    bool translated;
    std::vector<int> refusals;
  };
  // Both limits are inclusive: 120 words pass and 121 do not, a word of 80 characters passes and
  // one of 81 does not. Reason 2 stands for the count and 3 for the length; when both are
  // exceeded, the length is noted first.
  const Case cases[] = {
      {120, 5, true, {}},  {121, 5, false, {2}},     {3, 80, true, {}},
      {3, 81, false, {3}}, {121, 81, false, {3, 2}},
  };
  for (const Case& c : cases) {
    t_.refusals.clear();
    t_.analysed = 0;
    std::vector<std::string> words(c.words, "w");
    words[0] = std::string(c.longestWord, 'x');
    source_.AddAll(Sentence(words));
    const std::string out = Render(PullSentence());
    EXPECT_EQ(t_.analysed, c.translated ? 1 : 0) << c.words << " " << c.longestWord;
    EXPECT_EQ(t_.refusals, c.refusals) << c.words << " " << c.longestWord;
    if (c.translated) {
      EXPECT_EQ(out, "[JA]<eos>");
    } else {
      // The output opens with the source word itself, without a bracket, so the sentence was
      // passed through.
      EXPECT_EQ(out.substr(0, c.longestWord), std::string(c.longestWord, 'x'));
    }
  }
}

// Brackets and marks are no counted words but are words of the parser's chart: a deep nesting
// around one word once held a job for minutes.
TEST_F(EtoJTranslatorTest, MarksCountTowardsTheLimitOfTheParsersWords) {
  struct Case {
    std::size_t pairs;
    bool translated;
  };
  // One word, its period and 2 x pairs brackets: 240 chart words pass, 242 do not.
  for (const Case c : {Case{119, true}, Case{120, false}, Case{3000, false}}) {
    t_.refusals.clear();
    t_.analysed = 0;
    std::vector<Tok> ts(c.pairs, Tok{tk::OpenParen, "("});
    ts.push_back({tk::Word, "a"});
    ts.insert(ts.end(), c.pairs, Tok{tk::CloseParen, ")"});
    ts.push_back({tk::Period, "."});
    ts.push_back({tk::EndOfSentence, ""});
    source_.AddAll(ts);
    const std::string out = Render(PullSentence());
    EXPECT_EQ(t_.analysed, c.translated ? 1 : 0) << c.pairs;
    // Too many chart words are refused with the same reason as too many counted words.
    EXPECT_EQ(t_.refusals, c.translated ? std::vector<int>{} : std::vector<int>{2}) << c.pairs;
    if (!c.translated) {
      EXPECT_EQ(out.substr(0, 3), "(((") << c.pairs;
    }
  }
}

TEST_F(EtoJTranslatorTest, BlanksOfAnyLengthAndTheQuickModeLimit) {
  // A long run of blanks is no overlong word.
  source_.AddAll(
      {{tk::Word, "Hi"}, {tk::Space, std::string(90, ' ')}, {tk::Word, "there"}, {tk::EndOfSentence, ""}});
  EXPECT_EQ(Render(PullSentence()), "[JA]<eos>");
  EXPECT_TRUE(t_.refusals.empty());
  EXPECT_FALSE(t_.lastQuick);

  // Three words exceed the second limit of 2 but not the first of 120. The stub writes lastQuick
  // only when it is called, so a true value also proves that the sentence was still analysed.
  t_.SetLimits(120, 2);
  source_.AddAll(Sentence({"one", "two", "three"}));
  PullSentence();
  EXPECT_TRUE(t_.lastQuick);
}

// The table rows are settled before the analysis, hence the count of 0. The two cases after the
// table do reach it and are turned back there, once by the lookup and once by the parse.
TEST_F(EtoJTranslatorTest, RefusedSentencesPassThroughUnchanged) {
  struct Case {
    const char* name;
    std::vector<Tok> tokens;
    std::vector<int> refusals;
    const char* out;
  };
  // A separator inside the sentence is refused with reason 4. An end token alone has nothing to
  // translate, so it passes without a noted reason.
  const Case cases[] = {
      {"separator",
       {{tk::Word, "a"}, {tk::Separator, "|"}, {tk::Word, "b"}, {tk::EndOfSentence, ""}},
       {4},
       "a|b<eos>"},
      {"end token alone", {{tk::EndOfSentence, ""}}, {}, "<eos>"},
  };
  for (const Case& c : cases) {
    t_.refusals.clear();
    t_.analysed = 0;
    source_.AddAll(c.tokens);
    EXPECT_EQ(Render(PullSentence()), c.out) << c.name;
    EXPECT_EQ(t_.refusals, c.refusals) << c.name;
    EXPECT_EQ(t_.analysed, 0) << c.name;
  }
  // A sentence the lookup refuses (too many unknown words) passes through as well.
  t_.lookUpSucceeds = false;
  source_.AddAll(Sentence({"Zorp", "blick"}));
  EXPECT_EQ(Render(PullSentence()), "Zorp blick.<eos>");
  // And one whose analysis fails.
  t_.lookUpSucceeds = true;
  t_.parses = false;
  source_.AddAll(Sentence({"He", "left"}));
  EXPECT_EQ(Render(PullSentence()), "He left.<eos>");
}

TEST_F(EtoJTranslatorTest, PartOfSpeechBrackets) {
  // "apple" in a noun bracket and, over the same span, a literal bracket; then an unbalanced
  // closing bracket, which closes nothing.
  source_.AddAll({{tk::Word, "I"},
                  {tk::Space, " "},
                  {tk::POSNoun, ""},
                  {tk::POSLiteral, ""},
                  {tk::Word, "apple"},
                  {tk::EndPOSLiteral, ""},
                  {tk::EndPOSNoun, ""},
                  {tk::EndPOSVerb, ""},
                  {tk::Period, "."},
                  {tk::EndOfSentence, ""}});
  EXPECT_EQ(Render(PullSentence()), "[JA]<eos>");
  const std::uint16_t noun = POSBracketCode(tk::POSNoun);
  ASSERT_EQ(t_.PosSpans().size(), 1u);
  EXPECT_EQ(t_.PosSpans()[0], (EtoJTranslator::PosSpan{static_cast<std::uint16_t>(0x8000 | noun), 2, 7}));

  // Two brackets over different spans stay two; a refused sentence drops its brackets too.
  t_.parses = false;
  source_.AddAll({{tk::POSNoun, ""},
                  {tk::Word, "I"},
                  {tk::EndPOSNoun, ""},
                  {tk::Space, " "},
                  {tk::POSVerb, ""},
                  {tk::Word, "go"},
                  {tk::EndPOSVerb, ""},
                  {tk::EndOfSentence, ""}});
  EXPECT_EQ(Render(PullSentence()), "I go<eos>");
  ASSERT_EQ(t_.PosSpans().size(), 2u);
  EXPECT_EQ(t_.PosSpans()[1], (EtoJTranslator::PosSpan{POSBracketCode(tk::POSVerb), 2, 4}));
}

// The blanks before the first word come out unchanged ahead of the Japanese, while the one between
// the words and the one before the end are absorbed by the translation. An end of text closes the
// sentence just as an end of sentence does.
TEST_F(EtoJTranslatorTest, LeadingBlanksAndTheEndTokenFrameTheJapanese) {
  source_.AddAll({{tk::Newline, "\n"},
                  {tk::Byte, " "},
                  {tk::Tab, "\t"},
                  {tk::Word, "Hi"},
                  {tk::Space, " "},
                  {tk::Word, "there"},
                  {tk::Space, " "},
                  {tk::EndOfText, ""}});
  const std::vector<Token> out = PullSentence();
  EXPECT_EQ(Render(out), "\n \t[JA]<eof>");
}

// The cancelled sentence's own tokens are swallowed, its end token included; otherwise the second
// pull would return that leftover end instead of the next sentence.
TEST_F(EtoJTranslatorTest, AUserCancellationGivesOneCancelTokenForTheSentence) {
  t_.userCancels = true;
  source_.AddAll(Sentence({"He", "left"}));
  source_.AddAll(Sentence({"She", "stayed"}));
  EXPECT_EQ(Render(PullSentence()), "<cancel>");
  t_.userCancels = false;
  EXPECT_EQ(Render(PullSentence()), "[JA]<eos>");
}

TEST_F(EtoJTranslatorTest, EmittedWordsCoverTheWholeTextAndNeverReadPastIt) {
  struct Case {
    const char* name;
    std::string japanese;
    std::vector<WordInfo> records;
    const char* out;
  };
  WordInfo a;
  a.targetStart = 2;
  a.targetLength = 2;
  WordInfo b;
  b.targetStart = 5;
  b.targetLength = 1;
  WordInfo whole;
  whole.targetStart = 0;
  whole.targetLength = 5;
  WordInfo overlapping;
  overlapping.targetStart = 3;
  overlapping.targetLength = 4;
  WordInfo beyond;
  beyond.targetStart = 9;
  beyond.targetLength = 3;
  WordInfo empty;
  empty.targetStart = 1;
  empty.targetLength = 0;
  // In the first row the records cover 2 to 4 and 5 to 6 of "ABCDEFG", so AB, E and G become words
  // without a record; b is listed before a, so the output cannot depend on the order given. In the
  // overlap row the first record takes 0 to 5 and the second asks for 3 to 7, which leaves it just
  // F.
  const Case cases[] = {
      {"gaps before, between and after", "ABCDEFG", {b, a}, "[AB][CD][E][F][G]<eos>"},
      {"no records", "ABC", {}, "[ABC]<eos>"},
      {"overlap cut at the end", "ABCDEF", {whole, overlapping}, "[ABCDE][F]<eos>"},
      {"a record past the end", "ABC", {beyond}, "[ABC]<eos>"},
      {"an empty record makes no token", "ABC", {empty}, "[ABC]<eos>"},
  };
  for (const Case& c : cases) {
    t_.japanese = c.japanese;
    t_.records = c.records;
    source_.AddAll(Sentence({"x", "y"}));
    const std::vector<Token> out = PullSentence();
    EXPECT_EQ(Render(out), c.out) << c.name;
    const auto* links = t_.WordsOf(out.back());
    ASSERT_NE(links, nullptr);
    // Every record stays in the word list, even one that is empty or lies past the end and so got
    // no token of its own.
    EXPECT_EQ(links->size(), c.records.size()) << c.name;
  }
}

TEST_F(EtoJTranslatorTest, WordRecordsLinkTheirSourceAndTargetTokens) {
  WordInfo he;  // "He" -> "KARE"
  he.targetStart = 0;
  he.targetLength = 4;
  he.sourceStart = 0;
  he.sourceLength = 2;
  he.dictionaryId = 30001;
  WordInfo left;  // "left" -> "SARU"
  left.targetStart = 6;
  left.targetLength = 4;
  left.sourceStart = 3;
  left.sourceLength = 4;
  // KARE is 0 to 4, ha 4 to 6 and SARU 6 to 10. No record covers ha, so it gets a token but no
  // link.
  t_.japanese = "KAREhaSARU";
  // Given in reverse, to show that the links come out in the order of the text.
  t_.records = {left, he};
  const std::vector<Token> in = source_.AddAll(Sentence({"He", "left"}));
  const std::vector<Token> out = PullSentence();
  EXPECT_EQ(Render(out), "[KARE][ha][SARU]<eos>");
  const auto* links = t_.WordsOf(out.back());
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->size(), 2u);
  EXPECT_EQ((*links)[0].dictionaryId, 30001);
  EXPECT_EQ((*links)[0].sourceTokens, std::vector<Token>{in[0]});
  EXPECT_EQ((*links)[0].targetTokens, std::vector<Token>{out[0]});
  // Source offsets 3 to 7 lead to the third token, because the blank at offset 2 is a token as
  // well.
  EXPECT_EQ((*links)[1].sourceTokens, std::vector<Token>{in[2]});
  EXPECT_EQ((*links)[1].targetTokens, std::vector<Token>{out[2]});
  TranslatedWordStore store;
  t_.SetTranslatedWordStore(&store);
  source_.AddAll(Sentence({"He", "left"}));
  const std::vector<Token> again = PullSentence();
  // The words are filed under the serial of the sentence's last token.
  ASSERT_NE(store.Find(SerialOf(again.back())), nullptr);
  EXPECT_EQ(store.Find(SerialOf(again.back()))->size(), 2u);
  t_.ForgetSerial(SerialOf(again.back()));
  // Forgetting a serial removes the entry, so the result is null. The sentence passed through
  // below has an entry, but an empty one.
  EXPECT_EQ(t_.WordsOf(again.back()), nullptr);

  // A sentence that passes through is stored with no words.
  t_.parses = false;
  source_.AddAll(Sentence({"She", "stayed"}));
  const std::vector<Token> out2 = PullSentence();
  ASSERT_NE(t_.WordsOf(out2.back()), nullptr);
  EXPECT_TRUE(t_.WordsOf(out2.back())->empty());
}

TEST_F(EtoJTranslatorTest, UnknownWordsAreMarkedByTheirOffset) {
  // Offset 3 is where "left" starts in "He left.", so that token is marked. Offset 5 falls inside
  // the same word, starts no token and marks nothing.
  t_.unknown = {{"left", 3}, {"nowhere", 5}};
  const std::vector<Token> in = source_.AddAll(Sentence({"He", "left"}));
  PullSentence();
  EXPECT_EQ(unknown_.size(), 1u);
  EXPECT_TRUE(unknown_.Contains(in[2]));
  // Also when the sentence passes through untranslated; the list is the sentence's own.
  t_.parses = false;
  t_.unknown = {{"Zorp", 0}};
  const std::vector<Token> in2 = source_.AddAll(Sentence({"Zorp", "x"}));
  PullSentence();
  // The set gathers marks over sentences: "left" from before and now "Zorp". Offset 5 of the
  // earlier list would fall on "x" here, so a third entry would mean that the list had been
  // carried over.
  EXPECT_EQ(unknown_.size(), 2u);
  EXPECT_TRUE(unknown_.Contains(in2[0]));
}

TEST_F(EtoJTranslatorTest, SentenceFindingOnlyGeneratesNothing) {
  t_.SetSentenceFindingOnly(true);
  source_.AddAll(
      {{tk::Space, " "}, {tk::Word, "He"}, {tk::Space, " "}, {tk::Word, "left"}, {tk::EndOfSentence, ""}});
  // A sentence that could be translated leaves just its leading blank and its end token.
  EXPECT_EQ(Render(PullSentence()), " <eos>");
  t_.lookUpSucceeds = false;
  const std::vector<Token> out = [&] {
    source_.AddAll(
        {{tk::Space, " "}, {tk::Word, "Zorp"}, {tk::Space, " "}, {tk::Word, "x"}, {tk::EndOfSentence, ""}});
    return PullSentence();
  }();
  // One that the lookup refuses is given back whole, which lets a caller tell the two apart.
  EXPECT_EQ(Render(out), " Zorp x<eos>");
  // In this mode no word list is stored, not even the empty one of an ordinary pass-through.
  EXPECT_EQ(t_.WordsOf(out.back()), nullptr);
}

// The per-job settings that the core keeps process-wide are applied again before each sentence.
TEST_F(EtoJTranslatorTest, EachJobTranslatesWithItsOwnSettings) {
  std::vector<int> applied;
  SetEngineSettingsApplier([&](const TranslationSettings& s) { applied.push_back(s.politeness); });
  TokenFactory factory2;
  TokenTextStore store2;
  ScriptSource source2(factory2, store2);
  StubbedTranslator other;
  other.SetProducer(&source2);
  other.SetTokenFactory(&factory2);
  other.SetTextStore(&store2);
  other.SetArchives(nullptr);
  TranslationSettings desu;
  desu.politeness = 1;
  TranslationSettings dearu;
  dearu.politeness = 2;
  t_.ApplySettings(desu);
  other.ApplySettings(dearu);
  source_.AddAll(Sentence({"a", "b"}));
  source_.AddAll(Sentence({"c", "d"}));
  source2.AddAll(Sentence({"e", "f"}));
  PullSentence();
  // The second job comes in between the first job's two sentences. One token is enough, since the
  // settings are applied before the first output of a sentence.
  other.NextToken();
  PullSentence();
  // The applier is process-wide and refers to a local vector, so it has to be taken out before the
  // test returns.
  SetEngineSettingsApplier(nullptr);
  // The last 1 is the first job restoring its own setting after the other's. Just three entries
  // also show that ApplySettings does not call the applier itself.
  EXPECT_EQ(applied, (std::vector<int>{1, 2, 1}));
}

// Writes one sentence pair to a memory file in a temporary directory and registers it as an
// archive. The archive list is process-wide, so it is reset before and after each test.
class TranslationMemoryTest : public EtoJTranslatorTest {
 protected:
  void SetUp() override {
    list_.Reset();
    const std::string path = dir_.File("tm.tma");
    tmtest::CreateEmpty(path);
    {
      // The inner scope ends this file object before the archive opens the same path.
      QMV_File f(nullptr, nullptr);
      f.Open(FilePath(path.c_str()), true, 0);
      // Only the second Japanese text differs from the others; it is the one a hit must return in
      // the desu mode set below.
      QMVMatchRecord p = tmtest::Pair("He left.", tmtest::Sj("彼は去った。"), tmtest::Sj("彼は去りました。"),
                                      tmtest::Sj("彼は去った。"));
      EXPECT_NE(f.AddPair(p), 0u);
      f.Close();
    }
    // The number 1234 comes back as the dictionary id of a hit's word record.
    archive_ = std::make_unique<QMV_Archive>(path.c_str(), std::uint16_t{1234});
    archive_->OpenArchive();
    archive_->Register();
    t_.SetArchives(&list_);
    SetPolitenessMode(kPolitenessDesu);
  }
  void TearDown() override {
    // The mode outlives the fixture, so it is set to dearu for whatever runs next.
    SetPolitenessMode(kPolitenessDearu);
    archive_.reset();
    list_.Reset();
  }
  // Scripts the sentence and records its token list as the sentence retriever does.
  std::vector<Token> AddSentence(const std::vector<Tok>& tokens) {
    std::vector<Token> made = source_.AddAll(tokens);
    // The list is filed under the end token and leaves that token out. A script that closes with
    // an end of text gets no entry.
    if (TokenKindOf(made.back()) == tk::EndOfSentence) {
      sentences_.Put(made.back(), std::vector<Token>(made.begin(), made.end() - 1));
    }
    return made;
  }

  tmtest::TempDir dir_;
  QMVArchiveList& list_ = QMVArchiveList::Instance();
  std::unique_ptr<QMV_Archive> archive_;
};

TEST_F(TranslationMemoryTest, AHitReplacesTheSentenceWithItsTranslation) {
  // A double blank and a line break inside: the record still links every source token.
  const std::vector<Token> in = AddSentence({{tk::Space, " "},
                                             {tk::Word, "He"},
                                             {tk::Space, " "},
                                             {tk::Newline, "\n"},
                                             {tk::Word, "left"},
                                             {tk::Period, "."},
                                             {tk::EndOfSentence, ""}});
  const std::vector<Token> out = PullSentence();
  EXPECT_EQ(t_.analysed, 0);
  // The leading blank, one word holding the whole stored translation, and the end token.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(Text(out[0]), " ");
  EXPECT_EQ(Text(out[1]), tmtest::Sj("彼は去りました。"));
  const auto* links = t_.WordsOf(out.back());
  ASSERT_NE(links, nullptr);
  ASSERT_EQ(links->size(), 1u);
  EXPECT_EQ((*links)[0].dictionaryId, 1234);
  // From "He" to the period, with the blank and the line break between the words; the leading
  // blank and the end token stay out.
  EXPECT_EQ((*links)[0].sourceTokens, std::vector<Token>(in.begin() + 1, in.end() - 1));
  EXPECT_EQ((*links)[0].targetTokens, std::vector<Token>{out[1]});
}

// The words are those of the stored pair in each case, so a memory that was asked would show its
// translation in place of [JA] or the bare end token.
TEST_F(TranslationMemoryTest, NotAskedWithBracketsOrWithoutASentenceEnd) {
  AddSentence({{tk::POSNoun, ""},
               {tk::Word, "He"},
               {tk::EndPOSNoun, ""},
               {tk::Space, " "},
               {tk::Word, "left"},
               {tk::Period, "."},
               {tk::EndOfSentence, ""}});
  EXPECT_EQ(Render(PullSentence()), "[JA]<eos>");
  AddSentence(
      {{tk::Word, "He"}, {tk::Space, " "}, {tk::Word, "left"}, {tk::Period, "."}, {tk::EndOfText, ""}});
  EXPECT_EQ(Render(PullSentence()), "[JA]<eof>");
  EXPECT_EQ(t_.analysed, 2);
  // Nor in sentence finding, which generates nothing.
  t_.SetSentenceFindingOnly(true);
  AddSentence(
      {{tk::Word, "He"}, {tk::Space, " "}, {tk::Word, "left"}, {tk::Period, "."}, {tk::EndOfSentence, ""}});
  EXPECT_EQ(Render(PullSentence()), "<eos>");
}

// The memory is in place and the sentence ends properly, so the missing pair alone sends it on.
// The count of 1, against 0 for a hit, shows that it got there.
TEST_F(TranslationMemoryTest, AMissGoesToTheAnalysis) {
  AddSentence(Sentence({"She", "stayed"}));
  EXPECT_EQ(Render(PullSentence()), "[JA]<eos>");
  EXPECT_EQ(t_.analysed, 1);
}

}  // namespace
}  // namespace ej
