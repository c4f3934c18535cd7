// Text pasted into the quick reference's fields or found in its stored settings: the number
// fields must always end holding a number, and the measures and currency pages must convert
// whatever they hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interp/quickref/currency_state.h"
#include "interp/quickref/measures_state.h"
#include "interp/quickref/number_edit_state.h"
#include "interp/quickref/profile_store.h"

namespace {

// A profile whose every text is the fuzzer's input and every integer comes from its bytes.
class FuzzProfile : public quickref::ProfileStore {
 public:
  explicit FuzzProfile(const std::string& text) : text_(text) {}
  int GetInt(std::string_view, std::string_view, int) override {
    return text_.empty() ? 0 : static_cast<signed char>(text_[next_++ % text_.size()]);
  }
  void WriteInt(std::string_view, std::string_view, int) override {}
  std::string GetString(std::string_view, std::string_view, std::string_view) override { return text_; }
  void WriteString(std::string_view, std::string_view, std::string_view) override {}

 private:
  std::string text_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  quickref::NumberEditState field;
  std::string edited = text;
  int caret = static_cast<int>(size / 2);
  field.Changed(edited, caret);
  if (!quickref::NumberEditState::IsNumber(field.Text())) std::abort();
  if (caret < 0 || caret > static_cast<int>(field.Text().size())) std::abort();
  // Typing each byte in turn keeps it a number too.
  for (unsigned char c : text) {
    if (!field.AcceptsTyped(c)) continue;
    std::string t = field.Text() + static_cast<char>(c);
    int end = static_cast<int>(t.size());
    field.Changed(t, end);
    if (!quickref::NumberEditState::IsNumber(field.Text())) std::abort();
  }

  quickref::MeasuresState measures;
  measures.Initialise();
  measures.lengthImperial = measures.lengthMetric = measures.weightImperial = measures.weightMetric = text;
  for (int unit = 0; unit < 4; ++unit) {
    measures.lengthImperialUnit = measures.lengthMetricUnit = unit;
    measures.LengthToMetric();
    measures.LengthToImperial();
    measures.LengthMetricUnitChanged(3 - unit);
  }
  measures.WeightToMetric();
  measures.WeightToImperial();
  measures.ShowTemperature(size > 0 ? static_cast<signed char>(data[0]) : 0);

  FuzzProfile profile(text);
  quickref::CurrencyState currency;
  currency.Initialise(profile);
  currency.shown = true;
  currency.SaveRates(profile);
  currency.UpdateUserItem();
  return 0;
}
