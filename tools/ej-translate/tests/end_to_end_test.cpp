// English sentences of every level through the whole engine in this process (the plain-text
// chain, the built system dictionary, the English grammar, the ranking and the transfer rules):
// they come out in Japanese, and the sentences of the regression table come out exactly as
// recorded there.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/transfer/translator/generation_record.h"
#include "platform/text/cp932.h"
#include "tools/ej-translate/in_process_translation.h"

namespace ej {
namespace {

// Code points of the UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

bool IsJapanese(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

std::size_t JapaneseCount(const std::string& s) {
  std::size_t n = 0;
  for (char32_t c : CodePoints(s)) n += IsJapanese(c) ? 1 : 0;
  return n;
}

bool HasLatinLetter(const std::string& s) {
  for (char32_t c : CodePoints(s)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

class EndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new InProcessTranslation(QUOREL_SYSTEM_DICTIONARY); }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  void SetUp() override { engine_->settings() = Default(); }
  static TranslationSettings Default() {
    static const TranslationSettings settings = engine_->settings();
    return settings;
  }
  static InProcessTranslation* engine_;
};
InProcessTranslation* EndToEnd::engine_ = nullptr;

TEST_F(EndToEnd, SentencesOfEveryLevelComeOutInJapanese) {
  struct Case {
    int level;
    const char* english;
  };
  const Case cases[] = {
      {1, "The children eat rice."},
      {1, "My brother reads books."},
      {1, "The tea is hot."},
      {2, "She washed the dishes yesterday."},
      {2, "Do you drink milk?"},
      {2, "We visited the museum last week."},
      {3, "The student who came late was tired."},
      {3, "I stayed at home because it was cold."},
      {3, "The house was built by my grandfather."},
      {4, "Open the settings page and select the language that you want to use."},
      {4, "The program stops with an error message if the configuration file cannot be read."},
      {4, "Copy the files to the backup folder before you install the new version."},
  };
  for (const Case& c : cases) {
    std::vector<EtoJTranslator::SentenceOutcome> outcomes;
    std::size_t replaced = 0;
    const std::string japanese = engine_->Translate(c.english, &outcomes, &replaced);
    SCOPED_TRACE(std::string(c.english) + " -> " + japanese);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].translated);
    EXPECT_EQ(replaced, 0u);
    // Most of the sentence is Japanese; the simple ones keep no English at all.
    EXPECT_GE(JapaneseCount(japanese) * 2, CodePoints(japanese).size());
    if (c.level == 1) {
      EXPECT_FALSE(HasLatinLetter(japanese));
      EXPECT_EQ(outcomes[0].analysisStatus, 0);
      EXPECT_EQ(outcomes[0].lookupStatus, 0);
    }
  }
}

TEST_F(EndToEnd, ATextOfSeveralSentencesKeepsItsLayout) {
  std::vector<EtoJTranslator::SentenceOutcome> outcomes;
  const std::string japanese =
      engine_->Translate("She drinks water. He eats bread.\nI write a letter.\n", &outcomes);
  EXPECT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(japanese.find('\n'), japanese.rfind('\n'));  // the break between the lines, not the last
  EXPECT_NE(japanese.find("彼女は水を飲む。"), std::string::npos) << japanese;
  EXPECT_NE(japanese.find("私は手紙を書く。"), std::string::npos) << japanese;
  EXPECT_FALSE(HasLatinLetter(japanese)) << japanese;
}

TEST_F(EndToEnd, WhatCannotBeTranslatedPassesThrough) {
  struct Case {
    const char* english;
  };
  // Too many words, and a word of more than 80 letters.
  std::string longSentence;
  for (int i = 0; i < 121; ++i) longSentence += "cat ";
  longSentence += "sat.";
  const std::string longWord = "It is " + std::string(81, 'z') + ".";
  for (const std::string& english : {longSentence, longWord}) {
    std::vector<EtoJTranslator::SentenceOutcome> outcomes;
    EXPECT_EQ(engine_->Translate(english, &outcomes), english);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].translated);
  }
}

