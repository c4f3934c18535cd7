// The conversions of the weights and measures page, each computed in the same steps and with
// the same constants as the page has always used, so that the six decimals it shows stay the
// same.
#pragma once

namespace quickref {

// Units by their index in the page's unit lists.
enum class ImperialLength { kInch, kFoot, kYard, kMile };
enum class MetricLength { kMillimetre, kCentimetre, kMetre, kKilometre };
enum class ImperialWeight { kOunce, kPound };
enum class MetricWeight { kGram, kKilogram };

double ToMetric(double x, ImperialLength from, MetricLength to);
double ToImperial(double x, MetricLength from, ImperialLength to);
double ToMetric(double x, ImperialWeight from, MetricWeight to);
double ToImperial(double x, MetricWeight from, ImperialWeight to);
double AcresToSquareKilometres(double x);
double SquareKilometresToAcres(double x);
double UsGallonsToLitres(double x);
double LitresToUsGallons(double x);

// A field's own value expressed in another unit of the same list.
double Reexpress(double x, ImperialLength from, ImperialLength to);
double Reexpress(double x, MetricLength from, MetricLength to);
double Reexpress(double x, ImperialWeight from, ImperialWeight to);
double Reexpress(double x, MetricWeight from, MetricWeight to);

/// The thermometer's slider runs from 0 at the top (70 °C) to 100 at the bottom (−30 °C).
struct Temperature {
  int celsius;
  int fahrenheit;  // truncated toward zero
  int level;       // the thermometer's column, 0–100
};
Temperature TemperatureAt(int sliderPos);

}  // namespace quickref
