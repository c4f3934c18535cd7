/*
 * Tests the import of nouns from comma-separated text in rising steps: cutting a line into fields,
 * turning a line into a noun or an error number, and feeding a whole text into a table. Fields
 * left blank can take their values from the noun defaults, whose round trip through the engine
 * profile is tested last. Faulty lines reach a callback, and its answer decides whether the import
 * goes on.
 */
#include "classic/analyzer/editor/noun_csv_import.h"

#include <gtest/gtest.h>

#include "classic/analyzer/editor/tests/scripted_host.h"
#include "classic/common/engine_profile.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace classic;
using namespace classic::testing;

TEST(NounCsv, FieldsAreSplitAtCommasAndQuotesKeepThem) {
  struct Case {
    const char* line;
    std::size_t limit;
    std::vector<std::string> fields;
    int last;
  };
  const Case cases[] = {
      {"a,b,c", 10, {"a", "b", "c"}, 0},
      {"\"a,b\",c", 10, {"a,b", "c"}, 0},
      {"\"say \"\"hi\"\"\"x,", 20, {"say \"hi\"x", ""}, 0},
      {"abcdef,g", 3, {"abc", "g"}, 0},
      {"", 3, {""}, 0},
  };
  for (const Case& c : cases) {
    std::size_t at = 0;
    std::vector<std::string> fields;
    int r = 1;
    std::string f;
    // A result of 0 marks the last field, and a negative one is accepted only for the line with
    // the over-long field: there "abc" is kept, "def" is dropped and reading goes on at "g".
    // Doubled quotes give one quote, and a comma at the end yields a last empty field.
    while (r != 0) {
      r = ReadCsvField(c.line, &at, &f, c.limit);
      fields.push_back(f);
      if (r < 0) {
        EXPECT_EQ(std::string(c.line).substr(0, 6), "abcdef");
        if (at >= std::string(c.line).size()) break;
      }
    }
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

TEST(NounCsv, EachLineGivesItsNounOrItsFirstError) {
  NounDefaults d;
  d.set = true;
  d.semantics.set(2);
  struct Case {
    const char* line;  // UTF-8, made Shift-JIS
    int error;
  };
  const std::string tooLongJapanese(42, 'x');
  // The third field counts English words from 1, so 0 and 3 both fail for "machine tool" while 1/2
  // names both words. An irregular plural needs its form, and a regular one must not bring any.
  // The Japanese may take 20 characters, 40 bytes in Shift-JIS; the 21st gives error 5.
  const Case cases[] = {
      {"机", 8},
      {",desk", 6},
      {"机,desk", 0},
      {"机,\"desk, large\"", 0},
      {"機械,machine tool,0", 11},
      {"機械,machine tool,3", 11},
      {"機械,machine tool,1/2", 0},
      {"机,desk,,部品/道具", 0},
      {"机,desk,,部品/机", 12},
      {"机,desk,,,THE", 0},
      {"机,desk,,,an", 14},
      {"机,desk,,,,数える", 15},
      {"机,desk,,,,,不規則", 19},
      {"男,man,,,,,不規則,men", 0},
      {"机,desk,,,,,規則,desks", 24},
      {"机,desk,,,,,変則", 16},
      {"机,desk,,,,,,,半母音", 18},
      {"あいうえおかきくけこさしすせそたちつてと,desk", 0},
      {"あいうえおかきくけこさしすせそたちつてとな,desk", 5},
      {"机,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 7},
  };
  for (const Case& c : cases) {
    WordEntry n;
    EXPECT_EQ(ParseNounLine(S(c.line), d, nullptr, &n), c.error) << c.line;
  }
  NounDefaults none;
  WordEntry n;
  EXPECT_EQ(ParseNounLine(S("机,desk"), none, nullptr, &n), 13);
  ASSERT_EQ(ParseNounLine(S("機械,machine tool,,,,,,,母音"), d, nullptr, &n), 0);
  // Position 2 is "tool", the last word. 母音 in the ninth field gives 1 although "machine" begins
  // with a consonant.
  EXPECT_EQ(n.headPositions, (std::vector<std::int16_t>{2}));
  EXPECT_EQ(n.pronunciation, 1);
  d.lastWordIsMain = false;
  ASSERT_EQ(ParseNounLine(S("機械,order form"), d, nullptr, &n), 0);
  EXPECT_EQ(n.headPositions, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(n.pronunciation, 1);  // automatic: "order" begins with a vowel
}

TEST(NounCsv, AThousandLinesImportTheGoodOnesAndReportEachBadOne) {
  UserWordDictionary table;
  ScriptedHost host;
  WordRegistrar registrar(table, host);
  host.registrar = &registrar;
  NounDefaults d;
  d.set = true;
  d.semantics.set(0);
  std::string data;
  int bad = 0;
  for (int i = 0; i < 1000; ++i) {
    // The words differ in all 1000 rounds: i % 83 picks the hiragana and i / 83, at most 12, the
    // katakana, so both trail bytes stay within the Shift-JIS kana. Round 0 makes the word that is
    // appended again at the end.
    const std::string kanji = S("語") + std::string(1, static_cast<char>(0x82)) +
                              static_cast<char>(0x9f + i % 83) + std::string(1, static_cast<char>(0x83)) +
                              static_cast<char>(0x40 + i / 83);
    if (i % 100 == 7) {
      data += kanji + "\r\n";  // no English
      ++bad;
    } else if (i % 100 == 50) {
      data += kanji + ",word,9\r\n";  // a main noun beyond the English
      ++bad;
    } else {
      data += kanji + ",word " + std::to_string(i) + "\r\n";
    }
  }
  data += S("語") + std::string("\x82\x9f\x83\x40") + ",again\n";  // the first line's word again
  ++bad;
  std::vector<std::string> reports;
  const auto r = ImportNounCsv(data, d, table, registrar, [&](const std::string& m) {
    reports.push_back(m);
    return true;
  });
  EXPECT_EQ(r.lines, 1001);
  // Ten lines lack the English, ten name a ninth word and one repeats a word, so bad is 21 and 980
  // nouns are added. Count() includes the two irregular verb slots, hence the 2 taken off below.
  EXPECT_EQ(r.added, 1001 - bad);
  EXPECT_EQ(table.Count() - 2, 1001 - bad);
  ASSERT_EQ(static_cast<int>(reports.size()), bad);
  EXPECT_EQ(reports[0].substr(0, reports[0].find('\n')), "英訳が入力されていません。(8行目)");
  EXPECT_EQ(reports[0].substr(reports[0].find('\n') + 1, reports[0].find("\n\n") - reports[0].find('\n') - 1),
            "この単語を無視して処理を続けますか？");
  EXPECT_EQ(reports[1].substr(0, reports[1].find('\n')), "主名詞の位置の値が異常です。(51行目)");
  EXPECT_EQ(reports.back().substr(0, reports.back().find('\n')),
            "同じ単語がすでに登録されています。(1001行目)");

  // Stopping at the fifth faulty line: the caller reloads the saved file.
  UserWordDictionary other;
  WordRegistrar second(other, host);
  int seen = 0;
  // The callback agrees four times and refuses the fifth, and that line still counts among the
  // rejected.
  const auto s = ImportNounCsv(data, d, other, second, [&](const std::string&) { return ++seen < 5; });
  EXPECT_TRUE(s.stopped);
  EXPECT_EQ(s.rejected, 5);
}

TEST(NounCsv, DefaultsLiveInTheProfile) {
  ASSERT_TRUE(platform::registry::testing::kProgramHomeReady);
  EngineProfile profile;
  EXPECT_FALSE(ReadNounDefaults(profile).set);
  NounDefaults d;
  d.subcategory = 1;
  d.lastWordIsMain = false;
  d.semantics.set(4);
  d.article = 3;
  d.numberType = 2;
  d.plural = 1;
  d.pronunciation = 0;
  ASSERT_TRUE(WriteNounDefaults(profile, d));
  const NounDefaults r = ReadNounDefaults(profile);
  EXPECT_TRUE(r.set);
  EXPECT_EQ(r.subcategory, 1);
  EXPECT_FALSE(r.lastWordIsMain);
  EXPECT_EQ(r.semantics, d.semantics);
  EXPECT_EQ(r.article, 3);
  EXPECT_EQ(r.numberType, 2);
  EXPECT_EQ(r.plural, 1);
  EXPECT_EQ(r.pronunciation, 0);
  // Bit 4 is stored as the fifth character from the left, the reverse of how std::bitset prints.
  EXPECT_EQ(profile.Get("USER_DEF", "J_SEM", "-"), "0000100000000000000");
}

}  // namespace