TEST_F(EndToEnd, LongSentencesTakeTheQuickPath) {
  engine_->SetLongSentenceLimit(3);
  for (const char* english :
       {"The children eat rice.", "Copy the files to the backup folder before you install it."}) {
    std::vector<EtoJTranslator::SentenceOutcome> outcomes;
    const std::string japanese = engine_->Translate(english, &outcomes);
    SCOPED_TRACE(std::string(english) + " -> " + japanese);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].translated);
    EXPECT_EQ(outcomes[0].analysisStatus, 62);
    EXPECT_GT(JapaneseCount(japanese), 0u);
  }
  engine_->SetLongSentenceLimit(EtoJTranslator::kWordLimit);
}

// A word request asks the next generated sentence where the Japanese of the first node over an
// English span is; the answer stays in the generation record after the sentence.
TEST_F(EndToEnd, AWordRequestFindsTheJapaneseOfItsSpan) {
  RequestWordSpan(8, 17);  // "green tea"
  const std::string japanese = engine_->Translate("I drink green tea.");
  const GenerationRecord& record = CurrentGenerationRecord();
  EXPECT_FALSE(record.requestPending);
  ASSERT_TRUE(record.found) << japanese;
  const std::string generated = platform::text::Utf8ToCp932(japanese);
  ASSERT_LE(record.targetEnd, generated.size()) << japanese;
  ASSERT_LT(record.targetStart, record.targetEnd);
  EXPECT_EQ(platform::text::Cp932ToUtf8(
                generated.substr(record.targetStart, record.targetEnd - record.targetStart)),
            "緑茶を")  // the object's noun phrase, its particle included
      << japanese;
}

// The trace shows both trees of every generated sentence and changes nothing in the translation,
// whether the sentence keeps its transfer tree for alternatives or not.
TEST_F(EndToEnd, TheTraceShowsBothTreesAndLeavesTheTranslationAlone) {
  const char* const sentences[] = {"The children eat rice.", "I must go home.",
                                   "Copy the files to the backup folder before you install the new version."};
  for (const char* english : sentences) {
    const std::string plain = engine_->Translate(english);
    std::FILE* trace = std::tmpfile();
    ASSERT_NE(trace, nullptr);
    engine_->SetTrace(trace);
    const std::string traced = engine_->Translate(english);
    engine_->SetTrace(nullptr);
    const std::string again = engine_->Translate(english);
    std::string dump;
    std::rewind(trace);
    for (int c; (c = std::fgetc(trace)) != EOF;) dump += static_cast<char>(c);
    std::fclose(trace);
    SCOPED_TRACE(std::string(english) + "\n" + dump);
    EXPECT_EQ(traced, plain);
    EXPECT_EQ(again, plain);
    EXPECT_EQ(dump.rfind("parse: (", 0), 0u);
    EXPECT_NE(dump.find("\ntransfer: ("), std::string::npos);
    EXPECT_EQ(dump.back(), '\n');
  }
}

// Rows of id, a label, English, politeness and the expected Japanese, each translated exactly.
void CheckTable(InProcessTranslation& engine, const TranslationSettings& defaults, const char* path,
                const std::string& header, int at_least) {
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::string line;
  std::getline(in, line);
  ASSERT_EQ(line, header);
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string id, label, english, politeness, expected;
    ASSERT_TRUE(std::getline(fields, id, '\t') && std::getline(fields, label, '\t') &&
                std::getline(fields, english, '\t') && std::getline(fields, politeness, '\t') &&
                std::getline(fields, expected, '\t'))
        << line;
    TranslationSettings settings = defaults;
    settings.politeness = politeness == "desu" ? 1 : politeness == "dearu" ? 2 : 0;
    engine.settings() = settings;
    EXPECT_EQ(engine.Translate(english), expected)
        << id << " " << label << ": " << english << " (" << politeness << ")";
    ++rows;
  }
  EXPECT_GE(rows, at_least);
}

// The recorded translations of sentences that already come out well: a change that alters one
// must either improve it (and update the table) or is a regression.
TEST_F(EndToEnd, RegressionTable) {
  CheckTable(*engine_, Default(), QUOREL_REGRESSION_TABLE, "id\tlevel\tenglish\tpoliteness\texpected", 20);
}

// The constructions of English grammar the engine knows, each with sentences written for it (none
// from a measured corpus) and the Japanese a reader expects.
TEST_F(EndToEnd, ConstructionTable) {
  CheckTable(*engine_, Default(), QUOREL_CONSTRUCTION_TABLE,
             "id\tconstruction\tenglish\tpoliteness\texpected", 10);
}

}  // namespace
}  // namespace ej
