#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "interp/quickref/city_time.h"
#include "interp/quickref/civil_date.h"
#include "interp/quickref/tests/memory_profile.h"
#include "interp/quickref/tests/zone_scope.h"
#include "interp/quickref/world_clock_state.h"

namespace quickref {
namespace {

std::time_t Utc(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<std::time_t>(DaysFromCivil(year, month, day)) * 86400 + hour * 3600 + minute * 60 +
         second;
}

int Row(const char* city) {
  for (int row = 0; row < kCityCount; ++row)
    if (std::string(kWorldCities[row].city) == city) return row;
  ADD_FAILURE() << city;
  return kTokyoRow;
}

struct CityTimeCase {
  const char* zone;      // the computer's zone
  const char* standard;  // the city whose time the computer keeps
  const char* city;
  bool summer;
  std::time_t now;
  const char* time;
  const char* difference;
};

TEST(FormatCityTime, FullWidthDateTimeAndDifference) {
  // 31 December 1999, 09:05:03 in Tokyo, a Friday.
  const std::time_t friday = Utc(1999, 12, 31, 0, 5, 3);
  const CityTimeCase cases[] = {
      {"JST-9", "東京", "東京", false, friday, "１９９９年 １２月３１日（金） ０９時０５分０３秒",
       "時差 ： 0 時間"},
      {"JST-9", "東京", "ロンドン", false, friday, "１９９９年 １２月３１日（金） ００時０５分０３秒",
       "時差 ： -9 時間"},
      {"JST-9", "東京", "ロンドン", true, friday, "１９９９年 １２月３１日（金） ０１時０５分０３秒",
       "時差 ： -8 時間"},
      {"JST-9", "東京", "東京", true, friday, "１９９９年 １２月３１日（金） １０時０５分０３秒",
       "時差 ： 1 時間"},
      // Across the day line: Honolulu is still on Thursday.
      {"JST-9", "東京", "ホノルル", false, friday, "１９９９年 １２月３０日（木） １４時０５分０３秒",
       "時差 ： -19 時間"},
      {"JST-9", "東京", "ウェリントン", true, friday, "１９９９年 １２月３１日（金） １３時０５分０３秒",
       "時差 ： 4 時間"},
      // A computer in New York that keeps New York time shows its own clock with no difference.
      {"EST5", "ニューヨーク", "ニューヨーク", false, friday,
       "１９９９年 １２月３０日（木） １９時０５分０３秒", "時差 ： 0 時間"},
      {"EST5", "ニューヨーク", "東京", false, friday, "１９９９年 １２月３１日（金） ０９時０５分０３秒",
       "時差 ： 14 時間"},
      // A computer whose clock is set to Tokyo time while its zone says UTC: the standard city
      // is what counts, not the zone.
      {"UTC0", "東京", "パリ", false, Utc(1999, 12, 31, 9, 5, 3),
       "１９９９年 １２月３１日（金） ０１時０５分０３秒", "時差 ： -8 時間"},
      // Days 1 to 9 have one digit and no blank before it.
      {"JST-9", "東京", "東京", false, Utc(2000, 1, 1, 0, 0, 0),
       "２０００年 １月１日（土） ０９時００分００秒", "時差 ： 0 時間"},
      {"JST-9", "東京", "モスクワ", false, Utc(2000, 1, 1, 0, 0, 0),
       "２０００年 １月１日（土） ０３時００分００秒", "時差 ： -6 時間"},
      {"JST-9", "東京", "リオデジャネイロ", false, Utc(2020, 3, 1, 2, 59, 59),
       "２０２０年 ２月２９日（土） ２３時５９分５９秒", "時差 ： -12 時間"},
  };
  for (const CityTimeCase& c : cases) {
    testing::ZoneScope zone(c.zone);
    WorldClockState state;
    state.SetStandardCity(Row(c.standard));
    state.ChooseCity(Row(c.city));
    state.SetSummer(c.summer);
    const CityTimeText text = state.Show(c.now);
    EXPECT_EQ(text.time, c.time) << c.city << " in " << c.zone;
    EXPECT_EQ(text.difference, c.difference) << c.city << " in " << c.zone;
    EXPECT_EQ(text.city, c.city);
    EXPECT_EQ(text.country, kWorldCities[Row(c.city)].country);
  }
}

TEST(FormatCityTime, DifferenceTruncatesTowardZero) {
  testing::ZoneScope zone("JST-9");
  // Standard London, city Tokyo: +9; with summer +10; and an offset that is not whole hours
  // (a standard city given by hand) truncates, as "%d" of the quotient does.
  EXPECT_EQ(FormatCityTime(0, 32400, false, kTokyoRow).difference, "時差 ： 9 時間");
  EXPECT_EQ(FormatCityTime(0, 32400, true, kTokyoRow).difference, "時差 ： 10 時間");
  EXPECT_EQ(FormatCityTime(0, -5400, false, kTokyoRow).difference, "時差 ： -1 時間");
}

TEST(WorldClockState, SettingsRoundTripAndDefaults) {
  testing::MemoryProfile profile;
  WorldClockState fresh;
  fresh.LoadSettings(profile);
  EXPECT_EQ(fresh.City(), kTokyoRow);
  EXPECT_EQ(fresh.StandardCity(), kTokyoRow);
  EXPECT_FALSE(fresh.Summer());

  // "Standard City" defaults to the current city just read.
  profile.WriteInt(kWorldTimeSection, "Current City", Row("パリ"));
  WorldClockState paris;
  paris.LoadSettings(profile);
  EXPECT_EQ(paris.StandardCity(), Row("パリ"));
  EXPECT_EQ(paris.BaseOffset(), 28800);

  WorldClockState shown;
  shown.LoadSettings(profile);
  shown.MarkShown();
  shown.ChooseCity(Row("シカゴ"));
  shown.SetStandardCity(Row("ニューヨーク"));
  shown.SetSummer(true);
  shown.SaveSettings(profile);
  WorldClockState again;
  again.LoadSettings(profile);
  EXPECT_EQ(again.City(), Row("シカゴ"));
  EXPECT_EQ(again.StandardCity(), Row("ニューヨーク"));
  EXPECT_TRUE(again.Summer());
  EXPECT_STREQ(again.SummerCaption(), "標準時間 に戻す");
}

TEST(WorldClockState, PageNeverShownKeepsStoredValues) {
  testing::MemoryProfile profile;
  profile.WriteInt(kWorldTimeSection, "Current City", 3);
  const int writes = profile.writes;
  WorldClockState state;
  state.LoadSettings(profile);
  state.ChooseCity(5);
  state.SaveSettings(profile);
  EXPECT_EQ(profile.writes, writes);
  EXPECT_EQ(profile.GetInt(kWorldTimeSection, "Current City", -1), 3);
}

TEST(WorldClockState, DamagedRowsReadAsDefaults) {
  testing::MemoryProfile profile;
  profile.WriteInt(kWorldTimeSection, "Current City", 16);
  profile.WriteInt(kWorldTimeSection, "Standard City", -1);
  WorldClockState state;
  state.LoadSettings(profile);
  EXPECT_EQ(state.City(), kTokyoRow);
  EXPECT_EQ(state.StandardCity(), kTokyoRow);
  EXPECT_EQ(state.BaseOffset(), 0);
}

}  // namespace
}  // namespace quickref
