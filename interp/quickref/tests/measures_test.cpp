/*
 * Checks the reading and writing of decimal texts, the conversions between imperial and metric
 * units, and the page state that joins the two. Most results are compared as the text WriteDecimal
 * makes of them, which pins the six decimals a user sees rather than the exact double. The
 * conversion tests call the free functions directly. The state tests call Initialise first, then
 * set texts and unit indexes as the page's fields and lists would, and call the method that
 * belongs to a button or a unit change.
 */
#include <gtest/gtest.h>

#include "interp/quickref/decimal_text.h"
#include "interp/quickref/measures_state.h"
#include "interp/quickref/unit_conversion.h"

namespace quickref {
namespace {

using IL = ImperialLength;
using ML = MetricLength;
using IW = ImperialWeight;
using MW = MetricWeight;

TEST(DecimalText, ReadsLikeAtofAndWritesSixDecimals) {
  // Reading skips leading spaces and stops at the first character that cannot continue the number,
  // so "12,5" gives 12 and "2.5kg" gives 2.5. A text without a number at its start gives 0 and no
  // error.
  const struct {
    const char* text;
    double value;
  } reads[] = {{"1.0", 1.0}, {"  2.5kg", 2.5}, {"abc", 0},    {"", 0},
               {".5", 0.5},  {"-3", -3},       {"1e3", 1000}, {"12,5", 12}};
  for (const auto& r : reads) EXPECT_DOUBLE_EQ(ReadDecimal(r.text), r.value) << r.text;
  EXPECT_EQ(WriteDecimal(1), "1.000000");
  EXPECT_EQ(WriteDecimal(0.0040467), "0.004047");
  EXPECT_EQ(WriteDecimal(1609344), "1609344.000000");
  // Large values are written out in full, without an exponent; this one takes 28 characters.
  EXPECT_EQ(WriteDecimal(1e20), "100000000000000000000.000000");
}

// One of every unit into every unit of the other side, in the figures the page shows.
TEST(UnitConversion, LengthBothWays) {
  // Small results keep few digits in six decimals: an inch is 0.0000254 km but shows as 0.000025,
  // and a millimetre is about 0.00000062 mile and shows as 0.000001.
  const struct {
    IL imperial;
    ML metric;
    const char* toMetric;    // 1 imperial unit in the metric one
    const char* toImperial;  // 1 metric unit in the imperial one
  } cases[] = {
      {IL::kInch, ML::kMillimetre, "25.400000", "0.039370"},
      {IL::kInch, ML::kCentimetre, "2.540000", "0.393701"},
      {IL::kInch, ML::kMetre, "0.025400", "39.370079"},
      {IL::kInch, ML::kKilometre, "0.000025", "39370.078740"},
      {IL::kFoot, ML::kMillimetre, "304.800000", "0.003281"},
      {IL::kFoot, ML::kCentimetre, "30.480000", "0.032808"},
      {IL::kFoot, ML::kMetre, "0.304800", "3.280840"},
      {IL::kFoot, ML::kKilometre, "0.000305", "3280.839895"},
      {IL::kYard, ML::kMillimetre, "914.400000", "0.001094"},
      {IL::kYard, ML::kCentimetre, "91.440000", "0.010936"},
      {IL::kYard, ML::kMetre, "0.914400", "1.093613"},
      {IL::kYard, ML::kKilometre, "0.000914", "1093.613298"},
      {IL::kMile, ML::kMillimetre, "1609344.000000", "0.000001"},
      {IL::kMile, ML::kCentimetre, "160934.400000", "0.000006"},
      {IL::kMile, ML::kMetre, "1609.344000", "0.000621"},
      {IL::kMile, ML::kKilometre, "1.609344", "0.621371"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteDecimal(ToMetric(1, c.imperial, c.metric)), c.toMetric)
        << static_cast<int>(c.imperial) << "->" << static_cast<int>(c.metric);
    EXPECT_EQ(WriteDecimal(ToImperial(1, c.metric, c.imperial)), c.toImperial)
        << static_cast<int>(c.metric) << "->" << static_cast<int>(c.imperial);
  }
}

TEST(UnitConversion, WeightAreaVolume) {
  EXPECT_EQ(WriteDecimal(ToMetric(1, IW::kOunce, MW::kGram)), "28.349500");
  // 28.3495 × 0.001 falls just below 0.0283495 in binary, so the sixth decimal rounds down.
  EXPECT_EQ(WriteDecimal(ToMetric(1, IW::kOunce, MW::kKilogram)), "0.028349");
  EXPECT_EQ(WriteDecimal(ToMetric(1, IW::kPound, MW::kGram)), "453.592000");
  EXPECT_EQ(WriteDecimal(ToMetric(1, IW::kPound, MW::kKilogram)), "0.453592");
  EXPECT_EQ(WriteDecimal(ToImperial(1, MW::kGram, IW::kOunce)), "0.035274");
  EXPECT_EQ(WriteDecimal(ToImperial(1, MW::kGram, IW::kPound)), "0.002205");
  EXPECT_EQ(WriteDecimal(ToImperial(1, MW::kKilogram, IW::kOunce)), "35.273991");
  EXPECT_EQ(WriteDecimal(ToImperial(1, MW::kKilogram, IW::kPound)), "2.204624");
  EXPECT_EQ(WriteDecimal(AcresToSquareKilometres(1)), "0.004047");
  EXPECT_EQ(WriteDecimal(SquareKilometresToAcres(1)), "247.114000");
  EXPECT_EQ(WriteDecimal(UsGallonsToLitres(1)), "3.785000");
  // Litres to gallons uses its own rounded factor, 0.264, and not the reciprocal of 3.785, which
  // would give 2.642008 here. A round trip is therefore not exact: 1 gallon becomes 3.785 litres
  // and then 0.999240 gallon.
  EXPECT_EQ(WriteDecimal(LitresToUsGallons(10)), "2.640000");
}

TEST(UnitConversion, ReexpressWithinOneSide) {
  // Each row serves both sides, with from and to as positions in either enum. In the first row 12
  // inches make 1 foot and 12 mm make 1.2 cm. The casts below rely on both enums running from 0 to
  // 3 in order of size.
  const struct {
    double x;
    int from, to;
    const char* imperial;  // x in inch/foot/yard/mile units
    const char* metric;    // x in mm/cm/m/km units
  } cases[] = {
      {12, 0, 1, "1.000000", "1.200000"},        {1, 0, 3, "0.000016", "0.000001"},
      {1, 1, 0, "12.000000", "10.000000"},       {3, 1, 2, "1.000000", "0.030000"},
      {1, 2, 0, "36.000000", "1000.000000"},     {1, 2, 3, "0.000568", "0.001000"},
      {1, 3, 1, "5280.000000", "100000.000000"}, {1, 3, 0, "63360.000000", "1000000.000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteDecimal(Reexpress(c.x, static_cast<IL>(c.from), static_cast<IL>(c.to))), c.imperial)
        << c.from << "->" << c.to;
    EXPECT_EQ(WriteDecimal(Reexpress(c.x, static_cast<ML>(c.from), static_cast<ML>(c.to))), c.metric)
        << c.from << "->" << c.to;
  }
  EXPECT_EQ(WriteDecimal(Reexpress(32, IW::kOunce, IW::kPound)), "2.000000");
  EXPECT_EQ(WriteDecimal(Reexpress(1, IW::kPound, IW::kOunce)), "16.000000");
  EXPECT_EQ(WriteDecimal(Reexpress(1500, MW::kGram, MW::kKilogram)), "1.500000");
  EXPECT_EQ(WriteDecimal(Reexpress(1, MW::kKilogram, MW::kGram)), "1000.000000");
}

TEST(UnitConversion, TemperatureFromSlider) {
  // The slider runs downwards: position 0 is the hottest. Celsius is 70 - pos and the level is 100
  // - pos, so position 33 gives 37 °C and level 67. Fahrenheit drops its fraction, so 98.6 becomes
  // 98.
  const struct {
    int pos, celsius, fahrenheit, level;
  } cases[] = {{0, 70, 158, 100}, {100, -30, -22, 0}, {33, 37, 98, 67},
               {50, 20, 68, 50},  {70, 0, 32, 30},    {81, -11, 12, 19}};  // 12.2 °F truncated
  for (const auto& c : cases) {
    const Temperature t = TemperatureAt(c.pos);
    EXPECT_EQ(t.celsius, c.celsius) << c.pos;
    EXPECT_EQ(t.fahrenheit, c.fahrenheit) << c.pos;
    EXPECT_EQ(t.level, c.level) << c.pos;
  }
}

TEST(MeasuresState, StartUpValues) {
  MeasuresState s;
  s.Initialise();
  // The "1.0" texts are the starting inputs and keep their single decimal; the six-decimal texts
  // are computed from them. Weight and length start from the metric side, volume and area from
  // gallons and acres.
  EXPECT_EQ(s.weightMetric, "1.0");
  EXPECT_EQ(s.weightImperial, "0.035274");
  EXPECT_EQ(s.lengthMetric, "1.0");
  EXPECT_EQ(s.lengthImperial, "0.039370");
  EXPECT_EQ(s.volumeGallons, "1.0");
  EXPECT_EQ(s.volumeLitres, "3.785000");
  EXPECT_EQ(s.areaAcres, "1.0");
  EXPECT_EQ(s.areaKm2, "0.004047");
  EXPECT_EQ(s.sliderPos, 50);
  EXPECT_EQ(s.temperature.celsius, 20);
  EXPECT_EQ(s.temperature.fahrenheit, 68);
  EXPECT_EQ(s.temperature.level, 50);
}

TEST(MeasuresState, ButtonsConvertInTheChosenUnits) {
  MeasuresState s;
  s.Initialise();
  s.lengthImperial = "1";
  // The unit indexes are set directly, without the UnitChanged methods, so the texts are not
  // re-expressed before the conversion.
  s.lengthImperialUnit = 3;  // mile
  s.lengthMetricUnit = 3;    // km
  s.LengthToMetric();
  EXPECT_EQ(s.lengthMetric, "1.609344");
  s.weightMetric = "2";
  s.weightMetricUnit = 1;    // kg
  s.weightImperialUnit = 1;  // lb
  s.WeightToImperial();
  // 2 kg divided by 0.453592 kg to the pound.
  EXPECT_EQ(s.weightImperial, "4.409249");
  s.weightImperial = "abc";  // letters convert as 0
  s.WeightToMetric();
  EXPECT_EQ(s.weightMetric, "0.000000");
  s.areaKm2 = "2";
  s.AreaToImperial();
  EXPECT_EQ(s.areaAcres, "494.228000");
  s.volumeLitres = "1";
  s.VolumeToImperial();
  EXPECT_EQ(s.volumeGallons, "0.264000");
}

TEST(MeasuresState, UnitChangeReexpressesOnlyThatSide) {
  MeasuresState s;
  s.Initialise();
  // The method takes the new index while the state still holds the old one, and it needs both to
  // re-express the text: 1.0 mm becomes 0.1 cm.
  s.LengthMetricUnitChanged(1);  // mm -> cm while the field shows 1.0
  EXPECT_EQ(s.lengthMetric, "0.100000");
  s.LengthMetricUnitChanged(1);  // the same unit again changes nothing
  EXPECT_EQ(s.lengthMetric, "0.100000");
  EXPECT_EQ(s.lengthImperial, "0.039370");
  // The value is worked out from the text in the field, so digits lost to six decimals do not come
  // back on a later change. Here 0.1 cm is exactly 0.000001 km and nothing is lost yet.
  s.LengthMetricUnitChanged(3);  // cm -> km
  EXPECT_EQ(s.lengthMetric, "0.000001");
  s.lengthImperial = "1";
  s.LengthImperialUnitChanged(2);  // inch -> yard
  EXPECT_EQ(s.lengthImperial, "0.027778");
  s.weightImperial = "8";
  s.WeightImperialUnitChanged(1);  // oz -> lb
  EXPECT_EQ(s.weightImperial, "0.500000");
  s.weightMetric = "3";
  s.WeightMetricUnitChanged(1);  // g -> kg
  EXPECT_EQ(s.weightMetric, "0.003000");
  s.WeightMetricUnitChanged(-1);  // nothing chosen: the value stays
  EXPECT_EQ(s.weightMetric, "0.003000");
}

}  // namespace
}  // namespace quickref
