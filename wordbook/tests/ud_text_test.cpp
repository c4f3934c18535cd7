// The user dictionary text: the reader's header check, fields and warnings, the writer's lines,
// and the round trip of a whole dictionary through the text.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/model/model_exceptions.h"
#include "engine/dictionary/model/temporary_dictionary.h"
#include "wordbook/entry_group.h"
#include "wordbook/tests/wordbook_fixture.h"
#include "wordbook/ud_importer.h"
#include "wordbook/ud_writer.h"

namespace wordbook {
namespace {

using namespace testing;

// Feeds import text to real user dictionaries in a temporary folder and reads them back as groups,
// as warnings and as exported text. Literals are written in UTF-8, go through Sjis before the
// importer sees them, and come back through Utf8 where a whole output line is compared. ImportText
// runs one import and returns its warnings, while AllGroups shows what was stored. Most checks
// look at both, because a line can be warned about and still be added. Tests that need several
// clean dictionaries call Fresh for each one instead of using the shared member.
class UDText : public ::testing::Test {
 protected:
  ej::Dictionary_EX Fresh(const std::string& name) { return NewUserDictionary(folder_.File(name)); }

  // Must stay above dictionary_: members are initialised in the order of their declaration, and
  // the dictionary's initialiser calls Fresh, which asks this folder for a path.
  TempFolder folder_{"wordbook-text"};
  ej::Dictionary_EX dictionary_ = Fresh("a.VLZu");
};

// A refused header does not stop the import. The first line is then read as an entry as well,
// which is why ";; " gives two warnings (bad version, then no tab) while "dog\t犬" in first place
// gives only the version warning and is still added.
TEST_F(UDText, TheHeaderLineIsAcceptedOnlyWhenItIsExactlyOneOfTheTwoVersions) {
  const std::string badVersion = " 1 行目， バージョン情報が認識できません。...このまま続行します。 ";
  const std::string noTab = " 1 行目， 前にタブが必要です。(日本語フィールド) ";
  struct Case {
    std::string text;
    std::vector<std::string> warnings;
    std::size_t groups;
  };
  // The match is exact apart from the line end: ";;\r\n" passes, but one blank after the
  // semicolons fails. An empty text has no first line to judge, so it brings no warning.
  const std::vector<Case> cases = {
      {";;\n", {}, 0},
      {";;\ndog\t犬\n", {}, 1},
      {";;TSEJ2.5\ndog\t犬\n", {}, 1},
      {";;\r\ndog\t犬\r\n", {}, 1},
      {";; \ndog\t犬\n", {badVersion, noTab}, 1},
      {";;TSEJ User Dictionary Text File Format version A.1\ndog\t犬\tNOUN\tdogs\n", {badVersion, noTab}, 1},
      {"dog\t犬\n", {badVersion}, 1},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same file name serves each case, so the expected counts hold only because
    // NewUserDictionary hands back an empty dictionary; a leftover dog would turn up as a
    // duplicate warning.
    const ej::Dictionary_EX d = Fresh("header.VLZu");
    EXPECT_EQ(ImportText(d, Sjis(c.text)), c.warnings);
    const auto groups = AllGroups(d);
    ASSERT_EQ(groups.size(), c.groups);
    if (!groups.empty()) {
      EXPECT_EQ(groups[0].japanese, Sjis("犬"));  // no CR left in the field
    }
  }
}

// Separates problems that cost the whole line from those that cost one field. A surplus form or a
// bad priority is dropped with a warning and the entry stays; a missing field, an unknown part of
// speech or a wrong Japanese verb ending refuses the entry.
TEST_F(UDText, EachProblemOfALineIsWarnedWithItsLineNumber) {
  struct Case {
    const char* line;
    const char* warning;  // after " 2 行目， "; empty for none
    bool added;
  };
  // Some neighbouring cases mark a boundary. A noun takes one inflected form, so doggy is reported
  // as form 2, while an adjective takes none and reddish is already form 1. Priority "n" is
  // refused but "Px" passes, so case counts and what follows the P does not. The particle に after
  // VI brings no warning, unlike "abc" after VT.
  const Case cases[] = {
      {"\t犬", "入力が必要なフィールドです。(英語フィールド) ", false},
      {"dog", "前にタブが必要です。(日本語フィールド) ", false},
      {"dog\t", "入力が必要なフィールドです。(日本語フィールド)", false},
      {"dog\t犬\tXYZ", "品詞が不正です。('XYZ' ) ", false},
      {"red\t赤い\tADJ\treddish", " 変化形1 (reddish)を無視します。この品詞にはフィールドが多すぎます。",
       true},
      {"dog\t犬\tNOUN\tdogs\tdoggy", " 変化形2 (doggy)を無視します。この品詞にはフィールドが多すぎます。",
       true},
      {"dog\t犬\t\t\t\t\t\t\tn", "不正です。(優先度) ", true},
      {"dog\t犬\t\t\t\t\t\t\tPx", "", true},
      {"d　g\t犬", "不正なASCIIコードです。(英語フィールド)  (英語フィールド \"d\u3000g\")", false},
      {"take\t取\tVT", "動詞の日本語語尾が不正です。 (英語フィールド \"take\")", false},
      {"take\t取る\tVT\t\t\t\t\tabc", "他動詞の日本語助詞が不正です。  (英語フィールド \"take\")", false},
      {"run\t走る\tVI\t\t\t\t\tに", "", true},
      {"dog\t \tNOUN", "不正エントリです。 (英語フィールド \"dog\")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ej::Dictionary_EX d = Fresh("lines.VLZu");
    const std::vector<std::string> warnings = ImportText(d, Sjis(std::string(";;\n") + c.line + "\n"));
    if (*c.warning == '\0') {
      EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    } else {
      // Comparing with a vector of one element also proves that the line gave no second warning.
      EXPECT_EQ(warnings, std::vector<std::string>{std::string(" 2 行目， ") + c.warning});
    }
    EXPECT_EQ(AllGroups(d).size(), c.added ? 1u : 0u);
  }
}

// Covers the spellings accepted for the part of speech (lower case, "vintrans", the number 1) and
// the values filled in when fields are left out: no part of speech gives kind 3, and a transitive
// verb without a particle gets を.
TEST_F(UDText, FieldsLandInTheirSlotsAndDefaultsAreFilledIn) {
  const std::string text =
      ";;\n"
      "dog\t犬\n"
      "take\t取る\tvt\n"
      "open\t開ける\tVERB\topened\topens\topening\topened\tに\tA\t開けた\n"
      "run\t走る\tvintrans\t\t\t\t\tを\tP\n"
      "quickly\t速く\t1\n"
      "among\tの中で\tPREPV\n";
  for (auto& w : ImportText(dictionary_, Sjis(text))) ADD_FAILURE() << w;
  std::map<std::string, ej::UDEntryGroupInfo_EX> byWord;
  // Keying by headword works because the six words differ. The size check that follows matters,
  // since operator[] would otherwise make an empty group for a missing word and the later checks
  // would fail in a confusing way.
  for (const auto& g : AllGroups(dictionary_)) byWord[HeadwordOf(g)] = g;
  ASSERT_EQ(byWord.size(), 6u);

  EXPECT_EQ(byWord["dog"].kind, 3);
  EXPECT_EQ(byWord["dog"].forms[1], "");
  EXPECT_EQ(byWord["take"].kind, 4);
  EXPECT_EQ(byWord["take"].verbType, 0);
  EXPECT_EQ(byWord["take"].particle, Sjis("を"));

  const auto& open = byWord["open"];
  EXPECT_EQ(open.verbType, 2);
  // Text and storage order the forms differently. The text has past, third person, -ing,
  // participle; the array has base, past, participle, third person, -ing. So "opens", second of
  // the forms in the text, lands in slot 3.
  EXPECT_EQ(open.forms, (std::array<std::string, 5>{"open", "opened", "opened", "opens", "opening"}));
  EXPECT_EQ(open.particle, Sjis("に"));
  EXPECT_EQ(open.priority, 2);
  EXPECT_EQ(open.caseFrame, Sjis("開けた"));

  // An intransitive verb keeps no particle of its own; its particle field is ignored.
  EXPECT_EQ(byWord["run"].verbType, 1);
  EXPECT_EQ(byWord["run"].priority, 1);
  EXPECT_EQ(byWord["quickly"].kind, 2);
  EXPECT_EQ(byWord["among"].kind, 6);
  EXPECT_EQ(byWord["among"].prepositionType, 1);
}

// The warning quotes the English field as it stands in the line, blanks included, although the
// comparison with stored groups ignores them. Hence \" dog \" in the last message for a word
// stored as dog.
TEST_F(UDText, AnEqualGroupIsWarnedAsADuplicateAndAddedOnce) {
  const std::string text = Sjis(";;\ndog\t犬\tNOUN\tdogs\n");
  EXPECT_TRUE(ImportText(dictionary_, text).empty());
  EXPECT_EQ(ImportText(dictionary_, text),
            std::vector<std::string>{" 2 行目， 重複エントリです。 (英語フィールド \"dog\")"});
  // Blanks the dictionary drops from a form do not make another word.
  EXPECT_EQ(ImportText(dictionary_, Sjis(";;\n dog \t犬\tNOUN\tdogs\r\r\n")),
            std::vector<std::string>{" 2 行目， 重複エントリです。 (英語フィールド \" dog \")"});
  EXPECT_EQ(AllGroups(dictionary_).size(), 1u);
}

TEST_F(UDText, LongLinesAreSkippedWithAWarningAndTheRestOfTheFileStillImports) {
  // Fields after the fifteenth are ignored, so padding there keeps the entry valid.
  const auto padded = [](const std::string& start, std::size_t length) {
    // The start already holds one tab, so fourteen more make fifteen and the padding falls into
    // the sixteenth field.
    std::string line = start + std::string(14, '\t');
    // The length is in bytes of the converted text, so callers pass the start through Sjis first.
    // It must exceed the start plus its tabs, or the unsigned subtraction wraps round.
    return line + std::string(length - line.size(), 'x');
  };
  // Exactly at the limit and followed by \r\n: the line end does not count towards the 4095 bytes.
  // One byte more, as in the next line, and the entry is skipped.
  const std::string longest = padded(Sjis("ant\tアリ"), kMaxImportLine);
  const std::string tooLong = padded(Sjis("bee\tハチ"), kMaxImportLine + 1);
  const std::string text = Sjis(";;\n") + longest + "\r\n" + tooLong + "\n" + Sjis("cat\t猫\n") +
                           std::string(20000, 'y') + "\n" + Sjis("dog\t犬");
  CollectedWarnings warnings;
  Dictionary_UDImporter importer(dictionary_, &warnings);
  std::istringstream in(text);
  importer.Import(in, 0);
  const std::string skipped = "行が長すぎます。(4095バイトまで) この行を無視します。";
  EXPECT_EQ(warnings.texts, (std::vector<std::string>{" 3 行目， " + skipped, " 5 行目， " + skipped}));
  EXPECT_EQ(importer.LongLinesSkipped(), 2);
  std::vector<std::string> words;
  for (const auto& g : AllGroups(dictionary_)) words.push_back(g.forms[0]);
  EXPECT_EQ(words, (std::vector<std::string>{"ant", "cat", "dog"}));
}

TEST_F(UDText, WriterLinesKeepEveryFieldInItsPlace) {
  ej::UDEntryGroupInfo_EX noun;
  noun.kind = 3;
  noun.forms = {"dog", "dogs", "", "", ""};
  noun.japanese = Sjis("犬");
  // Only the second number of each pair is written; the 7s appear nowhere in the expected line.
  // 4000000000 does not fit a signed 32-bit integer, so it also shows that the counter is printed
  // unsigned.
  noun.learned = {{{7, 1}, {7, 4000000000u}, {0, 0}, {0, 0}, {0, 0}}};

  ej::UDEntryGroupInfo_EX verb;
  verb.kind = 4;
  verb.verbType = 0;
  verb.forms = {"go", "went", "gone", "goes", "going"};
  verb.japanese = Sjis("行く");
  verb.caseFrame = Sjis("行った");
  verb.particle = Sjis("に");
  verb.priority = 1;

  ej::UDEntryGroupInfo_EX adjective;
  adjective.kind = 1;
  adjective.forms = {"", "", "", "", ""};
  adjective.forms[0] = "red";
  adjective.japanese = Sjis("赤い");
  adjective.priority = 2;

  // Values no dictionary holds still leave every later field in its place.
  ej::UDEntryGroupInfo_EX odd = noun;
  // With an unknown kind the writer cannot tell which forms apply, so even "dogs" is left out, and
  // priority 7 becomes an empty field. The tabs remain, and the first counter is still the
  // eleventh field.
  odd.kind = 9;
  odd.priority = 7;

  ej::UDEntryGroupInfo_EX oddVerb = verb;
  // Here only the part of speech goes empty: kind 4 is enough to write the four forms in the verb
  // order of the text.
  oddVerb.verbType = 5;

  struct Case {
    const ej::UDEntryGroupInfo_EX* group;
    const char* line;
  };
  const Case cases[] = {
      {&noun, "dog\t犬\tNOUN\tdogs\t\t\t\t\tN\t\t1\t4000000000\t0\t0\t0\t\t\t\t\n"},
      {&verb, "go\t行く\tVT\twent\tgoes\tgoing\tgone\tに\tP\t行った\t0\t0\t0\t0\t0\t\t\t\t\n"},
      {&adjective, "red\t赤い\tADJ\t\t\t\t\t\tA\t\t0\t0\t0\t0\t0\t\t\t\t\n"},
      {&odd, "dog\t犬\t\t\t\t\t\t\t\t\t1\t4000000000\t0\t0\t0\t\t\t\t\n"},
      {&oddVerb, "go\t行く\t\twent\tgoes\tgoing\tgone\tに\tP\t行った\t0\t0\t0\t0\t0\t\t\t\t\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    WriteEntryLine(*c.group, out);
    EXPECT_EQ(Utf8(out.str()), c.line);
  }
}

TEST_F(UDText, ADictionaryMakesTheSameDictionaryAgainThroughItsText) {
  // Several entries differ in little: the two dogs only in priority and counters, the two amongs
  // only in the kind of preposition. If the import took one of them for a duplicate, the check for
  // no warnings would fail.
  const std::string text =
      ";;\n"
      "dog\t犬\tNOUN\tdogs\t\t\t\t\tN\t\t0\t4000000000\t0\t0\t0\n"
      "dog\t犬\tNOUN\tdogs\t\t\t\t\tA\n"
      "go\t行く\tVT\twent\tgoes\tgoing\tgone\tに\tP\t\t5\t6\t7\t8\t9\n"
      "go\t行く\tVI\twent\tgoes\tgoing\tgone\t\tN\n"
      "run\t走る\tVI\tran\truns\trunning\trun\n"
      "open\t開ける\tVERB\topened\topens\topening\topened\tを\tN\t開けた\n"
      "red\t赤い\tADJ\n"
      "quickly\t速く\tADV\n"
      "and\tそして\tCONJ\n"
      "among\tの中で\tPREPA\n"
      "among\tの中で\tPREPV\n"
      "in fact\t実は\tPP\n"
      "Tokyo\t東京\n"
      "counter\t計数\tNOUN\tcounters\t\t\t\t\t\t\t-1\t2147483648\n";
  ASSERT_TRUE(ImportText(dictionary_, Sjis(text)).empty());
  std::ostringstream first;
  ASSERT_TRUE(ExportUserDictionary(dictionary_, first));

  const ej::Dictionary_EX again = Fresh("b.VLZu");
  // The writer's own header and its empty fields after the fifteenth have to be readable without a
  // warning.
  EXPECT_TRUE(ImportText(again, first.str()).empty());
  std::ostringstream second;
  ASSERT_TRUE(ExportUserDictionary(again, second));
  EXPECT_EQ(second.str(), first.str());

  const auto before = AllGroups(dictionary_);
  const auto after = AllGroups(again);
  // Fourteen entry lines went in and none may be merged. The sizes are settled here because the
  // loop below indexes both lists together.
  ASSERT_EQ(after.size(), 14u);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(HeadwordOf(before[i]));
    EXPECT_TRUE(SameStoredGroup(before[i], after[i]));
    for (std::size_t slot = 0; slot < 5; ++slot) {
      // The first number of a pair is not part of the text, so it is 0 after an import; only the
      // second one survives the trip.
      EXPECT_EQ(after[i].learned[slot].first, 0u);
      EXPECT_EQ(after[i].learned[slot].second, before[i].learned[slot].second);
    }
  }
  // The use counters travel as unsigned 32-bit values.
  const std::string exported = first.str();
  EXPECT_NE(exported.find("\t4000000000\t"), std::string::npos);
  // The counter given as -1 comes out as 4294967295, which is -1 modulo 2 to the power 32.
  EXPECT_NE(exported.find("\t4294967295\t2147483648\t"), std::string::npos);
}

TEST_F(UDText, TheWholeImportHoldsTheWriteLock) {
  const std::string path = folder_.File("locked.VLZu");
  const ej::Dictionary_EX editor = NewUserDictionary(path);
  // Each call opens the file anew, so the result competes for the lock with the editor's
  // dictionary as one in another process would, though both live in this test.
  const auto openOther = [&] {
    return ej::OpenUserDictionary(::open(path.c_str(), O_RDWR | O_CLOEXEC), true);
  };

  // A reader elsewhere cannot start while the import runs (the warning comes mid-import).
  struct Probe : Dictionary_UDImporter::WarningCallback {
    std::function<void()> during;
    void Warning(const std::string&) override { during(); }
  } probe;
  bool refused = false;
  probe.during = [&] {
    const ej::Dictionary_EX other = openOther();
    try {
      GroupsOf(other);
    } catch (const ej::LockAttemptFailed&) {
      refused = true;
    }
  };
  Dictionary_UDImporter importer(editor, &probe);
  // The text has no header line on purpose: the version warning is what calls the probe, and it
  // comes before the entry is added.
  std::istringstream in(Sjis("dog\t犬\n"));
  importer.Import(in, 0);
  EXPECT_TRUE(refused);
  EXPECT_EQ(AllGroups(editor).size(), 1u);

  // And an import cannot start while another process reads: the lock failure passes on.
  const ej::Dictionary_EX reader = openOther();
  // Called for its effect, not its result: reading leaves the lock with this dictionary while it
  // lives, and the next import runs into it.
  GroupsOf(reader);
  std::istringstream more(Sjis("cat\t猫\n"));
  EXPECT_THROW(importer.Import(more, 0), ej::LockAttemptFailed);
}

// Two kinds of failure are reported in two ways: a dictionary that cannot hold groups throws, from
// the importer's constructor already, while a stream that cannot be written makes the export
// return false.
TEST_F(UDText, ADictionaryWithoutGroupsIsRefusedAndAFailedStreamIsReported) {
  const ej::Dictionary_EX temporary = ej::CreateTemporaryDictionary();
  EXPECT_THROW(Dictionary_UDImporter(temporary, nullptr), ej::NotSupportedOnDictionary<ej::Dictionary_EX>);
  std::ostringstream out;
  EXPECT_THROW(ExportUserDictionary(temporary, out), ej::NotSupportedOnDictionary<ej::Dictionary_EX>);

  ImportText(dictionary_, Sjis("dog\t犬\n"));
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_FALSE(ExportUserDictionary(dictionary_, broken));
}

}  // namespace
}  // namespace wordbook
