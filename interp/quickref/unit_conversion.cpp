/*
 * Converts lengths, weights, areas and volumes between imperial and metric units, and turns a
 * slider position into temperatures. A length is first brought to one base unit, millimetres or
 * inches, then expanded step by step into a chain holding its value in the four units of its
 * system, from which Pick takes the one asked for. Reexpress stays within one system and works
 * outward from the unit given. The functions share nothing but the constants, so they can be
 * called in any order.
 */
#include "interp/quickref/unit_conversion.h"

namespace quickref {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerFoot = 304.8;
constexpr double kMmPerYard = 914.4;
constexpr double kMmPerMile = 1609344;
constexpr double kInchesPerMm = 0.03937007874015748;
constexpr double kFeetPerInch = 0.08333333333333333;
constexpr double kYardsPerFoot = 0.3333333333333333;
constexpr double kMilesPerYard = 0.0005681818181818182;
constexpr double kGramsPerOunce = 28.3495;
constexpr double kGramsPerPound = 453.592;
constexpr double kOuncesPerGram = 0.03527399072294044;
constexpr double kPoundsPerOunce = 0.0625;
constexpr double kKm2PerAcre = 0.0040467;
constexpr double kAcresPerKm2 = 247.114;
// The two directions have their own rounded factors, which are not exact reciprocals: one gallon
// gives 3.785 litres, and 3.785 * 0.264 is 0.99924 gallons, not 1.
constexpr double kLitresPerGallon = 3.785;
constexpr double kGallonsPerLitre = 0.264;

struct MetricChain {
  double mm, cm, m, km;
};
// Each unit is computed from the rounded result before it, so merging the factors into one could
// change the last digits. For one mile, 1609344 mm gives 160934.4 cm, 1609.344 m and 1.609344 km.
MetricChain FromMillimetres(double mm) {
  MetricChain c;
  c.mm = mm;
  c.cm = c.mm * 0.1;
  c.m = c.cm * 0.01;
  c.km = c.m * 0.001;
  return c;
}
double Pick(const MetricChain& c, MetricLength unit) {
  switch (unit) {
    case MetricLength::kMillimetre:
      return c.mm;
    case MetricLength::kCentimetre:
      return c.cm;
    case MetricLength::kMetre:
      return c.m;
    case MetricLength::kKilometre:
      return c.km;
  }
  // Reached only by a value outside the enumeration. With no default label in the switch,
  // compilers can warn when a unit is added but not handled.
  return 0;
}

struct ImperialChain {
  double inch, foot, yard, mile;
};
// 63360 inches become 5280 feet, 1760 yards and 1 mile, each step using the one before.
ImperialChain FromInches(double inch) {
  ImperialChain c;
  c.inch = inch;
  c.foot = c.inch * kFeetPerInch;
  c.yard = c.foot * kYardsPerFoot;
  c.mile = c.yard * kMilesPerYard;
  return c;
}
double Pick(const ImperialChain& c, ImperialLength unit) {
  switch (unit) {
    case ImperialLength::kInch:
      return c.inch;
    case ImperialLength::kFoot:
      return c.foot;
    case ImperialLength::kYard:
      return c.yard;
    case ImperialLength::kMile:
      return c.mile;
  }
  return 0;
}

}  // namespace

double ToMetric(double x, ImperialLength from, MetricLength to) {
  double mm = 0;
  switch (from) {
    case ImperialLength::kInch:
      mm = x * kMmPerInch;
      break;
    case ImperialLength::kFoot:
      mm = x * kMmPerFoot;
      break;
    case ImperialLength::kYard:
      mm = x * kMmPerYard;
      break;
    case ImperialLength::kMile:
      mm = x * kMmPerMile;
      break;
  }
  return Pick(FromMillimetres(mm), to);
}

