/*
 * Holds the currency table and converts by way of the yen. Rates pass through two stages:
 * LoadRates puts texts into the fields, and UpdateRates parses them into the records that
 * BuildCurrencyList made. Convert looks at the records alone, so a loaded or typed rate counts
 * only after UpdateRates has run.
 */
#include "interp/quickref/currency_state.h"

namespace quickref {

// A position in this table is at once the list index, the record index and the number stored as
// "Src Unit" or "Dst Unit", so reordering the rows would change what saved choices mean. The id is
// a separate number: the user's currency has index 8 but id 10. The yen's row has null texts for
// its rate, so loops over the rates start at row 1.
const std::array<CurrencyInfo, kCurrencyCount> kCurrencies = {{
    {1, "円 （JAPAN)", "Japan", 0, nullptr, nullptr},
    {2, "ドル （U.S.)", "U.S.A.", 1215, "USA Rate", "115.0"},
    {3, "ドル （CANADA)", "CANADA", 1184, "Canadian Rate", "85.0"},
    {4, "ドル （AUSTRALIA)", "Australia", 1185, "Australian Rate", "80.0"},
    {5, "ドル （香港)", "HongKong", 1186, "HongKong Rate", "130.0"},
    {6, "ポンド （U.K.)", "U.K.", 1187, "British Rate", "200.0"},
    {7, "フラン （FRENCH)", "FRANCE", 1188, "French Rate", "20.0"},
    {8, "マルク （GERMANY)", "GERMAN", 1189, "German Rate", "70.0"},
    {10, "", "OTHER", 1191, "User Defined Rate", "1.0"},
}};

std::string UserItemText(const std::string& country, const std::string& unit) {
  return (unit.empty() ? std::string(kCurrencyUnit) : unit) + "（" +
         (country.empty() ? std::string(kOtherCountry) : country) + "）";
}

namespace {

// Valid indexes run from 0 to 8; a stored 9 or -1 gives the fallback.
int ListIndex(int value, int fallback) { return value >= 0 && value < kCurrencyCount ? value : fallback; }

// SaveRates writes the user's country and unit even when they are empty, so an empty stored text
// is turned into the default on loading.
std::string NonEmpty(std::string text, const char* fallback) { return text.empty() ? fallback : text; }

}  // namespace

CurrencyState::CurrencyState() {
  amount.SetText("1");
  result.SetText("1");
}

void CurrencyState::BuildCurrencyList() {
  // Cleared first, so that building again does not leave each currency in the list twice.
  records_.clear();
  for (int i = 0; i < kCurrencyCount; ++i)
    records_.emplace_back(kCurrencies[i].id, kCurrencies[i].recordName, i, 1.0);
}

void CurrencyState::LoadRates(ProfileStore& profile) {
  source = ListIndex(profile.GetInt(kCurrencySection, "Src Unit", 1), 1);
  target = ListIndex(profile.GetInt(kCurrencySection, "Dst Unit", 0), 0);
  for (int i = 0; i < kForeignRateFields; ++i) {
    const CurrencyInfo& info = kCurrencies[i + 1];
    rates[i].SetText(profile.GetString(kCurrencySection, info.rateValue, info.defaultRate));
  }
  userCountry =
      NonEmpty(profile.GetString(kCurrencySection, "User Defined Country", kOtherCountry), kOtherCountry);
  userUnit = NonEmpty(profile.GetString(kCurrencySection, "User Defined Unit", kCurrencyUnit), kCurrencyUnit);
  userRate.SetText(profile.GetString(kCurrencySection, "User Defined Rate", "1.0"));
}

// The rates are saved as the fields' texts and not from the records, so saving does not depend on
// UpdateRates having run.
void CurrencyState::SaveRates(ProfileStore& profile) const {
  if (!shown) return;
  profile.WriteInt(kCurrencySection, "Src Unit", source);
  profile.WriteInt(kCurrencySection, "Dst Unit", target);
  for (int i = 0; i < kForeignRateFields; ++i)
    profile.WriteString(kCurrencySection, kCurrencies[i + 1].rateValue, rates[i].Text());
  profile.WriteString(kCurrencySection, "User Defined Country", userCountry);
  profile.WriteString(kCurrencySection, "User Defined Unit", userUnit);
  profile.WriteString(kCurrencySection, "User Defined Rate", userRate.Text());
}

void CurrencyState::UpdateRates() {
  // The records stand in list order; the yen keeps 1.0.
  for (int index = 1; index < kCurrencyCount && index < static_cast<int>(records_.size()); ++index) {
    // rates has no slot for the yen, so record 1 takes rates[0]. With no records built the loop
    // does not run at all.
    CurrencyRate& record = records_[index];
    double value = 0;
    if (index == kUserCurrency) {
      if (userRate.GetValue(&value)) record.Set(kCurrencies[index].id, userCountry, kUserCurrency + 1, value);
    } else if (rates[index - 1].GetValue(&value)) {
      record.SetRate(value);
    }
  }
}

// The record is found by id and not by position. An index out of range or a missing record gives
// 0, which Convert reports as a bad rate when it is the target's.
double CurrencyState::RateOf(int index) const {
  if (index < 0 || index >= kCurrencyCount) return 0;
  for (const CurrencyRate& record : records_)
    if (record.GetId() == kCurrencies[index].id) return record.GetRate();
  return 0;
}

CurrencyState::ConvertResult CurrencyState::Convert() {
  double value = 0;
  if (!amount.GetValue(&value)) return ConvertResult::kBadAmount;
  // The amount goes into yen and then into the target: 2 U.S. dollars at 115 are 230 yen, and with
  // the pound at 200 the result is 1.15.
  const double srcYen = RateOf(source) * value;
  const double dstRate = RateOf(target);
  if (dstRate != 0) {
    result.SetValue(srcYen / dstRate);
    return ConvertResult::kDone;
  }
  result.SetValue(0);
  return ConvertResult::kBadRate;
}

// shown is not set here, so SaveRates writes nothing for a state started this way until the caller
// sets it.
CurrencyState::ConvertResult CurrencyState::Initialise(ProfileStore& profile) {
  BuildCurrencyList();
  LoadRates(profile);
  amount.SetText("1");
  result.SetText("1");
  UpdateRates();
  return Convert();
}

}  // namespace quickref
