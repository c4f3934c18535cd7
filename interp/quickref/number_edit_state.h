// The rules of the number-only fields of the currency page: what a typed character may be,
// and how the text is set right after every change, so the field always holds digits with at
// most one decimal point.
#pragma once

#include <string>
#include <string_view>

namespace quickref {

class NumberEditState {
 public:
  /// Whether a typed character is kept: a digit, a control character, or "." while the text
  /// has none yet.
  bool AcceptsTyped(char32_t c) const;

  /// Called after every change of the field's text with the text and the caret (a character
  /// index). Sets both right: an empty text becomes "0", a leading "." gets a "0" before it,
  /// leading zeros before a digit go, and a text that is no number returns to the last one
  /// that was. Returns true when it changed the text (the caret is then at the end).
  bool Changed(std::string& text, int& caret);

  /// Replaces the text (it passes the rules of Changed).
  void SetText(std::string_view text);
  /// The text of `value` with six decimals.
  void SetValue(double value);
  /// The text and true when it is a number; false (and the text kept as it is) otherwise.
  bool GetText(std::string* out) const;
  /// The value and true when the text is a number; 0 and false otherwise.
  bool GetValue(double* out) const;

  const std::string& Text() const { return text_; }
  int Caret() const { return caret_; }
  bool HasDot() const { return hasDot_; }

  /// Non-empty, digits and at most one ".".
  static bool IsNumber(std::string_view text);
  /// Digits and at most one "." (what a number may look like while it is typed).
  static bool IsNumberPrefix(std::string_view text);

 private:
  bool Step(std::string& text, int& caret);

  std::string text_;
  int caret_ = 0;
  bool hasDot_ = false;
  std::string lastValid_;
};

}  // namespace quickref
