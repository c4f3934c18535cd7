// The preference vocabulary: defaults, named values, the reader's integer rule and file URLs.
#include "engine/server/config/preference_tags.h"

#include <gtest/gtest.h>

#include "engine/server/config/preference_reader.h"
#include "engine/server/preferences/translation_preferences.h"

namespace {

using namespace ej;

TEST(PreferenceTags, EighteenDefaultsInTheirOrderWithTheDictionariesInTheProgramFolder) {
  auto d = DefaultPreferences("/opt/quorel/");
  ASSERT_EQ(d.size(), 18u);
  EXPECT_EQ(d[0], (std::pair<std::string, std::string>{"Dictionary_0", "file:////opt/quorel/User.VLZu"}));
  EXPECT_EQ(d[1], (std::pair<std::string, std::string>{"Dictionary_1", "file:////opt/quorel/System.VLZs"}));
  EXPECT_EQ(d[2], (std::pair<std::string, std::string>{"Dictionary_2", ""}));
  EXPECT_EQ(d[3].first, "TranslationSpeed");
  EXPECT_EQ(d[16], (std::pair<std::string, std::string>{"ProperNouns", "JapEng"}));
  EXPECT_EQ(d[17], (std::pair<std::string, std::string>{"HonorPriority", "1"}));
  EXPECT_EQ(PathOfFileUrl(d[1].second), "/opt/quorel/System.VLZs");
  // The folder given to DefaultPreferences above ends in a slash and the file name follows it
  // directly, so the real program folder has to end in one too.
  EXPECT_EQ(ProgramFolder().back(), '/');
}

TEST(PreferenceTags, FileUrlPrefixIsRemovedOnlyWhenPresent) {
  EXPECT_EQ(PathOfFileUrl("file:///C:\\Engine\\System.VLZs"), "C:\\Engine\\System.VLZs");
  EXPECT_EQ(PathOfFileUrl("/home/u/System.VLZs"), "/home/u/System.VLZs");  // not cut by eight
  // Seven characters, one slash short of the prefix, so the text comes back whole.
  EXPECT_EQ(PathOfFileUrl("file://"), "file://");
  EXPECT_EQ(PathOfFileUrl(""), "");
}

TEST(PreferenceTags, NamedValuesIgnoreAsciiCaseAndFallBack) {
  struct Case {
    const char* text;
    std::span<const NamedValue> names;
    int otherwise, expected;
  } cases[] = {
      {"desu", kPolitenessNames, 1, 1},   {"DA", kPolitenessNames, 1, 0}, {"Dearu", kPolitenessNames, 1, 2},
      {"fastest", kSpeedNames, 50, 100},  {"Quick", kSpeedNames, 50, 50}, {"", kSpeedNames, 50, 50},
      {"JapEng", kProperNounNames, 1, 2}, {"nonhuman", kTheyNames, 0, 2}, {"Best ", kSpeedNames, 50, 50},
  };
  for (const Case& c : cases) EXPECT_EQ(NamedValueOf(c.text, c.names, c.otherwise), c.expected) << c.text;
}

TEST(PreferenceTags, ReaderGetsAnsiTextAndReadsIntegersAsTheCLibraryDoes) {
  auto prefs = TranslationPreferences::create();
  // ASSERT_EQ returns only from this lambda, so a failed set marks the test as failed but the
  // lines after the call still run.
  auto set = [&](const char* tag, const char* value) {
    Bstr t = Bstr::FromCp932(tag), v = Bstr::FromCp932(value);
    ASSERT_EQ(prefs->SetPreference(t.Get(), v.Get()), S_OK);
  };
  set("HonorPriority", "1");
  set("HTML", "yes");
  set("SGML", "  -2x");
  set("ShowArts", "0");
  set("Big", "99999999999");
  set("Politeness", "\x82\xc5\x82\xb7");
  PreferenceReader reader(prefs.as<ITranslationPreferences>());
  EXPECT_TRUE(reader.IsTrue("HonorPriority"));
  EXPECT_FALSE(reader.IsTrue("HTML"));
  // Blanks are skipped, the sign is taken and reading stops at the x, giving -2; any non-zero
  // number counts as true, while "yes" has no digits and reads as 0.
  EXPECT_TRUE(reader.IsTrue("SGML"));
  EXPECT_FALSE(reader.IsTrue("ShowArts"));
  EXPECT_FALSE(reader.IsTrue("ShowGLOMs"));  // absent
  // The value does not fit in 32 bits; the test asks only that it still counts as true, not which
  // number results.
  EXPECT_TRUE(reader.IsTrue("Big"));
  EXPECT_EQ(reader.Get("Politeness"), "\x82\xc5\x82\xb7");
  EXPECT_EQ(reader.Get("Absent"), "");
  EXPECT_EQ(DecimalPrefix(" +12abc"), 12);
  EXPECT_EQ(DecimalPrefix("-1"), -1);
  EXPECT_EQ(DecimalPrefix("abc"), 0);
  EXPECT_EQ(PreferenceReader(nullptr).Get("HTML"), "");
}

}  // namespace
