// The currency page: an amount converted between the yen, seven foreign currencies and one of
// the user's own, at rates the user keeps in yen per unit.
#pragma once

#include <array>

#include "interp/quickref/currency_state.h"
#include "interp/quickref/property_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quickref {

class CNumberEdit;

class NewCurrencyPage : public PropertyPage {
 public:
  NewCurrencyPage(const PageServices& services, QWidget* parent = nullptr);

  virtual void LoadRates();
  virtual void SaveRates();
  virtual void Convert();
  virtual void UpdateRates();
  virtual void BuildCurrencyList() { state_.BuildCurrencyList(); }
  virtual void FreeCurrencyList() { state_.FreeCurrencyList(); }
  virtual void UpdateUserItem();

  void OnCancel() override;

  const CurrencyState& State() const { return state_; }

 protected:
  void OnInitDialog() override;
  void OnKillActive() override { SaveRates(); }

 private:
  void FieldsIn();
  void FieldsOut();

  CurrencyState state_;
  CNumberEdit* amount_;
  CNumberEdit* result_;
  QComboBox* source_;
  QComboBox* target_;
  QPushButton* convert_;
  std::array<CNumberEdit*, kForeignRateFields> rates_{};
  QLineEdit* userCountry_;
  QLineEdit* userUnit_;
  CNumberEdit* userRate_;
};

}  // namespace quickref
