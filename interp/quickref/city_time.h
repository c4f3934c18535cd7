// The texts the world clock shows for a city: its local date and time in full-width Japanese
// and its time difference from the computer's clock.
#pragma once

#include <ctime>
#include <string>

namespace quickref {

struct CityTimeText {
  std::string country;
  std::string city;
  std::string time;        // "１９９９年 １２月３１日（金） ０９時０５分０３秒"
  std::string difference;  // "時差 ： -9 時間"
};

/// The city of `row` (0–15) at the computer's time `now`. `baseOffset` is minus the offset of
/// the city whose time the computer's clock keeps, so now + baseOffset is Tokyo time; `summer`
/// adds the hour of summer time. The date is taken in the process's local time zone, as the
/// computer's clock shows it.
CityTimeText FormatCityTime(std::time_t now, int baseOffset, bool summer, int row);

}  // namespace quickref
