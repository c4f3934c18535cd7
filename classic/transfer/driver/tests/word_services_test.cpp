// The clip client's requests on the last result: alternatives (codes 9 and 10), a replaced
// word's length (11), word positions (20) and lookups in the alternatives dictionary (21).
#include "classic/transfer/driver/word_services.h"

#include <gtest/gtest.h>

#include "classic/common/kanji_code.h"
#include "classic/transfer/driver/driver_texts.h"
#include "classic/transfer/driver/tests/driver_fixture.h"

namespace classic {
namespace {

using testing::DictionaryFolder;
using testing::FakeHost;

// Keys and source words are compared in EUC, so the entries' headwords are converted from the
// source's UTF-8 by way of Shift-JIS.
std::string Euc(const std::string& utf8) { return SjisToEucKeepSingle(Sjis(utf8)); }

// Each test builds a dictionary and an engine with Start, translates the sentence if the request
// is about its words, and then asks the services. Results come back as strings or are left in the
// profile.
class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    profile_.Set("DICP", "dir", folder_.path);
    // The profile is the test program's: nothing of an earlier test may stay.
    for (const char* section : {"DIC_DISP", "DIC_DISP\\BDIC", "JXE", "OPTDIC"})
      profile_.ClearSection(section);
    std::string why;
    // The categories the tree's words carry are symbols of the grammar.
    ASSERT_TRUE(folder_.WriteGrammar(
        "rule SG_JE_TRANSLATION\n goto first\nrule CATS\n push S ( N V ) next\n goto first\n", {}, why))
        << why;
    // The symbol numbers are known once the grammar is written. The entries must carry the same
    // numbers the engine gives to the tree's J_CAT, or no category would match.
    noun_ = folder_.Symbol("N");
    verb_ = folder_.Symbol("V");
    ASSERT_NE(noun_, 0xFFFF);
  }
  // The alternatives are written before the engine opens them in InitEngine. Blocks of two entries
  // spread even five entries over several blocks, so ordinary tests cross block borders too.
  void Start(std::vector<AlternativesEntry> entries, std::size_t blockSize = 2) {
    std::string why;
    ASSERT_TRUE(folder_.WriteAlternatives(std::move(entries), why, blockSize)) << why;
    engine_ = std::make_unique<TranslationEngine>(profile_, host_);
    engine_->SetTreeFolder(folder_.path);
    ASSERT_TRUE(engine_->InitEngine());
    services_ = std::make_unique<WordServices>(*engine_, profile_, host_);
    // A lookup would otherwise wait for the analyzer's headwords, and no analyzer runs here.
    services_->analyzerWaitMilliseconds = 0;
  }
  // "I saw a cat" with 猫 (B_FLAG as given) and 見る; "a" has no source word.
  std::string Translate(const std::string& catFlag = "1", const std::string& catExtra = "") {
    folder_.WriteTree(
        "[(J_LEX,root)]<[(E_LEX,I),(J_LEX,私),(J_CAT,N),(SCHP,0),(SCHC,1)],"
        "[(E_LEX,saw),(J_LEX,見る),(J_CAT,V),(B_FLAG,1),(SCHP,2),(SCHC,2)],[(E_LEX,a)],"
        "[(E_LEX,cat),(J_LEX,猫),(J_CAT,N),(B_FLAG," +
        catFlag + ")" + catExtra + ",(SCHP,1),(SCHC,1)]>");
    return engine_->TranslateSentence(kTreeWritten).text;
  }
  // The same headword stands here as a verb and as a noun. "nag" must not turn up for the noun in
  // the sentence, which shows that the category is compared along with the word.
  std::vector<AlternativesEntry> Entries() {
    return {{Euc("犬"), noun_, {"dog", "hound"}},
            {Euc("猫"), verb_, {"nag"}},
            {Euc("猫"), noun_, {"cat", "kitty"}},
            {Euc("見る"), verb_, {"see", "look", "watch"}},
            {Euc("鳥"), noun_, {"bird"}}};
  }

  DictionaryFolder folder_;
  EngineProfile profile_;
  FakeHost host_;
  std::uint16_t noun_ = 0, verb_ = 0;
  std::unique_ptr<TranslationEngine> engine_;
  // Works on the engine by reference and is therefore declared after it, so that it is destroyed
  // first.
  std::unique_ptr<WordServices> services_;
};

