// The weights and measures page: converters between Japanese (metric) and American units for
// length, weight, area and volume, and a thermometer whose slider shows a temperature in
// Celsius and Fahrenheit.
#pragma once

#include "interp/quickref/measures_state.h"
#include "interp/quickref/property_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace quickref {

class CThermoMeter;

class CMeasuresPage : public PropertyPage {
 public:
  CMeasuresPage(const PageServices& services, QWidget* parent = nullptr);

  virtual void ShowTemperature(int sliderPos);

  const MeasuresState& State() const { return state_; }

 protected:
  void OnInitDialog() override;

 private:
  // Runs one step of the page's logic between copying the fields in and out.
  template <class Step>
  void Run(Step step);
  void FieldsIn();
  void FieldsOut();

  MeasuresState state_;
  QLineEdit *lengthImperial_, *lengthMetric_, *weightImperial_, *weightMetric_;
  QLineEdit *areaAcres_, *areaKm2_, *volumeGallons_, *volumeLitres_;
  QComboBox *lengthImperialUnits_, *lengthMetricUnits_, *weightImperialUnits_, *weightMetricUnits_;
  QSlider* slider_;
  CThermoMeter* thermometer_;
  QLabel* celsius_;
  QLabel* fahrenheit_;
};

}  // namespace quickref
