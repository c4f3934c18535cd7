/*
 * Exercises the stored settings that the engine programs share: values are written under a section
 * and a name, then read back through a size limit, as numbers, or by waiting for them to change.
 * The tests write to real keys of one store, so each uses sections or names that no other test
 * here depends on.
 */
#include "classic/common/engine_profile.h"

#include <gtest/gtest.h>

#include "platform/registry/testing/program_test_home.h"

namespace {

using classic::EngineProfile;

TEST(EngineProfile, MissingValuesReadAsTheDefaultAndWrittenOnesWhole) {
  EngineProfile profile;
  // This must come before the Set below, as it shows the default being given for a value not yet
  // written.
  EXPECT_EQ(profile.Get("HONYAKU", "TRANS_TIME", "60"), "60");
  ASSERT_TRUE(profile.Set("HONYAKU", "TRANS_TIME", "45"));
  EXPECT_EQ(profile.Get("HONYAKU", "TRANS_TIME", "60"), "45");
  EXPECT_EQ(profile.GetNumber("HONYAKU", "TRANS_TIME", "60"), 45);
  // Separators and Shift-JIS travel unchanged.
  const std::string hit = "\x8c\xea\x01N\x01word\x01";
  ASSERT_TRUE(profile.Set("DIC_DISP\\UDIC", "T1", hit));
  EXPECT_EQ(profile.Get("DIC_DISP\\UDIC", "T1", "-", classic::kProfileHitCapacity), hit);
}

// With the default capacity 254 bytes are the longest value that can be read. One byte more gives
// the default, not a cut value, while the larger hit capacity still returns all 255.
TEST(EngineProfile, AValueLongerThanTheReadersBufferReadsAsTheDefault) {
  EngineProfile profile;
  ASSERT_TRUE(profile.Set("COND", "TJE", std::string(254, 'x')));
  EXPECT_EQ(profile.Get("COND", "TJE", "-"), std::string(254, 'x'));
  ASSERT_TRUE(profile.Set("COND", "TJE", std::string(255, 'x')));
  EXPECT_EQ(profile.Get("COND", "TJE", "-"), "-");
  EXPECT_EQ(profile.Get("COND", "TJE", "-", classic::kProfileHitCapacity), std::string(255, 'x'));
}

TEST(EngineProfile, TheEmptySectionIsTheKeyC1Itself) {
  EXPECT_EQ(EngineProfile::KeyPath(""), "Software\\Quorel\\tzcore\\Wmcl\\C1");
  EXPECT_EQ(EngineProfile::KeyPath("DIC_DISP\\BDIC"), "Software\\Quorel\\tzcore\\Wmcl\\C1\\DIC_DISP\\BDIC");
  EngineProfile profile;
  ASSERT_TRUE(profile.Set("", "HWND", "1234"));
  EXPECT_EQ(profile.Get("", "HWND", "-"), "1234");
  // A value of the empty section is not inherited by the sections beneath it.
  EXPECT_EQ(profile.Get("MESS", "HWND", "-"), "-");
}

TEST(EngineProfile, ClearingASectionDropsTheHitsOfAnEarlierLookup) {
  EngineProfile profile;
  for (const char* name : {"T1", "T2", "INFO", "F"}) ASSERT_TRUE(profile.Set("DIC_DISP\\SDIC1", name, "x"));
  ASSERT_TRUE(profile.Set("DIC_DISP\\SDIC1\\DEEPER", "T1", "kept"));
  ASSERT_TRUE(profile.ClearSection("DIC_DISP\\SDIC1"));
  for (const char* name : {"T1", "T2", "INFO", "F"})
    EXPECT_EQ(profile.Get("DIC_DISP\\SDIC1", name, "-"), "-");
  // Clearing removes the section's own values but leaves its subsections alone.
  EXPECT_EQ(profile.Get("DIC_DISP\\SDIC1\\DEEPER", "T1", "-"), "kept");
}

TEST(EngineProfile, AWaitEndsWhenTheValueComesOrTheLimitPasses) {
  EngineProfile profile;
  ASSERT_TRUE(profile.Set("COND", "PEXO", "DEACTIVE"));
  int pumped = 0;
  const auto isActive = [](const std::string& v) { return v == "ACTIVE"; };
  // Nothing changes the value here, so the wait runs out after 40 ms, having called the pump
  // meanwhile.
  EXPECT_FALSE(
      profile.WaitFor("COND", "PEXO", "-", isActive, std::chrono::milliseconds(40), [&] { ++pumped; }));
  EXPECT_GT(pumped, 0);
  // The value becomes ACTIVE only inside the pump, so the wait succeeds only if it reads the value
  // again after pumping.
  EXPECT_TRUE(profile.WaitFor("COND", "PEXO", "-", isActive, std::chrono::seconds(5),
                              [&] { profile.Set("COND", "PEXO", "ACTIVE"); }));
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so "12ab"
// gives 12. Text without digits gives 0, which also makes the usual default "-" read as 0.
TEST(EngineProfile, NumbersReadAsTheProgramsReadThem) {
  const struct {
    const char* text;
    long value;
  } cases[] = {{"0", 0}, {"123", 123}, {" 42", 42}, {"-7", -7}, {"12ab", 12}, {"-", 0}, {"abc", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(classic::ProfileNumber(c.text), c.value) << c.text;
}

}  // namespace