// B_FLAG counts the items from 1, and the answer repeats it as a last byte: 2 picks "kitty" and
// gives "kitty" with the byte 2. Zero, or a number beyond the entry's items, gives no answer.
TEST_F(Services, AnAlternativeIsTheItemOfTheWordsFlagForItsCategory) {
  Start(Entries());
  const struct {
    const char* flag;
    std::optional<std::string> expected;
  } cases[] = {
      {"1", std::string("cat\x01")},
      {"2", std::string("kitty\x02")},
      {"3", std::nullopt},  // two items only
      {"0", std::nullopt},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Translate(c.flag), "I saw a cat");
    EXPECT_EQ(services_->GetAlternative(3), c.expected) << c.flag;
  }
  EXPECT_EQ(services_->GetAlternative(2), std::nullopt);  // "a": no source word
  // There are four words, so 9 names none of them.
  EXPECT_EQ(services_->GetAlternative(9), std::nullopt);
}

TEST_F(Services, TheAnswerToCodeNineHoldsTheWordsSpanAndItsAlternative) {
  Start(Entries());
  ASSERT_EQ(Translate("2"), "I saw a cat");
  // An answer is the byte 10, the word's start and end in four columns each, and the alternative.
  // Position 4 lies between 1 and 5, so it names "saw", and position 1, the blank before it, does
  // as well. The literals are split because a hex escape would swallow the digits behind it.
  const struct {
    int position;
    std::string expected;
    int current;
  } cases[] = {
      {0,
       "\x0a"
       "0   1   ",
       0},
      {1,
       "\x0a"
       "1   5   see",
       1},
      {4,
       "\x0a"
       "1   5   see",
       1},
      {8,
       "\x0a"
       "7   11  kitty",
       3},
      {11,
       "\x0a"
       "11  11  ",
       4},  // behind the last word: the positions only
      {500,
       "\x0a"
       "11  11  ",
       4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(services_->SendAlternative(c.position), c.expected) << c.position;
    // The word found is remembered, since a later code 11 changes the length of that word.
    EXPECT_EQ(services_->CurrentWord(), c.current) << c.position;
  }
}

TEST_F(Services, ATechnicalWordAnswersAllItsItemsWithTheirMarks) {
  // The names are put in the profile before Start, so they are in place when the engine and the
  // services are built.
  profile_.Set("OPTDIC", "opt1", "MEDI");
  profile_.Set("OPTDIC", "opt2", "LAW");
  Start(Entries());
  // The digit before each item picks the name put in front of it, 1 for opt1 and 2 for opt2. The
  // entry for the word in the alternatives dictionary is not used, although B_FLAG is 1.
  ASSERT_EQ(Translate("1", ",(OPT_OL,1@@@@@feline@2@@@@@cat)"), "I saw a cat");
  // The length is given because the string holds zero bytes: 12 and 9 for the two items, a zero
  // behind each, and one last byte make 24. In the answer to code 9 the zeros become ones and the
  // last byte is dropped.
  EXPECT_EQ(services_->GetAlternative(3), std::string("<MEDI>feline\0<LAW >cat\0\x02", 24));
  EXPECT_EQ(services_->SendAlternative(8),
            "\x0a"
            "7   11  <MEDI>feline\x01<LAW >cat\x01");
}

TEST_F(Services, ALengthChangeMovesTheLaterWordsAndNeedsAWordChosen) {
  Start(Entries());
  ASSERT_EQ(Translate(), "I saw a cat");
  const auto lengths = [&] {
    std::vector<int> l;
    for (const auto& w : engine_->OutputWords()) l.push_back(w.length);
    return l;
  };
  services_->AdjustWordLength(3, 9);  // no code 9 yet
  EXPECT_EQ(lengths(), (std::vector<int>{1, 4, 2, 4}));
  // Chooses word 1, "saw", which the next call changes.
  services_->SendAlternative(2);
  services_->AdjustWordLength(3, 9);
  // The change is the difference of the two numbers: from 3 to 9 is 6 more, so 4 becomes 10, the
  // blank still included. The other shares stay; the later words move because their starts are
  // sums of the shares before them, 1 + 10 + 2 = 13 for "cat".
  EXPECT_EQ(lengths(), (std::vector<int>{1, 10, 2, 4}));
  EXPECT_EQ(services_->SendAlternative(15),
            "\x0a"
            "13  17  cat");
  // A code 9 that found nothing: a following code 11 writes nothing.
  services_->SendAlternative(400);
  services_->AdjustWordLength(0, 50);
  EXPECT_EQ(lengths(), (std::vector<int>{1, 10, 2, 4}));
}

TEST_F(Services, TheClientsRequestsAreServedFromTheirTexts) {
  Start(Entries());
  ASSERT_EQ(Translate("2"), "I saw a cat");
  // The rows build on each other. The first chooses "cat", the second lengthens it from 4 to 10,
  // and so position 16 in the third lies inside 7 to 17. Code 20 and code 21 give no answer; what
  // they do is read from the profile below.
  const struct {
    std::string request;
    std::optional<std::string> answer;
  } cases[] = {
      {"\x09"
       "8  ",
       std::string("\x0a"
                   "7   11  kitty")},
      {"\x0b"
       "4  "
       " 10",
       std::nullopt},  // "cat" (the word of the code 9) is now 6 bytes longer
      {"\x09"
       "16 ",
       std::string("\x0a"
                   "7   17  kitty")},
      {"\x09"
       "x  ",
       std::nullopt},  // not a position
      {"\x09", std::nullopt},
      {"\x0b"
       "4",
       std::nullopt},
      {"\x14", std::nullopt},
      {"\x15\x0a" + Sjis("見る"), std::nullopt},
      {"\x63", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(services_->Serve(c.request), c.answer) << c.request;
  // Code 20 came after the change of length, so it wrote the new 10.
  EXPECT_EQ(profile_.Get("JXE", "T3", "-"), "7,10 1,1");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T1", "-"), Sjis("見る") + "\x01V\x01see");
}

TEST_F(Services, WordPositionsAreWrittenForTheWordsWithASearchPosition) {
  Start(Entries());
  // A leftover of a longer sentence would be taken for one more word, so storing has to remove it.
  profile_.Set("JXE", "T9", "stale");
  ASSERT_EQ(Translate(), "I saw a cat");
  services_->StoreWordPositions();
  EXPECT_EQ(profile_.Get("JXE", "T1", "-"), "0,1 0,1");
  EXPECT_EQ(profile_.Get("JXE", "T2", "-"), "1,4 2,2");
  // An entry holds the start and length of the word, then its search position and count. The
  // entries are numbered without gaps: "a" has no search position and is passed over, so "cat" is
  // T3, while its start of 7 still counts the bytes of "a".
  EXPECT_EQ(profile_.Get("JXE", "T3", "-"), "7,4 1,1");
  EXPECT_EQ(profile_.Get("JXE", "T4", "-"), "-");
  EXPECT_EQ(profile_.Get("JXE", "T9", "-"), "-");
  EXPECT_EQ(profile_.Get("JXE", "F", "-"), "R");
}

TEST_F(Services, LookupsWriteTheirHitsAndNothingOfAnEarlierOne) {
  Start(Entries());
  profile_.Set("DIC_DISP\\BDIC", "T5", "stale");
  profile_.Set("DIC_DISP\\BDIC", "INFO", "MORE DATA EXIST.");
  // Ten asks for the whole headword, eleven for its beginning. Unlike an alternative for a word of
  // the sentence, a lookup takes entries of every category and shows just the first item of each.
  services_->LookupWords(Sjis("猫"), 10);
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T1", "-"), Sjis("猫") + "\x01V\x01nag");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T2", "-"), Sjis("猫") +
                                                           "\x01N\x01"
                                                           "cat");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T3", "-"), "-");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T5", "-"), "-");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "INFO", "-"), "-");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "F", "-"), "R");

  // The analyzer's headwords are looked up too, once it is done.
  profile_.Set("DIC_DISP", "F", "R");
  // Each headword is followed by a byte 1. The second is the word asked for, whose entries are
  // listed already, so it adds none: T3 is the new hit and T4 stays empty.
  profile_.Set("DIC_DISP", "MOA", Sjis("見る") + "\x01" + Sjis("猫") + "\x01");
  services_->LookupWords(Sjis("猫"), 10);
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T3", "-"), Sjis("見る") + "\x01V\x01see");
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T4", "-"), "-");
}

