// The grammar over the analyzer's trees of real sentences: English word order, verb forms,
// articles, particles, the copula and polite endings, and the fallback rules.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "data/classic/tests/je_translation_fixture.h"

namespace classic::testing {
namespace {

class JeGrammar : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    translator_ = new JeTranslator;
    std::string why;
    if (!translator_->Open(why)) {
      delete translator_;
      translator_ = nullptr;
      FAIL() << why;
    }
  }
  static void TearDownTestSuite() {
    delete translator_;
    translator_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(translator_); }
  static JeTranslator* translator_;
};

JeTranslator* JeGrammar::translator_ = nullptr;

TEST_F(JeGrammar, BuildsEnglishClauses) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // Subject, verb, object, with an article for the object.
      {"私は本を読む。", "I read a book."},
      // Polite present; a time word goes after the clause.
      {"私は毎晩日記を書きます。", "I write a diary every night."},
      // Adjective predicate with "be"; a determiner takes the article's place.
      {"この湖はとても深い。", "This lake is very deep."},
      {"このシャツは安い。", "This shirt is cheap."},
      // Copula with a noun complement and its article; N の N as a compound.
      {"彼は高校の先生です。", "He is a high school teacher."},
      // No subject: "it" for a predicate adjective; a time word before は is no subject.
      {"今日はとても暑い。", "It is very hot today."},
      // A pronoun before の is a possessive.
      {"その有名な歌手は彼女のいとこだ。", "That famous singer is her cousin."},
      // An adjectival noun said with a verb in English (嫌い: do not like); its object marked by が.
      {"私は魚が嫌いです。", "I do not like fish."},
      // Family words without a possessor are one's own; a verb of state in ている.
      {"兄はギターを持っています。", "My older brother has a guitar."},
      // The progressive of ている, in the third person.
      {"叔父は郵便局で働いています。", "My uncle is working at the post office."},
      // N の 上 に: "on the N".
      {"机の上に辞書がある。", "There is a dictionary on the desk."},
      // で after a verb is its て form: the progressive.
      {"犬が川で泳いでいる。", "The dog is swimming at the river."},
      // 家 with に or で is "at home"; adverbs go after the clause.
      {"彼は家にいる。", "He is at home."},
      // The object marked by が when a topic follows takes "a".
      {"私たちは広い庭が欲しい。", "We want a large garden."},
      // A question: the auxiliary before the subject, and a question mark.
      {"あなたは本を読みますか。", "Do you read a book?"},
      // Clauses joined by が (but) keep their order with a connective.
      {"この本は古いが、とても面白い。", "This book is old, but it is very interesting."},
      // A clause joined by て has the subject and the tense of the clause after it.
      {"彼は本を読んで、寝た。", "He read a book, and slept."},
      // Modal endings: なければならない (have to), ことができる (can); time words close the clause.
      {"明日は早く起きなければならない。", "I have to get up early tomorrow."},
      {"私は英語とフランス語を話すことができる。", "I can speak English and French."},
      // A question word opens the question.
      {"次の電車は何時に出ますか。", "When does the next train leave?"},
      // より: the comparative and "than".
      {"この湖は海より深い。", "This lake is deeper than the sea."},
      // ましたか: the polite past question.
      {"夏休みに何をしましたか。", "What did you do in the summer vacation?"},
      // N には X がいる: N has X; a number with its counter counts the noun.
      {"私にはいとこが五人いる。", "I have five cousins."},
      // A clause before a noun qualifies it and follows it in English.
      {"母が作ったケーキはとてもおいしかった。", "The cake my mother made was very good."},
      {"私が昨日会った人は有名な作家だった。", "The man I met yesterday was a famous author."},
      // Permission: てもいいですか; ここ needs no preposition.
      {"ここで写真を撮ってもいいですか。", "May I take pictures here?"},
      // Negative past of an adjective; あまり as the adverb.
      {"この映画はあまりおもしろくなかった。", "This movie was not very interesting."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Names are kept, in Latin letters; times of the clock, verbs that take a preposition and
// verbs English says with "be" read as an English reader expects.
TEST_F(JeGrammar, KeepsNamesAndFindsTheEnglishPattern) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // A family name with さん; a katakana given name; a name alone.
      {"田中さんは医者です。", "Mr. Tanaka is a doctor."},
      {"ジョンは本を読む。", "Jon reads a book."},
      {"花子は学生です。", "Hanako is a student."},
      // A time of the clock after に.
      {"授業は九時に始まる。", "The lesson begins at nine o'clock."},
      // 時に after a number, which the analyzer reads as the adverb, is the time and に.
      {"彼は毎朝六時に起きる。", "He gets up at six o'clock every morning."},
      // 待つ: wait for.
      {"私はバスを待つ。", "I wait for a bus."},
      // A verb English says with "be", in the past and the progressive.
      {"私は会議に遅れた。", "I was late in the meeting."},
      {"私は困っている。", "I am troubled."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Endings that say what one wants or expects, and the spoken forms of everyday speech.
TEST_F(JeGrammar, ReadsWishesExpectationsAndSpokenEndings) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // たい: "want to", in every person, tense, the negative and the question.
      {"私は新しい車を買いたい。", "I want to buy a new car."},
      {"彼女は映画を見たかった。", "She wanted to see a movie."},
      {"私は学校に行きたくない。", "I do not want to go to the school."},
      {"あなたは何を食べたいですか。", "What do you want to eat?"},
      // はず after a verb: "should"; past: "was supposed to".
      {"彼はもうすぐ来るはずです。", "He should come soon."},
      {"彼女は駅で待つはずだった。", "She was supposed to wait at the railway station."},
      // てる and でる, the spoken ている; の and ん that only explain.
      {"彼は手紙を書いてる。", "He is writing a letter."},
      {"何を読んでるの？", "What are you reading?"},
      {"私は疲れたのです。", "I got tired."},
      // に after an adverb belongs to it; a verb of going takes "to".
      {"彼はすぐに寝た。", "He slept immediately."},
      {"私たちは公園に歩いた。", "We walked to the park."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Clauses inside clauses: what is said or thought, a purpose, the causative, the potential, and
// pronouns as objects.
TEST_F(JeGrammar, BuildsQuotesPurposesCausativesAndPotentials) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // A pronoun outside the subject takes its object form.
      {"彼女は私を見た。", "She saw me."},
      {"私は彼が好きです。", "I like him."},
      {"先生は私たちに宿題をくれた。", "The teacher gave homework to us."},
      // The potential of a verb: "can", "could", "can not".
      {"私は速く走れる。", "I can run fast."},
      {"彼女は手紙が書けた。", "She could write a letter."},
      {"彼は英語が話せない。", "He can not speak English."},
      // と思う, と言う: the clause of saying first, then "that" and what is said; a person who
      // speaks is the subject of both, unless what is said has a subject of its own.
      {"私は彼が正しいと思う。", "I think that he is right."},
      {"彼女は行かないと言いました。", "She said that she would not go."},
      // What was said in the past is told a tense back: "would" for an act, the past for a state.
      {"彼は忙しいと言った。", "He said that he was busy."},
      {"彼は泳げると言った。", "He said that he could swim."},
      {"この箱は重いと思います。", "I think that this box is heavy."},
      // ために after a verb: the purpose after the clause, as "to" and the plain verb.
      {"私は本を買うために町へ行った。", "I went to the town to buy a book."},
      {"彼は友達に会うために駅に来た。", "He came to the railway station to meet a friend."},
      // させる: "make", the one made to do it, and the plain verb.
      {"先生は生徒に本を読ませた。", "The teacher made the pupil read a book."},
      // だ after a verb is its past.
      {"私は公園で遊んだ。", "I played at the park."},
      {"犬が死んだ。", "The dog died."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Verbs that lead the verb of the clause (want to, need to, seem to, come to), ように as a
// purpose, and the volitional (let's, shall we).
TEST_F(JeGrammar, LeadsTheVerbAndProposes) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      {"私たちは駅へ急ぐ必要がある。", "We need to hurry to the railway station."},
      {"彼は疲れているようだ。", "He seems to get tired."},
      {"彼女は英語が話せるようになった。", "She came to speak English."},
      {"遅れないように早く起きた。", "I got up early to not be late."},
      {"映画を見ましょう。", "Let's see a movie."},
      {"公園に行こう。", "Let's go to the park."},
      {"窓を開けましょうか。", "Shall we open a window?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Endings that English says with a modal or not at all, what something becomes, and who a
// thing goes to.
TEST_F(JeGrammar, SaysModalsBecomingAndWhoItGoesTo) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // かもしれない and でしょう / だろう, with a verb and with "be"; the past takes "probably".
      {"明日は雪が降るかもしれない。", "The snow may fall tomorrow."},
      {"彼は学生かもしれません。", "He may be a student."},
      {"彼は来なかったかもしれない。", "He might not come."},
      {"彼は来るでしょう。", "He will come."},
      {"彼女は家にいるだろう。", "She will be at home."},
      {"彼は来ただろう。", "He probably came."},
      // になる: a complement, with its article; an adjectival noun takes none.
      {"彼は医者になった。", "He became a doctor."},
      {"私は先生になりたい。", "I want to become a teacher."},
      {"部屋が静かになった。", "The room became quiet."},
      // に after a person: "to"; after a place it stays "in", and 会う keeps its object.
      {"私は母に手紙を書いた。", "I wrote a letter to my mother."},
      {"彼は私に話した。", "He spoke to me."},
      {"先生に会いました。", "I met a teacher."},
      // なさい, ませんか, and てくる / ちゃう, which only colour the verb.
      {"早く寝なさい。", "Sleep early."},
      {"映画を見ませんか。", "Won't you see a movie?"},
      {"彼は走ってきた。", "He ran."},
      {"宿題を忘れちゃった。", "I forgot homework."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Clauses that qualify a noun, plurals and mass nouns, も, and the place of adverbs.
TEST_F(JeGrammar, QualifiesNounsAndPlacesAdverbs) {
  const struct {
    const char* japanese;
    const char* english;
  } cases[] = {
      // The noun does what the clause says when it has an object or a verb that takes none;
      // otherwise the noun is its object, and a noun of intent takes "to".
      {"本を読んでいる男は私の父です。", "The man who is reading a book is my father."},
      {"東京に住んでいる友達に会った。", "I met a friend who lives in Tokyo."},
      {"公園で遊んでいる子供たちを見た。", "I saw children who are playing at the park."},
      {"私が読んだ本はおもしろかった。", "The book I read was interesting."},
      {"私は京都に行く予定です。", "I am a plan to go to Kyoto."},
      // たち after a noun, and nouns that take no "a".
      {"学生たちは本を読んだ。", "The students read a book."},
      {"私は水を飲みます。", "I drink water."},
      {"彼は音楽が好きだ。", "He likes music."},
      {"私は先生に手紙を書いた。", "I wrote a letter to the teacher."},
      // も: "too"; a question word before it: anything, nothing, no one.
      {"私も行きます。", "I go too."},
      {"私は何も食べなかった。", "I ate nothing."},
      {"誰も来なかった。", "No one came."},
      // Adverbs of frequency and likelihood before the verb, after "be", before a negative.
      {"彼はいつも忙しい。", "He is always busy."},
      {"私は時々映画を見ます。", "I sometimes see a movie."},
      {"彼はたぶん来ない。", "He probably does not come."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translator_->Translate(c.japanese), c.english) << c.japanese << "\n" << translator_->Trace();
  }
}

// Of the analyzer's readings the cheapest is kept: few, likely words.
TEST_F(JeGrammar, KeepsTheLikeliestReading) {
  const struct {
    const char* japanese;
    const char* readings;
  } cases[] = {
      // は + とても, not はと + て + も.
      {"この湖はとても深い。", "この/DET 湖/N は/PREP とても/ADV 深い/ADJ 。/SYM"},
      // The auxiliary ます, not the verb; が the particle.
      {"私は魚が嫌いです。", "私/N は/PREP 魚/N が/PREP 嫌い/ADJV です/AUX 。/SYM"},
      // て + いる, not the rare noun てい; で the particle, not the copula.
      {"私たちは日本語を勉強しています。",
       "私/N たち/SUFFIX は/PREP 日本語/N を/PREP 勉強/N する/V て/PREP いる/V ます/AUX 。/SYM"},
      // A noun cannot follow the stem of a verb: たい is the auxiliary, not the fish.
      {"私はお茶を飲みたい。", "私/N は/PREP お茶/N を/PREP 飲む/V たい/AUX 。/SYM"},
      // A rare contracted form loses to the common word (すぐ, not すぐる).
      {"すぐに来る。", "すぐ/ADV に/PREP 来る/V 。/SYM"},
      {"犬が川で泳いでいる。", "犬/N が/PREP 川/N で/PREP 泳ぐ/V で/PREP いる/V 。/SYM"},
      // The irrealis is never followed by a particle or a mark: ん です か, not 空く.
      {"どこに行くんですか。", "どこ/N に/PREP 行く/V ん/N です/AUX か/PREP 。/SYM"},
      {"何を食べたんですか。", "何/N を/PREP 食べる/V た/AUX ん/N です/AUX か/PREP 。/SYM"},
  };
  for (const auto& c : cases) {
    translator_->Translate(c.japanese, "SG_JE_TRANSLATION_ERROR_TRA");
    EXPECT_EQ(translator_->Readings(), c.readings) << c.japanese;
  }
}

// The content words of an English text, lower-cased: the small words every sentence has are
// left out, so that only words that carry the meaning are compared.
std::set<std::string> ContentWords(const std::string& text) {
  static const std::set<std::string> small = {"a",    "an",   "the", "is",  "are", "was",   "were", "be",
                                              "been", "to",   "of",  "in",  "on",  "at",    "and",  "or",
                                              "but",  "it",   "i",   "you", "he",  "she",   "we",   "they",
                                              "my",   "your", "his", "her", "our", "their", "this", "that",
                                              "do",   "does", "did", "not", "for", "with",  "by",   "as"};
  std::set<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c =
        i < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) : ' ';
    if ((c >= 'a' && c <= 'z') || c == '\'') {
      word += c;
    } else {
      if (!word.empty() && !small.count(word)) words.insert(word);
      word.clear();
    }
  }
  return words;
}

// Every development sentence comes out as an English sentence (a capital or a digit first, an
// ending mark last, letters and punctuation only), and together they say much of what the
// reference translations say: at least half of the reference's content words appear in the
// English, and few sentences share none with it. Text that is merely ASCII does not pass.
TEST_F(JeGrammar, TranslatesEveryDevelopmentSentence) {
  const std::string text = ReadFile(CLASSIC_CORPUS);
  if (text.empty()) GTEST_SKIP() << "no development corpus at " CLASSIC_CORPUS;
  std::istringstream corpus(text);
  std::string line;
  std::getline(corpus, line);
  const char* out = std::getenv("CLASSIC_JE_OUT");
  std::ofstream dump;
  if (out) dump.open(out);
  int sentences = 0, unrelated = 0;
  std::size_t referenceWords = 0, foundWords = 0;
  while (std::getline(corpus, line)) {
    std::istringstream fields(line);
    std::string id, level, japanese, reference;
    std::getline(fields, id, '\t');
    std::getline(fields, level, '\t');
    std::getline(fields, japanese, '\t');
    std::getline(fields, reference, '\t');
    int code = 0;
    const std::string english = translator_->Translate(japanese, "SG_JE_TRANSLATION", &code);
    if (out) dump << id << '\t' << english << '\n';
    ++sentences;
    EXPECT_EQ(code, 254) << id << " " << japanese << "\n" << translator_->Trace();
    ASSERT_FALSE(english.empty()) << id;
    for (unsigned char c : english) EXPECT_LT(c, 0x80) << id << ": " << english;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(english[0])) ||
                std::isdigit(static_cast<unsigned char>(english[0])))
        << id << ": " << english;
    EXPECT_NE(std::string(".?!").find(english.back()), std::string::npos) << id << ": " << english;
    const auto wanted = ContentWords(reference), got = ContentWords(english);
    std::size_t found = 0;
    for (const auto& w : wanted) found += got.count(w);
    referenceWords += wanted.size();
    foundWords += found;
    unrelated += !wanted.empty() && found == 0;
  }
  EXPECT_EQ(sentences, 80);
  EXPECT_GE(static_cast<double>(foundWords) / static_cast<double>(referenceWords), 0.5);
  EXPECT_LE(unrelated, 8);
}

TEST_F(JeGrammar, FallbackRulesTranslateWordByWord) {
  for (const char* rule :
       {"SG_JE_TRANSLATION_ERROR_ANA_1", "SG_JE_TRANSLATION_ERROR_ANA_2", "SG_JE_TRANSLATION_ERROR_TRA"}) {
    int code = 0;
    const std::string english = translator_->Translate("私は本を読む。", rule, &code);
    EXPECT_EQ(code, 254) << rule;
    EXPECT_NE(english.find("book"), std::string::npos) << rule << ": " << english;
  }
}

}  // namespace
}  // namespace classic::testing
