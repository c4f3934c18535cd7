// The dictionary settings of USER_DICT and the technical term dictionary slots: defaults, the
// round trip, the rectangles' checks, the start-up load and the reload asked by message code 22.
#include "classic/analyzer/dictionary_settings.h"

#include <gtest/gtest.h>

#include "classic/analyzer/record_codec.h"
#include "classic/analyzer/tests/technical_dictionary_writer.h"
#include "classic/analyzer/tests/test_dictionary.h"
#include "classic/common/engine_profile.h"
#include "platform/registry/testing/program_test_home.h"

namespace {

using namespace classic;
using namespace classic::testing;

// Gives each test a profile with both sections emptied, because a value left by an earlier test
// would be read as a setting and upset the checks of defaults.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* section : {"USER_DICT", "OPTDIC"}) profile_.ClearSection(section);
  }
  EngineProfile profile_;
  TempDir dir_;
};

TEST_F(Settings, DefaultsAndTheRoundTrip) {
  UserDictionarySettings s = ReadUserDictionarySettings(profile_);
  EXPECT_EQ(s.userDictionary, "-");
  EXPECT_EQ(s.technical[0], "-");
  EXPECT_EQ(s.technical[1], "-");
  EXPECT_EQ(s.wordList, (ScreenRectangle{10, 410, 10, 487}));
  EXPECT_EQ(s.phraseList, (ScreenRectangle{10, 410, 10, 487}));
  EXPECT_EQ(s.classFilter, 0);
  EXPECT_EQ(s.sortOrder, 0);
  EXPECT_EQ(s.searchMethod, 2) << "no value gives the prefix search";

  s.userDictionary = "/home/u/words.usd";
  s.technical[1] = "/home/u/ELEC.sdc";
  s.wordList = {20, 300, 30, 400};
  s.classFilter = 3;
  s.sortOrder = 1;
  s.searchMethod = 0;
  ASSERT_TRUE(WriteUserDictionarySettings(profile_, s));
  // The stored text is checked directly: a round trip alone would also pass with any other offset
  // that reader and writer share. Here method 0 is kept as "1".
  EXPECT_EQ(profile_.Get("USER_DICT", "UOPT_SEARCH", ""), "1") << "options are kept plus one";
  const UserDictionarySettings back = ReadUserDictionarySettings(profile_);
  EXPECT_EQ(back.userDictionary, s.userDictionary);
  // Slot 0 was not touched before the write, so the "no dictionary" mark "-" has to survive the
  // round trip next to a real path in slot 1.
  EXPECT_EQ(back.technical[0], "-");
  EXPECT_EQ(back.technical[1], s.technical[1]);
  EXPECT_EQ(back.wordList, s.wordList);
  EXPECT_EQ(back.classFilter, 3);
  EXPECT_EQ(back.sortOrder, 1);
  EXPECT_EQ(back.searchMethod, 0);
}

TEST_F(Settings, Rectangles) {
  // The edges stand in the order top, bottom, left, right. A rectangle outside the desktop on one
  // axis is moved to the origin on both: {-5, 95, 20, 120} is 100 high and 100 wide and becomes
  // {0, 100, 0, 100}, although its left edge of 20 would have fitted.
  struct Case {
    ScreenRectangle in;
    bool taken;
    ScreenRectangle out;
  } cases[] = {
      {{10, 410, 10, 487}, true, {10, 410, 10, 487}},
      {{410, 10, 10, 487}, false, {}},                  // top below bottom
      {{10, 410, 487, 487}, false, {}},                 // no width
      {{-5, 95, 20, 120}, true, {0, 100, 0, 100}},      // above the desktop: moved, size kept
      {{10, 110, 2000, 2100}, true, {0, 100, 0, 100}},  // right of the desktop
      {{900, 1000, 10, 110}, true, {0, 100, 0, 100}},   // below the desktop
  };
  for (const Case& c : cases) {
    ScreenRectangle r = c.in;
    EXPECT_EQ(AcceptRectangle(&r, 1024, 768), c.taken) << c.in.top << "," << c.in.left;
    if (c.taken) {
      EXPECT_EQ(r, c.out) << c.in.top << "," << c.in.left;
    }
  }
  // A rectangle that is not taken reads as the default.
  profile_.Set("USER_DICT", "USER_TOP", "500");
  // Only the top edge is stored, so the bottom keeps its default of 410. A top of 500 then lies
  // below it, and the whole rectangle falls back, not just the bad edge.
  EXPECT_EQ(ReadUserDictionarySettings(profile_).wordList, ScreenRectangle{});
}

TEST_F(Settings, TechnicalSlotsAtStartAndOnRequest) {
  const std::string good = dir_.path + "BIO.sdc", bad = dir_.path + "missing.sdc";
  WriteTechnicalDictionary(good, {{Euc("細胞"), kNoun, "cell", "CON/"}});
  UserDictionarySettings settings;
  settings.technical[0] = good;
  settings.technical[1] = bad;
  std::vector<std::string> reports;
  int notified = 0;
  // The slots write back into the caller's settings object, as the cleared path below shows, so
  // settings has to outlive them, as do the counters that the two callbacks capture by reference.
  TechnicalDictionarySlots slots(
      profile_, settings, [&](const std::string& m) { reports.push_back(m); }, [&] { ++notified; });
  slots.LoadAtStart();
  EXPECT_TRUE(slots[0].Loaded());
  EXPECT_FALSE(slots[1].Loaded());
  // The profile gets the file name without its folder and extension but with the dot: "BIO.sdc"
  // becomes "BIO.". A slot that failed gets an empty value, which the "-" fallback tells apart
  // from a key that was never written.
  EXPECT_EQ(profile_.Get("OPTDIC", "opt1", "-"), "BIO.");
  EXPECT_EQ(profile_.Get("OPTDIC", "opt2", "-"), "");
  EXPECT_EQ(settings.technical[1], "-") << "a path that fails is cleared";
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(notified, 0);

  // IN1 counts slots from one, so "2" means slots[1], and IN2 holds the path. The cases build on
  // each other: the first loads the slot, and the second shows that a failed load also drops the
  // dictionary that was there.
  struct Case {
    const char* in1;
    std::string in2;
    const char* answer;
    bool second;
  } cases[] = {
      {"2", good, "1", true},
      {"2", bad, "0", false},
      {"2", "-", "0", false},   // clears the slot
      {"3", good, "0", false},  // no such slot: nothing changes
  };
  for (const Case& c : cases) {
    profile_.Set("OPTDIC", "IN1", c.in1);
    profile_.Set("OPTDIC", "IN2", c.in2);
    // Each reload leaves "R" in F, so it is set back to "B" first; otherwise the check for "R"
    // would pass on the value of the round before.
    profile_.Set("OPTDIC", "F", "B");
    slots.Reload();
    EXPECT_EQ(profile_.Get("OPTDIC", "V", "-"), c.answer) << c.in1 << " " << c.in2;
    EXPECT_EQ(profile_.Get("OPTDIC", "F", "-"), "R");
    EXPECT_EQ(slots[1].Loaded(), c.second) << c.in2;
    EXPECT_EQ(profile_.Get("USER_DICT", "OPT2", "?"), c.second ? good : "-") << c.in2;
    EXPECT_EQ(profile_.Get("OPTDIC", "opt2", "?"), c.second ? "BIO." : "") << c.in2;
  }
  // The three requests for slot 2 notify, the failed load and the clearing included; the request
  // for slot 3 does not.
  EXPECT_EQ(notified, 3);
  EXPECT_TRUE(slots[0].Loaded()) << "the other slot keeps its dictionary";
}

}  // namespace
