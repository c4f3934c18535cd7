// The export of old dictionaries as A.1 text, and its import into a user dictionary.
#include "migrate/old_dict/old_dict_export.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_groups.h"
#include "migrate/old_dict/old_user_dict_index.h"
#include "migrate/old_dict/old_user_dict_record.h"
#include "migrate/testing/old_dict_fixture.h"
#include "migrate/tests/migrate_fixture.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "wordbook/ud_importer.h"

namespace olddict {
namespace {

using namespace testing;
using platform::registry::testing::kProgramHomeReady;

// Literals in this test are UTF-8, while records and exported lines use code page 932, so texts
// are converted on the way in and back for comparison.
std::string Sjis(std::string_view utf8) { return platform::text::Utf8ToCp932(utf8); }
std::string Utf8(std::string_view cp932) { return platform::text::Cp932ToUtf8(cp932); }

// Builds a sense with two 16-bit items before its texts, so the decoder has to skip 4 bytes after
// the head to find the stem.
FixtureSense Sense(int partOfSpeech, const char* stemUtf8, int conjugationClass, const std::string& base,
                   std::vector<int> codes = {}, std::vector<std::pair<int, std::string>> irregular = {}) {
  FixtureSense s;
  s.partOfSpeech = partOfSpeech;
  s.stem = Sjis(stemUtf8);
  s.conjugationClass = conjugationClass;
  s.base = base;
  s.codes = std::move(codes);
  s.irregular = std::move(irregular);
  s.items = 2;
  return s;
}

// Suffix rows used below.
constexpr int kEd = 1, kD = 2, kIed = 3, kDoubleEd = 4, kEs = 46, kS = 47, kIes = 48, kIng = 50,
              kDropIng = 51, kDoubleIng = 53;

// Every line the export sends, in UTF-8.
std::vector<std::string> Exported(const std::string& path) {
  // An ExportFailure passes through to the caller and the lines collected so far are lost; a test
  // that needs them calls the export itself.
  std::vector<std::string> lines;
  ExportOldUserDictionary(path, [&](const std::string& line) { lines.push_back(Utf8(line)); });
  return lines;
}

// Spelled out apart from kA1Header, so a change to that constant alone makes these tests fail.
const std::string kHeader = ";;TSEJ User Dictionary Text File Format version A.1\n";

// `folder_` must stay declared before `path_`, whose initializer uses it.
class OldExport : public ::testing::Test {
 protected:
  TempFolder folder_{"old-export"};
  std::string path_ = folder_.File("user._op");
};

TEST_F(OldExport, AnEmptyIndexGivesTheHeaderAlone) {
  // This file has no root node yet. The second one, written below with no words, has been opened
  // for writing and so has a root that holds the sentinel alone. Both must give just the header.
  ASSERT_TRUE(OldUserDictIndex::CreateEmpty(path_, 0));
  EXPECT_EQ(Exported(path_), std::vector<std::string>{kHeader});
  WriteOldDictionary(path_, {});
  EXPECT_EQ(Exported(path_), std::vector<std::string>{kHeader});
}

TEST_F(OldExport, EachSenseOfAHeadwordBecomesALineOfItsKind) {
  // Codes stand in form order 1 to 4, while a verb line shows 1, 3, 4, 2, so the second code ends
  // the line. For "go" the first -1 takes {2, "went"}: both letters are dropped and "went"
  // remains; the second -1 gives "gone". For "make", {2, "de"} leaves "ma" and gives "made".
  WriteOldDictionary(
      path_, {
                 {"carry", {Sense(3, "運", 4, "carry", {kIed, kIed, kIes, kIng})}},
                 {"go", {Sense(4, "行", 2, "go", {-1, -1, kEs, kIng}, {{2, "went"}, {2, "gone"}})}},
                 {"happy", {Sense(1, "幸せ", 19, "happy")}},
                 {"make",
                  {Sense(5, "作", 9, "make", {-1, -1, kS, kDropIng}, {{2, "de"}, {2, "de"}}),
                   Sense(3, "製造", 14, "make", {-1, -1, kS, kDropIng}, {{2, "de"}, {2, "de"}})}},
                 {"Make", {Sense(3, "作", 9, "make", {kD})}},  // the base differs from the headword: left out
                 {"quickly", {Sense(2, "速く", 0, "quickly")}},
                 {"stop", {Sense(4, "止ま", 9, "stop", {kDoubleEd, kDoubleEd, kS, kDoubleIng})}},
                 {"tree", {Sense(0, "木", 0, "tree", {kS})}},
                 {"walk", {Sense(4, "歩", 2, "walk", {kEd})}},  // fewer forms than a verb has
             });
  // The lines follow key order, and the two senses of "make" keep their record order. "walk" has
  // form 1 alone, so its other three fields are empty but their TABs stay.
  EXPECT_EQ(Exported(path_), (std::vector<std::string>{
                                 kHeader,
                                 "carry\t運す\tVT\tcarried\tcarries\tcarrying\tcarried\n",
                                 "go\t行く\tVI\twent\tgoes\tgoing\tgone\n",
                                 "happy\t幸せな\tADJ\n",
                                 "make\t作る\tVT\tmade\tmakes\tmaking\tmade\n",
                                 "make\t製造する\tVT\tmade\tmakes\tmaking\tmade\n",
                                 "quickly\t速く\tADV\n",
                                 "stop\t止まる\tVI\tstopped\tstops\tstopping\tstopped\n",
                                 "tree\t木\tNOUN\ttrees\n",
                                 "walk\t歩く\tVI\twalked\t\t\t\n",
                             }));
}

TEST_F(OldExport, AHeadwordWithoutRecordsIsPassedOverAndTheRestStillExports) {
  // "banana" is in the index with pointer 0, an empty chain, so it yields no line, and the walk
  // goes on to "cherry".
  WriteOldDictionary(path_, {{"apple", {Sense(0, "林檎", 0, "apple", {kS})}},
                             {"banana", {}},
                             {"cherry", {Sense(0, "桜桃", 0, "cherry", {kIes})}}});
  EXPECT_EQ(Exported(path_), (std::vector<std::string>{kHeader, "apple\t林檎\tNOUN\tapples\n",
                                                       "cherry\t桜桃\tNOUN\tcherries\n"}));
}

TEST_F(OldExport, ADamagedFileEndsTheExportWithAnErrorAfterTheLinesBeforeIt) {
  struct Case {
    const char* what;
    FixtureSense bad;
    const char* reason;
  };
  // Class 30 lies beyond the 27 conjugation classes, and code 70 below lies beyond the 63 suffix
  // rows.
  FixtureSense badClass = Sense(0, "木", 30, "tree");
  FixtureSense badCode = Sense(0, "木", 0, "tree", {70});
  // Asks to drop 9 bytes from the 4 of "tree".
  FixtureSense badDrop = Sense(0, "木", 0, "tree", {-1}, {{9, "x"}});
  FixtureSense tab = Sense(0, "木", 0, "tr\tee");
  const Case cases[] = {
      {"class outside the table", badClass, "conjugation class outside the table"},
      {"code outside the table", badCode, "form code outside the suffix table"},
      {"more dropped than there is", badDrop, "form drops more than the base form has"},
      {"a TAB inside a text", tab, "control character in a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The damaged record is filed under its own base form, because a sense whose base differs from
    // the headword is left out. "apple" sorts before it, so one good line comes first.
    WriteOldDictionary(path_, {{"apple", {Sense(0, "林檎", 0, "apple")}}, {c.bad.base, {c.bad}}});
    std::vector<std::string> lines;
    try {
      // Calls the export directly, so that the lines sent before the failure can still be compared
      // afterwards.
      ExportOldUserDictionary(path_, [&](const std::string& line) { lines.push_back(Utf8(line)); });
      ADD_FAILURE() << "no failure";
    } catch (const ExportFailure& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      // The message has to name the file as well as the reason.
      EXPECT_NE(std::string(e.what()).find(path_), std::string::npos);
    }
    // "apple" has no form codes here, so its noun line ends with an empty form 1.
    EXPECT_EQ(lines, (std::vector<std::string>{kHeader, "apple\t林檎\tNOUN\t\n"}));
  }
  // A record whose length runs past the file's end: the records cannot be read.
  WriteOldDictionary(path_, {{"apple", {Sense(0, "林檎", 0, "apple")}}});
  std::vector<std::uint8_t> bytes = Bytes(path_);
  // Offset 0 of the file holds the root's address. Entries start 20 bytes into a node and take 8
  // bytes each; the first is the sentinel, so the pointer at 28 belongs to "apple" and leads to
  // its chain cell.
  const std::size_t cell =
      static_cast<std::size_t>(I32At(bytes, static_cast<std::size_t>(I32At(bytes, 0)) + 28));
  // The cell begins with the address of its record, and the record begins with its length.
  const std::size_t record = static_cast<std::size_t>(I32At(bytes, cell));
  // With the low byte first, the length becomes 0x0FF0, that is 4080 bytes.
  bytes[record] = 0xF0;
  bytes[record + 1] = 0x0F;
  WriteBytes(path_, bytes);
  EXPECT_THROW(Exported(path_), ExportFailure);
  // Not an old dictionary at all, and no file.
  WriteBytes(path_, {1, 2, 3});
  // Three bytes cannot hold the 24-byte header, so this fails at opening.
  EXPECT_THROW(Exported(path_), ExportFailure);
  EXPECT_THROW(Exported(folder_.File("missing._op")), ExportFailure);
}

TEST_F(OldExport, AScrambledFileIsReadWithTheKeyOfTheSettingAndRefusedWithoutIt) {
  // Stops the test before it touches the current user's settings if this is false.
  ASSERT_TRUE(kProgramHomeReady);
  ScrambleKey key{};
  // The bytes run 255, 252, 249 and so on, a pattern that is easy to make again.
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(255 - i * 3);
  WriteOldDictionary(path_, {{"tree", {Sense(0, "木", 0, "tree", {kS})}}}, key, 0x21);
  namespace reg = platform::registry;
  reg::HKEY k = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kScrambleKeyKey, &k, nullptr), reg::ERROR_SUCCESS);
  // Removes a key left by an earlier run, which would let the first export succeed. The result is
  // not checked, because the value may well be absent.
  reg::RegDeleteValue(k, kScrambleKeyValue);
  try {
    Exported(path_);
    ADD_FAILURE() << "no failure";
  } catch (const ExportFailure& e) {
    // Looks for the word in the message, so that another failure, such as a file that cannot be
    // opened, does not pass for this one.
    EXPECT_NE(std::string(e.what()).find("scrambled"), std::string::npos) << e.what();
  }
  ASSERT_EQ(reg::RegSetValueEx(k, kScrambleKeyValue, reg::REG_BINARY, key.data(), key.size()),
            reg::ERROR_SUCCESS);
  // The file is the same as before; the setting alone turns the refusal into a complete export.
  EXPECT_EQ(Exported(path_), (std::vector<std::string>{kHeader, "tree\t木\tNOUN\ttrees\n"}));
  // Clears the setting again, so later tests do not find this key.
  reg::RegDeleteValue(k, kScrambleKeyValue);
  reg::RegCloseKey(k);
}

TEST_F(OldExport, TheExportImportsIntoAUserDictionaryIntransitiveVerbsIncluded) {
  WriteOldDictionary(path_,
                     {
                         {"fall", {Sense(4, "落ち", 1, "fall", {-1, -1, kS, kIng}, {{3, "ell"}, {0, "en"}})}},
                         {"open", {Sense(3, "開け", 1, "open", {kEd, kEd, kS, kIng})}},
                         {"quickly", {Sense(2, "速く", 0, "quickly")}},
                         {"red", {Sense(1, "赤", 17, "red")}},
                         {"tree", {Sense(0, "木", 0, "tree", {kS})}},
                     });
  std::string text;
  // The lines stay in code page 932 here and are joined into one text, which is what the importer
  // reads.
  ExportOldUserDictionary(path_, [&](const std::string& line) { text += line; });

  const std::string userPath = folder_.File("user.VLZu");
  const ej::Dictionary_EX dictionary =
      ej::OpenUserDictionary(::open(userPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), true);
  // Collects the importer's warnings as UTF-8, so the whole list can be compared: one warning more
  // or less fails the test.
  struct Warnings : wordbook::Dictionary_UDImporter::WarningCallback {
    std::vector<std::string> texts;
    void Warning(const std::string& t) override { texts.push_back(Utf8(t)); }
  } warnings;
  wordbook::Dictionary_UDImporter importer(dictionary, &warnings);
  std::istringstream in(text);
  importer.Import(in, 1);
  // The A.1 header costs its two warnings on line 1, and nothing else does.
  EXPECT_EQ(warnings.texts, (std::vector<std::string>{
                                " 1 行目， バージョン情報が認識できません。...このまま続行します。 ",
                                " 1 行目， 前にタブが必要です。(日本語フィールド) ",
                            }));
  auto* groups = dictionary.GetInterfaceAs<ej::UDEntryGroupInterface_EX_>(ej::kUDEntryGroupInterfaceName);
  std::map<std::string, ej::UDEntryGroupInfo_EX> byWord;
  // Keyed by base form, so the checks do not depend on the order in which the dictionary lists its
  // groups.
  for (auto it = groups->Begin(); !it.AtEnd(); it.Advance()) byWord[it.Current().forms[0]] = it.Current();
  ASSERT_EQ(byWord.size(), 5u);
  EXPECT_EQ(byWord["fall"].verbType, 1);
  // The forms are back in the order 0 to 4, although the line carried them as "fell", "falls",
  // "falling", "fallen".
  EXPECT_EQ(byWord["fall"].forms, (std::array<std::string, 5>{"fall", "fell", "fallen", "falls", "falling"}));
  EXPECT_EQ(Utf8(byWord["fall"].caseFrame), "落ちた");  // derived by the dictionary
  EXPECT_EQ(byWord["open"].verbType, 0);
  // The exported line has no field for the particle; the value is filled in on the import side.
  EXPECT_EQ(Utf8(byWord["open"].particle), "を");
  EXPECT_EQ(byWord["tree"].forms[1], "trees");
  // Kind 1 comes from the "ADJ" line, kind 2 from the "ADV" line.
  EXPECT_EQ(byWord["red"].kind, 1);
  EXPECT_EQ(byWord["quickly"].kind, 2);
}

}  // namespace
}  // namespace olddict
