/*
 * Does the page's conversions on plain texts: a step reads one field as a number, converts it and
 * writes the result as text. The arrow methods convert across from one field to its partner, while
 * the unit-change methods rewrite a field in place. The chosen unit says what a result is to be
 * expressed in, and the matching Prev member what the text is in now, so the two must agree again
 * after a unit change.
 */
#include "interp/quickref/measures_state.h"

#include <algorithm>

#include "interp/quickref/decimal_text.h"

namespace quickref {

// The order of each name table is the order of its enum, since a list index is cast straight to
// the unit.
const char* const kImperialLengthNames[kImperialLengthUnits] = {"ｉｎｃｈ", "ｆｅｅｔ", "ｙａｒｄ",
                                                                "ｍｉｌｅ"};
const char* const kMetricLengthNames[kMetricLengthUnits] = {"ｍｍ", "ｃｍ", "ｍ", "ｋｍ"};
const char* const kImperialWeightNames[kWeightUnits] = {"ｏｚ", "ｌｂ"};
const char* const kMetricWeightNames[kWeightUnits] = {"ｇ", "ｋｇ"};

namespace {

// A list index outside the list (a list with nothing chosen) counts as its first unit.
template <class Unit>
Unit UnitOf(int index, int count) {
  return static_cast<Unit>(index >= 0 && index < count ? index : 0);
}

// Converts a field from the unit in prev to the one at index, then records the new unit. With "10"
// in millimetres (prev 0) and index 1, the value becomes 1 centimetre and prev becomes 1. An index
// outside the list, or equal to prev, leaves both text and prev alone.
template <class Unit>
void Reexpressed(std::string& field, int index, int count, int& prev) {
  if (index < 0 || index >= count || index == prev) return;
  field = WriteDecimal(Reexpress(ReadDecimal(field), UnitOf<Unit>(prev, count), static_cast<Unit>(index)));
  prev = index;
}

}  // namespace

// The source text and both units are set before each conversion, which reads them. The Prev
// members can then simply be zeroed, because the texts were written in the first units.
void MeasuresState::Initialise() {
  weightMetric = "1.0";
  weightImperialUnit = weightMetricUnit = 0;
  WeightToImperial();
  lengthMetric = "1.0";
  lengthImperialUnit = lengthMetricUnit = 0;
  LengthToImperial();
  lengthImperialPrev = lengthMetricPrev = weightImperialPrev = weightMetricPrev = 0;
  volumeGallons = "1.0";
  VolumeToMetric();
  areaAcres = "1.0";
  AreaToMetric();
  ShowTemperature(50);
}

// Reads the left field and overwrites only the right one, in the unit chosen there;
// LengthToImperial does the reverse.
void MeasuresState::LengthToMetric() {
  lengthMetric = WriteDecimal(ToMetric(ReadDecimal(lengthImperial),
                                       UnitOf<ImperialLength>(lengthImperialUnit, kImperialLengthUnits),
                                       UnitOf<MetricLength>(lengthMetricUnit, kMetricLengthUnits)));
}

void MeasuresState::LengthToImperial() {
  lengthImperial = WriteDecimal(ToImperial(ReadDecimal(lengthMetric),
                                           UnitOf<MetricLength>(lengthMetricUnit, kMetricLengthUnits),
                                           UnitOf<ImperialLength>(lengthImperialUnit, kImperialLengthUnits)));
}

void MeasuresState::WeightToMetric() {
  weightMetric = WriteDecimal(ToMetric(ReadDecimal(weightImperial),
                                       UnitOf<ImperialWeight>(weightImperialUnit, kWeightUnits),
                                       UnitOf<MetricWeight>(weightMetricUnit, kWeightUnits)));
}

void MeasuresState::WeightToImperial() {
  weightImperial =
      WriteDecimal(ToImperial(ReadDecimal(weightMetric), UnitOf<MetricWeight>(weightMetricUnit, kWeightUnits),
                              UnitOf<ImperialWeight>(weightImperialUnit, kWeightUnits)));
}

void MeasuresState::AreaToMetric() {
  areaKm2 = WriteDecimal(AcresToSquareKilometres(ReadDecimal(areaAcres)));
}
void MeasuresState::AreaToImperial() {
  areaAcres = WriteDecimal(SquareKilometresToAcres(ReadDecimal(areaKm2)));
}
void MeasuresState::VolumeToMetric() {
  volumeLitres = WriteDecimal(UsGallonsToLitres(ReadDecimal(volumeGallons)));
}
void MeasuresState::VolumeToImperial() {
  volumeGallons = WriteDecimal(LitresToUsGallons(ReadDecimal(volumeLitres)));
}

void MeasuresState::LengthImperialUnitChanged(int index) {
  lengthImperialUnit = index;
  Reexpressed<ImperialLength>(lengthImperial, index, kImperialLengthUnits, lengthImperialPrev);
}

void MeasuresState::LengthMetricUnitChanged(int index) {
  lengthMetricUnit = index;
  Reexpressed<MetricLength>(lengthMetric, index, kMetricLengthUnits, lengthMetricPrev);
}

void MeasuresState::WeightImperialUnitChanged(int index) {
  weightImperialUnit = index;
  Reexpressed<ImperialWeight>(weightImperial, index, kWeightUnits, weightImperialPrev);
}

void MeasuresState::WeightMetricUnitChanged(int index) {
  weightMetricUnit = index;
  Reexpressed<MetricWeight>(weightMetric, index, kWeightUnits, weightMetricPrev);
}

// Positions are limited before use: 120 is stored and shown as 100.
void MeasuresState::ShowTemperature(int pos) {
  sliderPos = std::clamp(pos, 0, 100);
  temperature = TemperatureAt(sliderPos);
}

}  // namespace quickref
