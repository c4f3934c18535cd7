#include <gtest/gtest.h>

#include <string>

#include "interp/quickref/currency_state.h"
#include "interp/quickref/number_edit_state.h"
#include "interp/quickref/tests/memory_profile.h"

namespace quickref {
namespace {

// A field driven as a user drives it: typed characters pass the typing rule and are put at
// the caret; "<" is a backspace; "[text]" pastes text over everything.
class Field {
 public:
  explicit Field(std::string text) { state.SetText(text); }
  void Type(const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::string text = state.Text();
      int caret = state.Caret();
      if (keys[i] == '[') {
        const std::size_t end = keys.find(']', i);
        text = keys.substr(i + 1, end - i - 1);
        caret = static_cast<int>(text.size());
        i = end;
      } else if (keys[i] == '<') {
        if (caret == 0) continue;
        text.erase(caret - 1, 1);
        --caret;
      } else {
        if (!state.AcceptsTyped(static_cast<unsigned char>(keys[i]))) continue;
        text.insert(caret, 1, keys[i]);
        ++caret;
      }
      state.Changed(text, caret);
    }
  }
  NumberEditState state;
};

TEST(NumberEdit, TypingAndCorrectionRules) {
  const struct {
    const char* start;
    const char* keys;
    const char* text;
    bool hasDot;
  } cases[] = {
      {"1", "<", "0", false},           // emptied: "0" at once
      {"1", "<05", "5", false},         // 0 then 5 leaves 5
      {"1", "<0.5", "0.5", true},       // a zero before the point stays
      {"12", ".3.4", "12.34", true},    // a second point is dropped
      {"1", "a-+e ", "1", false},       // letters and signs are dropped
      {"0", "[.25]", "0.25", true},     // a leading point gets its zero
      {"7", "[0123]", "123", false},    // pasted leading zeros go, the number stays
      {"7", "[007.5]", "7.5", true},    //
      {"7", "[00]", "0", false},        //
      {"42", "[4x2]", "42", false},     // a pasted text that is no number is undone
      {"4.2", "[1.2.3]", "4.2", true},  //
      {"3.5", "<<", "3", false},        // back over the point
      {"3.5", "<<.", "3.", true},       // the point may be typed again once it is gone
      {"3.5", "<<<", "0", false},       //
  };
  for (const auto& c : cases) {
    Field field(c.start);
    field.Type(c.keys);
    EXPECT_EQ(field.state.Text(), c.text) << c.start << " + " << c.keys;
    EXPECT_EQ(field.state.HasDot(), c.hasDot) << c.start << " + " << c.keys;
  }
}

TEST(NumberEdit, CaretGoesToTheEndOnlyWhenTheTextIsSetRight) {
  NumberEditState state;
  std::string text = "15";
  int caret = 1;  // a number as it stands keeps the caret where the user put it
  EXPECT_FALSE(state.Changed(text, caret));
  EXPECT_EQ(caret, 1);
  text = "05";
  caret = 1;
  EXPECT_TRUE(state.Changed(text, caret));
  EXPECT_EQ(text, "5");
  EXPECT_EQ(caret, 1);
  text = ".5";
  caret = 0;
  EXPECT_TRUE(state.Changed(text, caret));
  EXPECT_EQ(caret, 3);
}

TEST(NumberEdit, ValuesAndTexts) {
  EXPECT_TRUE(NumberEditState::IsNumber("12.5"));
  EXPECT_TRUE(NumberEditState::IsNumber("12."));
  EXPECT_FALSE(NumberEditState::IsNumber(""));
  EXPECT_FALSE(NumberEditState::IsNumber("1.2.3"));
  EXPECT_FALSE(NumberEditState::IsNumber("-1"));
  EXPECT_TRUE(NumberEditState::IsNumberPrefix(""));
  EXPECT_FALSE(NumberEditState::IsNumberPrefix("1e5"));

  NumberEditState state;
  state.SetValue(0.5);
  EXPECT_EQ(state.Text(), "0.500000");
  double value = -1;
  EXPECT_TRUE(state.GetValue(&value));
  EXPECT_DOUBLE_EQ(value, 0.5);
  std::string text;
  EXPECT_TRUE(state.GetText(&text));
  EXPECT_EQ(text, "0.500000");
  // A stored text that is no number never reaches the field: it falls back to "0".
  state.SetText("abc");
  EXPECT_EQ(state.Text(), "0.500000");
  NumberEditState fresh;
  fresh.SetText("abc");
  EXPECT_EQ(fresh.Text(), "0");
}

TEST(CurrencyState, DefaultsConvert) {
  testing::MemoryProfile profile;
  CurrencyState s;
  EXPECT_EQ(s.Initialise(profile), CurrencyState::ConvertResult::kDone);
  EXPECT_EQ(s.source, 1);
  EXPECT_EQ(s.target, 0);
  EXPECT_EQ(s.result.Text(), "115.000000");  // 1 US dollar in yen
  EXPECT_EQ(s.rates[0].Text(), "115.0");
  EXPECT_EQ(s.rates[6].Text(), "70.0");
  EXPECT_EQ(s.userCountry, "その他の国");
  EXPECT_EQ(s.userUnit, "通貨単位");
  EXPECT_EQ(s.userRate.Text(), "1.0");
  EXPECT_EQ(s.Records().size(), 9u);
  EXPECT_EQ(s.Records()[8].GetName(), "その他の国");

  s.amount.SetText("100");
  s.source = 0;
  s.target = 5;  // pound
  s.UpdateRates();
  EXPECT_EQ(s.Convert(), CurrencyState::ConvertResult::kDone);
  EXPECT_EQ(s.result.Text(), "0.500000");
}

TEST(CurrencyState, EmptiedRateGivesZeroAndTheError) {
  testing::MemoryProfile profile;
  CurrencyState s;
  s.Initialise(profile);
  std::string text;
  int caret = 0;
  s.rates[5].Changed(text, caret);  // the French rate deleted: "0" at once
  EXPECT_EQ(s.rates[5].Text(), "0");
  s.target = 6;
  s.UpdateRates();
  EXPECT_EQ(s.Convert(), CurrencyState::ConvertResult::kBadRate);
  EXPECT_EQ(s.result.Text(), "0.000000");
  // Converting from it gives 0 yen, which is no error.
  s.source = 6;
  s.target = 0;
  EXPECT_EQ(s.Convert(), CurrencyState::ConvertResult::kDone);
  EXPECT_EQ(s.result.Text(), "0.000000");
}

TEST(CurrencyState, UserCurrencyAndItsItem) {
  testing::MemoryProfile profile;
  profile.WriteString(kCurrencySection, "User Defined Country", "");  // stored empty: the default
  profile.WriteString(kCurrencySection, "User Defined Unit", "ウォン");
  profile.WriteString(kCurrencySection, "User Defined Rate", "0.1");
  profile.WriteInt(kCurrencySection, "Src Unit", 8);
  profile.WriteInt(kCurrencySection, "Dst Unit", 42);  // outside the list: the yen
  CurrencyState s;
  s.Initialise(profile);
  EXPECT_EQ(s.UpdateUserItem(), "ウォン（その他の国）");
  EXPECT_EQ(s.target, 0);
  EXPECT_EQ(s.result.Text(), "0.100000");
  s.userCountry = "韓国";
  EXPECT_EQ(s.UpdateUserItem(), "ウォン（韓国）");
  s.userUnit.clear();
  EXPECT_EQ(s.UpdateUserItem(), "通貨単位（韓国）");
  s.userUnit = "ウォン";
  s.UpdateRates();
  EXPECT_EQ(s.Records()[8].GetName(), "韓国");
  EXPECT_EQ(s.Records()[8].GetId(), 10);
  // A second update still finds the user's record after its order became 9.
  s.userRate.SetText("0.2");
  s.UpdateRates();
  EXPECT_DOUBLE_EQ(s.RateOf(8), 0.2);
}

TEST(CurrencyState, RatesAreSavedOnlyWhileThePageExists) {
  testing::MemoryProfile profile;
  CurrencyState s;
  s.Initialise(profile);
  s.rates[0].SetText("150");
  s.SaveRates(profile);
  EXPECT_EQ(profile.writes, 0);
  s.shown = true;
  s.source = 3;
  s.userCountry = "韓国";
  s.SaveRates(profile);
  CurrencyState again;
  again.Initialise(profile);
  EXPECT_EQ(again.rates[0].Text(), "150");
  EXPECT_EQ(again.source, 3);
  EXPECT_EQ(again.userCountry, "韓国");
  EXPECT_EQ(again.result.Text(), "80.000000");  // 1 Australian dollar
}

}  // namespace
}  // namespace quickref
