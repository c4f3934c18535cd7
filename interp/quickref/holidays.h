// The fixed-date and weekday-rule holidays of the six countries of the calendar page, 1971 to
// 2020. Holidays set by astronomy (the equinoxes) or by Easter are not covered, nor are the
// days a holiday moves to when it falls on a weekend, except Japan's substitute holiday, which
// the month grid colours.
#pragma once

#include <string>

namespace quickref {

enum class Country { kJapan, kUsa, kUk, kAustralia, kNewZealand, kCanada };
inline constexpr int kCountryCount = 6;

/// The country list's texts, in the order of Country.
extern const char* const kCountryListTexts[kCountryCount];

// Each answers whether the day (month 1–12, weekday 0 Sunday … 6 Saturday) is a holiday and,
// when it is, sets *name to the holiday's name.
bool IsHolidayJapan(int year, int month, int day, int weekday, std::string* name);
bool IsHolidayUSA(int year, int month, int day, int weekday, std::string* name);
bool IsHolidayUK(int year, int month, int day, int weekday, std::string* name);
bool IsHolidayAustralia(int year, int month, int day, int weekday, std::string* name);
bool IsHolidayNewZealand(int year, int month, int day, int weekday, std::string* name);
bool IsHolidayCanada(int year, int month, int day, int weekday, std::string* name);
bool IsHoliday(Country country, int year, int month, int day, int weekday, std::string* name);

/// Whether a Japanese holiday on this Sunday gives the next day as a substitute holiday
/// (the law has given them since 12 April 1973).
bool JapanGivesSubstitute(int year, int month, int day);
/// Since 2007 the substitute is the first following day that is no holiday itself, so it
/// moves on over the holidays after the Sunday.
bool JapanSubstituteSkipsHolidays(int year);

}  // namespace quickref
