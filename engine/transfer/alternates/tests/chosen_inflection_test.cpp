// The chosen alternative put into the form of the word it replaces, and its word record.
#include <gtest/gtest.h>

#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/analysis/grammar/target_symbols.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "engine/transfer/alternates/alternate_words.h"
#include "platform/text/cp932.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

constexpr TargetSymbol kVCk = 183;  // category 34
constexpr TargetSymbol kVCm = 184;  // category 35
constexpr TargetSymbol kN = 134;

// A dictionary with the English verb "write" translated as 書く and 読む (the test needs only
// the conjugation classes), and a noun.
Dictionary_EX Verbs(std::uint16_t kindCode = 1) {
  Dictionary_EX d = CreateTemporaryDictionary();
  d.SetKindCode(kindCode);
  Entry_EX entry = d.AddEntry("write");
  EntryRep_EX& rep = *entry.Rep();
  FinePOS_EX f = rep.AddFinePOS();
  rep.SetPOSCode(f.Position(), static_cast<std::int16_t>(*FindGrammarSymbol("VT01")));
  const std::pair<const char*, TargetSymbol> texts[] = {{"kami", kN}, {"{読}m-", kVCm}, {"{書}k-", kVCk}};
  std::int32_t id = 1;
  for (const auto& [text, pos] : texts) {
    Paraphrase_EX p = rep.AddParaphrase(f.Position());
    rep.SetParaphraseText(p.Position(), Sjis(text));
    rep.SetParaphraseInflectionCode(p.Position(), pos);
    rep.SetParaphraseValue(p.Position(), id++);
  }
  return d;
}

WordInfo Info(std::uint16_t targetPos, std::uint16_t wordLength) {
  WordInfo info;
  info.targetPartOfSpeech = targetPos;
  info.dictionaryWordLength = wordLength;
  info.sourcePartOfSpeech = GrammarSymbolCode(*FindGrammarSymbol("VT01"));
  info.dictionaryId = 77;
  info.targetStart = 4;
  return info;
}

struct Chosen {
  std::string text;  // UTF-8
  WordInfo info;
};

Chosen Choose(const char* target, const WordInfo& info, const char* chosen, std::uint16_t kindCode = 1) {
  std::unique_ptr<SynthesisContext> context;  // outlives the readings it hands out
  std::vector<EmittedAlternative> emitted;
  const std::string word = Sjis(target);
  context = SynthesizeAlternateWords("write", word, info, {Verbs(kindCode)},
                                     [&](const EmittedAlternative& e) { emitted.push_back(e); });
  AlternateReading reading;
  for (const EmittedAlternative& e : emitted) {
    if (platform::text::Cp932ToUtf8(e.text) == chosen) reading = e.reading;
  }
  EXPECT_FALSE(reading.IsNull()) << chosen << " not offered for " << target;
  Chosen out;
  SynthesizeChosenInflection(out.text, out.info, word, info, *context, reading);
  out.text = platform::text::Cp932ToUtf8(out.text);
  return out;
}

TEST(ChosenInflectionTest, TheChosenWordTakesTheFormAndTailOfTheReplacedOne) {
  struct Case {
    const char* target;
    const char* chosen;
    const char* text;
  };
  const Case cases[] = {
      {"書いた", "読む", "読んだ"},          // a past word gives a past alternative of another class
      {"書きました", "読む", "読みました"},  // the tail follows the new ending
      {"書かない", "読む", "読まない"},
      {"書く", "読む", "読む"},
      {"書くでしょう", "読む", "読むでしょう"},  // a tail that romaji cannot carry comes back as written
      {"読んだ", "書く", "書いた"},
      {"書くk", "読む", "読むk"},  // letters left pending at the end are not lost
  };
  for (const Case& c : cases) {
    const std::uint16_t classCode = std::string(c.target).starts_with("読") ? 35 : 34;
    const Chosen r = Choose(c.target, Info(classCode, 3), c.chosen);
    EXPECT_EQ(r.text, c.text) << c.target;
    EXPECT_EQ(r.info.targetPartOfSpeech & 0xFF, c.chosen == std::string("読む") ? 35 : 34) << c.target;
    EXPECT_EQ(r.info.dictionaryWordLength, 3) << c.target;  // 読m / 書k
    EXPECT_EQ(r.info.sourcePartOfSpeech, GrammarSymbolCode(*FindGrammarSymbol("VT01")));
    EXPECT_EQ(r.info.dictionaryId, 1);
    EXPECT_EQ(r.info.targetStart, 4);  // the rest is the input's
  }
}

TEST(ChosenInflectionTest, AnUnrecognisedFormOrAWordWithoutFormsGivesTheDisplayText) {
  EXPECT_EQ(Choose("書いた", Info(34, kNoDictionaryWordLength), "読む").text, "読む");
  EXPECT_EQ(Choose("書いた", Info(99, 3), "読む").text, "読む");
  const Chosen noun = Choose("書いた", Info(34, 3), "かみ");
  EXPECT_EQ(noun.text, "かみ");
  EXPECT_EQ(noun.info.dictionaryWordLength, 4);  // "kami"
}

TEST(ChosenInflectionTest, DictionaryIdByTheClassOfTheDictionary) {
  struct Case {
    std::uint16_t kind;
    std::uint16_t id;
  };
  const Case cases[] = {{5, 5}, {150, 150}, {10000, 10000}, {30002, 77}, {30003, 30001}, {40000, 40000}};
  for (const Case& c : cases) {
    EXPECT_EQ(Choose("書いた", Info(34, 3), "読む", c.kind).info.dictionaryId, c.id) << c.kind;
  }
}

TEST(ChosenInflectionTest, NoReadingGivesNoTextAndARemovedWordsRecord) {
  SynthesisContext context;
  std::string text = "old";
  WordInfo out;
  SynthesizeChosenInflection(text, out, Sjis("書いた"), Info(0x0C22, 3), context, {});
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(out.targetPartOfSpeech, 0x22);
  EXPECT_EQ(out.dictionaryWordLength, kNoDictionaryWordLength);
  EXPECT_EQ(out.dictionaryId, 30001);
}

}  // namespace
}  // namespace ej
