// What the world clock page remembers: the city shown, the summer-time shift, and the city
// whose time the computer's clock keeps ("WorldTime Options").
#pragma once

#include <ctime>

#include "interp/quickref/city_time.h"
#include "interp/quickref/profile_store.h"
#include "interp/quickref/world_cities.h"

namespace quickref {

inline constexpr const char* kWorldTimeSection = "WorldTime Options";

class WorldClockState {
 public:
  /// Reads "Current City", "Use SummerTime" and "Standard City" (default: the current city)
  /// and applies the standard city. Rows outside the table read as their defaults.
  void LoadSettings(ProfileStore& profile);
  /// Writes the three values, but only once the page has been shown in this run, so a page
  /// that was never opened keeps what is stored.
  void SaveSettings(ProfileStore& profile) const;

  void ChooseCity(int row);
  /// The computer's clock keeps the time of `row`: differences are counted from it.
  void SetStandardCity(int row);
  void SetSummer(bool on) { summer_ = on; }
  void MarkShown() { shown_ = true; }

  CityTimeText Show(std::time_t now) const { return FormatCityTime(now, baseOffset_, summer_, city_); }

  int City() const { return city_; }
  int StandardCity() const { return standardCity_; }
  bool Summer() const { return summer_; }
  int BaseOffset() const { return baseOffset_; }
  bool Shown() const { return shown_; }
  /// The summer button's caption after the user toggled it.
  const char* SummerCaption() const { return summer_ ? "標準時間 に戻す" : "夏時間 にする"; }

 private:
  int city_ = kTokyoRow;
  int standardCity_ = kTokyoRow;
  int baseOffset_ = 0;
  bool summer_ = false;
  bool shown_ = false;
};

}  // namespace quickref
