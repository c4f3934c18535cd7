/*
 * Builds the world clock's texts for one city by shifting the computer's time and formatting the
 * result. The same shift yields both the displayed time and the hour difference, so the two agree.
 */
#include "interp/quickref/city_time.h"

#include <cstdio>

#include "interp/quickref/full_width.h"
#include "interp/quickref/world_cities.h"

namespace quickref {
namespace {

constexpr const char* kWeekdays[7] = {"（日）", "（月）", "（火）", "（水）", "（木）", "（金）", "（土）"};

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return FullWidthDigits(text);
}

}  // namespace

CityTimeText FormatCityTime(std::time_t now, int baseOffset, bool summer, int row) {
  // An unknown row falls back to Tokyo, so the table is not read out of bounds.
  if (!IsCityRow(row)) row = kTokyoRow;
  const WorldCity& city = kWorldCities[row];
  // All terms are seconds. With a base offset of 0, a city at -32400 shows -9 hours, or -8 with
  // summer time.
  const int shift = (summer ? 3600 : 0) + baseOffset + city.seconds;
  std::time_t t = now + shift;

  // Taken from the broken-down time rather than by splitting the C library's time string,
  // which pads days 1 to 9 with a second blank.
  std::tm tm{};
  CityTimeText out;
  out.country = city.country;
  out.city = city.city;
  // If the conversion fails, the time text stays empty while the other texts are still filled.
  if (localtime_r(&t, &tm)) {
    out.time = FullWidthDigits(std::to_string(tm.tm_year + 1900)) + "年 " +
               FullWidthDigits(std::to_string(tm.tm_mon + 1)) + "月" +
               FullWidthDigits(std::to_string(tm.tm_mday)) + "日" + kWeekdays[tm.tm_wday % 7] + " " +
               TwoDigits(tm.tm_hour) + "時" + TwoDigits(tm.tm_min) + "分" + TwoDigits(tm.tm_sec) + "秒";
  }
  char difference[64];
  std::snprintf(difference, sizeof difference, "時差 ： %d 時間", shift / 3600);
  out.difference = difference;
  return out;
}

}  // namespace quickref
