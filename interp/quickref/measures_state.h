// The weights and measures page without its window: the texts of its eight value fields, the
// unit chosen in its four lists, and the temperature the slider shows. The page copies field
// texts in before an action and out after it.
#pragma once

#include <string>

#include "interp/quickref/unit_conversion.h"

namespace quickref {

struct MeasuresState {
  // Value fields, by control: 1020/1021 length, 1025/1026 weight, 1031/1035 area,
  // 1036/1039 volume (left: imperial, right: metric).
  std::string lengthImperial, lengthMetric;
  std::string weightImperial, weightMetric;
  std::string areaAcres, areaKm2;
  std::string volumeGallons, volumeLitres;
  // Units chosen in lists 1015, 1017, 1016, 1019, and the unit each field's value is
  // expressed in.
  int lengthImperialUnit = 0, lengthMetricUnit = 0, weightImperialUnit = 0, weightMetricUnit = 0;
  int lengthImperialPrev = 0, lengthMetricPrev = 0, weightImperialPrev = 0, weightMetricPrev = 0;
  int sliderPos = 50;
  Temperature temperature = TemperatureAt(50);

  /// The page's start: one gram, one millimetre, one gallon and one acre expressed on the
  /// other side, the slider in the middle (20 °C, 68 °F).
  void Initialise();

  void LengthToMetric();    // "→" 1022
  void LengthToImperial();  // "←" 1023
  void WeightToMetric();    // "→" 1027
  void WeightToImperial();  // "←" 1028
  void AreaToMetric();      // "→" 1033
  void AreaToImperial();    // "←" 1034
  void VolumeToMetric();    // "→" 1037
  void VolumeToImperial();  // "←" 1038

  // A unit list changed: the side's own value is re-expressed in the new unit. Choosing the
  // unit the value is already in changes nothing.
  void LengthImperialUnitChanged(int index);
  void LengthMetricUnitChanged(int index);
  void WeightImperialUnitChanged(int index);
  void WeightMetricUnitChanged(int index);

  void ShowTemperature(int pos);
};

inline constexpr int kImperialLengthUnits = 4, kMetricLengthUnits = 4, kWeightUnits = 2;
extern const char* const kImperialLengthNames[kImperialLengthUnits];
extern const char* const kMetricLengthNames[kMetricLengthUnits];
extern const char* const kImperialWeightNames[kWeightUnits];
extern const char* const kMetricWeightNames[kWeightUnits];

}  // namespace quickref