TEST_F(Services, APrefixLookupGoesOnThroughTheFollowingBlocks) {
  // Four of the five headwords begin with the character asked for. In blocks of two they can't fit
  // into one, so the lookup has to read on, and it stops at the headword that begins otherwise.
  Start({{Euc("見"), noun_, {"sight"}},
         {Euc("見る"), verb_, {"see"}},
         {Euc("見事"), noun_, {"splendid"}},
         {Euc("見本"), noun_, {"sample"}},
         {Euc("鳥"), noun_, {"bird"}}});
  services_->LookupWords(Sjis("見"), 11);
  std::vector<std::string> hits;
  for (int i = 1; i <= 5; ++i) hits.push_back(profile_.Get("DIC_DISP\\BDIC", "T" + std::to_string(i), "-"));
  EXPECT_EQ(hits, (std::vector<std::string>{Sjis("見") + "\x01N\x01sight", Sjis("見る") + "\x01V\x01see",
                                            Sjis("見事") + "\x01N\x01splendid",
                                            Sjis("見本") + "\x01N\x01sample", "-"}));
}

TEST_F(Services, AWordBeforeTheFirstBlockHasNoAlternativeAndNoHit) {
  // The word looked for sorts before the first key of the index, so no block can hold it. The
  // search must give up there instead of stepping to a block before the first.
  Start({{Euc("猫"), noun_, {"cat"}}, {Euc("鳥"), noun_, {"bird"}}});
  // The tree is a single node, root and leaf in one, and its word is number 0.
  folder_.WriteTree("[(E_LEX,dog),(J_LEX,犬),(J_CAT,N),(B_FLAG,1)]");
  ASSERT_EQ(engine_->TranslateSentence(kTreeWritten).text, "dog");
  EXPECT_EQ(services_->GetAlternative(0), std::nullopt);
  services_->LookupWords(Sjis("犬"), 10);
  services_->LookupWords(Sjis("犬"), 11);
  EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T1", "-"), "-");
}

