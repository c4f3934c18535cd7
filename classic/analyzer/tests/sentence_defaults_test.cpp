/*
 * Checks how a defaults text, one value per line, becomes a SentenceDefaults, and how values of
 * the user's profile then replace parts of one. Load puts a text in a file of its own and runs the
 * real loader on it, so line ends and missing values are tried as they stand on disk. The second
 * test fills a struct by hand and applies the profile to it twice.
 */
#include "classic/analyzer/sentence_defaults.h"

#include <gtest/gtest.h>

#include <fstream>

#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/common/engine_profile.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace classic;

struct Loaded {
  bool ok;
  SentenceDefaults defaults;
  std::vector<std::string> warnings;
};

Loaded Load(const std::string& text) {
  classic::testing::TempDir dir;
  const std::string path = dir.path + "def_cur.dat";
  // The unnamed stream is destroyed at the semicolon, which flushes and closes the file before the
  // loader opens it.
  std::ofstream(path, std::ios::binary) << text;
  Loaded loaded{};
  std::string error;
  loaded.ok = LoadSentenceDefaults(path, &loaded.defaults, &error, &loaded.warnings);
  return loaded;
}

TEST(SentenceDefaults, LinesAndTheirRules) {
  const Loaded five = Load("a\nIt\npast\ndeclarative\nstandard\n");
  ASSERT_TRUE(five.ok);
  EXPECT_EQ(five.defaults.article, "A");
  EXPECT_EQ(five.defaults.subject, "It");  // kept as written
  EXPECT_EQ(five.defaults.tense, "PAST");
  EXPECT_EQ(five.defaults.conjugation, "");
  EXPECT_EQ(five.defaults.subjectNumber, "");

  const Loaded six = Load("A\r\nit\r\n\r\nPRESENT\rDECLARATIVE\nSTANDARD\nX\n");
  ASSERT_TRUE(six.ok);  // CR, LF and CR LF end lines; the empty line is skipped
  EXPECT_EQ(six.defaults.field, "STANDARD");
  EXPECT_EQ(six.defaults.conjugation, "");
  ASSERT_EQ(six.warnings.size(), 1u);

  // The eighth line brings one warning, yet the seven before it are all taken.
  const Loaded seven = Load("A\nit\nPRESENT\nDECLARATIVE\nSTANDARD\nT\nP\nextra\n");
  ASSERT_TRUE(seven.ok);
  EXPECT_EQ(seven.defaults.conjugation, "T");
  EXPECT_EQ(seven.defaults.subjectNumber, "P");
  EXPECT_EQ(seven.warnings.size(), 1u);

  // A fifth line without its end is not read: four lines fail.
  EXPECT_FALSE(Load("A\nit\nPRESENT\nDECLARATIVE\nSTANDARD").ok);
  EXPECT_FALSE(Load("").ok);
  // A value that would change the tree it heads is refused.
  for (const std::string& bad : {std::string("GENERAL),(E_LEX,X"), std::string("GEN]<"), std::string("A,B"),
                                 std::string("\"A"), std::string("A;B"), std::string("A\0B", 3)}) {
    // The NUL case is built with its length of 3, since a plain literal would end after A.
    EXPECT_FALSE(Load("A\nit\nPRESENT\nDECLARATIVE\n" + bad + "\n").ok) << bad;
  }
}

TEST(SentenceDefaults, TranslationSettingsReplaceThem) {
  EngineProfile profile;
  SentenceDefaults defaults;
  defaults.subject = "file-subject";
  defaults.sentenceType = "DECLARATIVE";
  profile.Set("HONYAKU", "SYUGO", "7");
  profile.Set("HONYAKU", "KANSI", "1");
  profile.Set("HONYAKU", "UJ_ACTIVE", "0");
  // UKEMI missing: its default 1 makes the sentence type PASSIVE.
  AnalyzerSettings settings = ApplyTranslationSettings(profile, &defaults);
  EXPECT_EQ(defaults.subject, "file-subject");
  EXPECT_EQ(defaults.article, "THE");
  EXPECT_EQ(defaults.sentenceType, "PASSIVE");
  EXPECT_FALSE(settings.userDictionary);
  // The same struct goes in again: SYUGO 7 left the subject alone, 0 writes "it" over it, and the
  // PASSIVE of the first call gives way.
  profile.Set("HONYAKU", "SYUGO", "0");
  profile.Set("HONYAKU", "UKEMI", "0");
  settings = ApplyTranslationSettings(profile, &defaults);
  EXPECT_EQ(defaults.subject, "it");
  EXPECT_EQ(defaults.sentenceType, "IMPERATIVE");
}

}  // namespace