// The products run from left to right, so the value is scaled to millimetres before the inch
// factor applies: 2.54 cm becomes 25.4 mm, then 1 inch.
double ToImperial(double x, MetricLength from, ImperialLength to) {
  double inch = 0;
  switch (from) {
    case MetricLength::kMillimetre:
      inch = x * kInchesPerMm;
      break;
    case MetricLength::kCentimetre:
      inch = x * 10 * kInchesPerMm;
      break;
    case MetricLength::kMetre:
      inch = x * 1000 * kInchesPerMm;
      break;
    case MetricLength::kKilometre:
      inch = x * 1000000 * kInchesPerMm;
      break;
  }
  return Pick(FromInches(inch), to);
}

// Two-way tests: whatever is not an ounce counts as a pound, and whatever is not a gram as a
// kilogram, so a further unit would need its own case here.
double ToMetric(double x, ImperialWeight from, MetricWeight to) {
  const double g = from == ImperialWeight::kOunce ? x * kGramsPerOunce : x * kGramsPerPound;
  return to == MetricWeight::kGram ? g : g * 0.001;
}

double ToImperial(double x, MetricWeight from, ImperialWeight to) {
  const double oz = from == MetricWeight::kGram ? x * kOuncesPerGram : x * 1000 * kOuncesPerGram;
  return to == ImperialWeight::kOunce ? oz : oz * kPoundsPerOunce;
}

double AcresToSquareKilometres(double x) { return x * kKm2PerAcre; }
double SquareKilometresToAcres(double x) { return x * kAcresPerKm2; }
double UsGallonsToLitres(double x) { return x * kLitresPerGallon; }
double LitresToUsGallons(double x) { return x * kGallonsPerLitre; }

// Smaller units come from whole-number factors and larger ones from the fractional constants. The
// given unit is stored as it is, so a value asked for in its own unit comes back unchanged; 2
// yards give 6 feet and 72 inches.
double Reexpress(double x, ImperialLength from, ImperialLength to) {
  ImperialChain c{};
  switch (from) {
    case ImperialLength::kInch:
      c = FromInches(x);
      break;
    case ImperialLength::kFoot:
      c.foot = x;
      c.inch = x * 12;
      c.yard = x * kYardsPerFoot;
      c.mile = c.yard * kMilesPerYard;
      break;
    case ImperialLength::kYard:
      c.yard = x;
      c.foot = x * 3;
      c.inch = c.foot * 12;
      c.mile = x * kMilesPerYard;
      break;
    case ImperialLength::kMile:
      c.mile = x;
      c.yard = x * 1760;
      c.foot = c.yard * 3;
      c.inch = c.foot * 12;
      break;
  }
  return Pick(c, to);
}

double Reexpress(double x, MetricLength from, MetricLength to) {
  MetricChain c{};
  switch (from) {
    case MetricLength::kMillimetre:
      c = FromMillimetres(x);
      break;
    case MetricLength::kCentimetre:
      c.cm = x;
      c.mm = x * 10;
      c.m = x * 0.01;
      c.km = c.m * 0.001;
      break;
    case MetricLength::kMetre:
      c.m = x;
      c.cm = x * 100;
      c.mm = c.cm * 10;
      c.km = x * 0.001;
      break;
    case MetricLength::kKilometre:
      c.km = x;
      c.m = x * 1000;
      c.cm = c.m * 100;
      c.mm = c.cm * 10;
      break;
  }
  return Pick(c, to);
}

// Equal units must return first, because the line below looks only at `from` and would turn 3
// pounds into 48.
double Reexpress(double x, ImperialWeight from, ImperialWeight to) {
  if (from == to) return x;
  return from == ImperialWeight::kOunce ? x * kPoundsPerOunce : x * 16;
}

double Reexpress(double x, MetricWeight from, MetricWeight to) {
  if (from == to) return x;
  return from == MetricWeight::kGram ? x * 0.001 : x * 1000;
}

// Position 91 gives 70 - 91 = -21 °C, then 32 - 37.8 = -5.8, stored as -5 °F, and level 9. The
// position is not clamped, so callers keep it within 0 to 100.
Temperature TemperatureAt(int sliderPos) {
  Temperature t;
  t.celsius = 70 - sliderPos;
  const double f = 32 - t.celsius * 180 * -0.01;
  t.fahrenheit = static_cast<int>(f);
  t.level = 100 - sliderPos;
  return t;
}

}  // namespace quickref
