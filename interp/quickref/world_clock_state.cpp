/*
 * Restores, changes and stores the world clock's choices. Rows are checked against the city table
 * before they are kept, so they can index it.
 */
#include "interp/quickref/world_clock_state.h"

namespace quickref {

void WorldClockState::LoadSettings(ProfileStore& profile) {
  int city = profile.GetInt(kWorldTimeSection, "Current City", kTokyoRow);
  if (!IsCityRow(city)) city = kTokyoRow;
  city_ = city;
  summer_ = profile.GetInt(kWorldTimeSection, "Use SummerTime", 0) != 0;
  // The city just checked is the default here, so it has to be read first.
  int standard = profile.GetInt(kWorldTimeSection, "Standard City", city_);
  if (!IsCityRow(standard)) standard = city_;
  SetStandardCity(standard);
}

void WorldClockState::SaveSettings(ProfileStore& profile) const {
  if (!shown_) return;
  profile.WriteInt(kWorldTimeSection, "Current City", city_);
  profile.WriteInt(kWorldTimeSection, "Use SummerTime", summer_ ? 1 : 0);
  profile.WriteInt(kWorldTimeSection, "Standard City", standardCity_);
}

void WorldClockState::ChooseCity(int row) {
  if (IsCityRow(row)) city_ = row;
}

void WorldClockState::SetStandardCity(int row) {
  if (!IsCityRow(row)) return;
  standardCity_ = row;
  // The table counts from Tokyo, this offset from the standard city: -3600 becomes 3600.
  baseOffset_ = -kWorldCities[row].seconds;
}

}  // namespace quickref