TEST_F(Services, MoreThanTwentyHitsEndWithTheirNotice) {
  std::vector<AlternativesEntry> many;
  // The entries differ in their category, which runs through the symbol numbers from 0, so the
  // first hit bears the name of symbol 0.
  for (std::uint32_t i = 0; i < 25; ++i) many.push_back({Euc("猫"), i, {"cat" + std::to_string(i)}});
  many.push_back({Euc("犬"), 0, {"dog"}});
  // However the blocks cut the run of equal keys, every entry of the word is found.
  for (const std::size_t blockSize : {30, 16, 2}) {
    Start(many, blockSize);
    profile_.ClearSection("DIC_DISP");
    services_->LookupWords(Sjis("猫"), 10);
    EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T1", "-"), Sjis("猫") + "\x01" + folder_.symbols[0] +
                                                             "\x01"
                                                             "cat0")
        << blockSize;
    EXPECT_NE(profile_.Get("DIC_DISP\\BDIC", "T20", "-"), "-") << blockSize;
    // The twentieth hit is the last one written; INFO tells the client that there are more.
    EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "T21", "-"), "-") << blockSize;
    EXPECT_EQ(profile_.Get("DIC_DISP\\BDIC", "INFO", "-"), "MORE DATA EXIST.") << blockSize;
  }
}

TEST_F(Services, ADamagedDictionaryGivesNoAlternativeAndSaysSo) {
  Start(Entries());
  ASSERT_EQ(Translate(), "I saw a cat");
  // A block index naming more entries than the buffer takes, and offsets past OL_MAIN.ROM.
  std::vector<std::uint8_t> blocks(72, 0);
  // An index record has 36 bytes, a key at its start and the number of its first entry at offset
  // 32. The word lies between the two keys, so its block reaches from entry 0 to entry 199.
  blocks[0] = 0x01;   // key "\x01", first entry 0
  blocks[36] = 0xFF;  // key "\xff", first entry 200
  blocks[36 + 32] = 200;
  std::string index;
  for (int i = 0; i < 200; ++i) {
    // An entry has 40 bytes: the headword, the category from byte 32 with its low byte first, and
    // from byte 36 the offset of its items. 127 lies far behind the four bytes of text supplied
    // below.
    std::string entry(40, '\0');
    entry.replace(0, Euc("猫").size(), Euc("猫"));
    entry[32] = static_cast<char>(noun_);
    entry[33] = static_cast<char>(noun_ >> 8);
    entry[36] = '\x7f';  // offset 127
    index += entry;
  }
  AlternativesDictionary& d = engine_->Alternatives();
  // Replaces the dictionary of the running engine, whose translation and word records stay valid,
  // so the same word can be asked for again.
  d.Set(blocks, std::make_unique<std::istringstream>(index), std::make_unique<std::istringstream>("cat\x02"));
  host_.boxes.clear();
  EXPECT_EQ(services_->GetAlternative(3), std::nullopt);
  // The block is refused for its size before an entry is used, hence the message about unreadable
  // data.
  EXPECT_EQ(host_.boxes, std::vector<std::string>{BoxText("別訳データが読みとれません。")});

  blocks[36 + 32] = 2;  // a block of two entries, both pointing past the text
  // The streams of the first call were handed over to the dictionary, so new ones are made from
  // the same text. This time the block can be read and the offset fails, which has a message of
  // its own.
  d.Set(blocks, std::make_unique<std::istringstream>(index), std::make_unique<std::istringstream>("cat\x02"));
  host_.boxes.clear();
  EXPECT_EQ(services_->GetAlternative(3), std::nullopt);
  EXPECT_EQ(host_.boxes, std::vector<std::string>{BoxText("別訳検索異常")});
}

}  // namespace
}  // namespace classic
