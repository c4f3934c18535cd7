// The currency page without its window: the amount, the two currencies, the rates the user
// keeps in yen per unit, the user's own currency, and the conversion ("Currency Options").
#pragma once

#include <array>
#include <string>
#include <vector>

#include "interp/quickref/currency_rate.h"
#include "interp/quickref/number_edit_state.h"
#include "interp/quickref/profile_store.h"

namespace quickref {

inline constexpr const char* kCurrencySection = "Currency Options";
inline constexpr int kCurrencyCount = 9;
inline constexpr int kUserCurrency = 8;       // list index of the user's own currency
inline constexpr int kForeignRateFields = 7;  // the fixed currencies after the yen

struct CurrencyInfo {
  int id;
  const char* listText;  // empty for the user's currency, whose text is built
  const char* recordName;
  int rateField;  // control id, 0 for the yen
  const char* rateValue;
  const char* defaultRate;
};
extern const std::array<CurrencyInfo, kCurrencyCount> kCurrencies;

inline constexpr const char* kOtherCountry = "その他の国";  // string 300
inline constexpr const char* kCurrencyUnit = "通貨単位";    // string 301
inline constexpr const char* kBadRateMessage =
    "不正な値です。レートが正しく設定されているか、確認してください。";  // string 500

/// The user item of both lists: unit + "（" + country + "）", with the defaults for empty texts.
std::string UserItemText(const std::string& country, const std::string& unit);

class CurrencyState {
 public:
  enum class ConvertResult { kDone, kBadAmount, kBadRate };

  CurrencyState();

  /// The nine records in list order, each at rate 1.0.
  void BuildCurrencyList();
  void FreeCurrencyList() { records_.clear(); }
  /// Chooses the two currencies and fills the rate fields and the user's currency.
  void LoadRates(ProfileStore& profile);
  /// Writes the choices and the fields' texts, but only while the page exists.
  void SaveRates(ProfileStore& profile) const;
  /// Takes each valid rate field into its record; an invalid field keeps the record's rate.
  void UpdateRates();
  /// Amount in the source currency into the target currency, written into the result field.
  /// kBadRate when the target's rate is 0 (the result is then 0); kBadAmount leaves it.
  ConvertResult Convert();
  /// The user item's text after a change of the country or unit field.
  std::string UpdateUserItem() const { return UserItemText(userCountry, userUnit); }

  /// The page's start: load, amount and result "1", rates taken, one conversion.
  ConvertResult Initialise(ProfileStore& profile);

  double RateOf(int index) const;
  const std::vector<CurrencyRate>& Records() const { return records_; }

  NumberEditState amount, result;
  std::array<NumberEditState, kForeignRateFields> rates;  // fields 1215, 1184 … 1189
  NumberEditState userRate;                               // 1191
  std::string userCountry, userUnit;                      // 1211, 1214
  int source = 1, target = 0;                             // list indexes
  bool shown = false;                                     // the page's window exists

 private:
  std::vector<CurrencyRate> records_;
};

}  // namespace quickref
