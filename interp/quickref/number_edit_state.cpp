#include "interp/quickref/number_edit_state.h"

#include "interp/quickref/decimal_text.h"

namespace quickref {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool DigitsAndOneDot(std::string_view text) {
  int dots = 0;
  for (char c : text) {
    if (c == '.')
      ++dots;
    else if (!IsDigit(c))
      return false;
  }
  return dots < 2;
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

bool NumberEditState::AcceptsTyped(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return true;
  if (c >= U'0' && c <= U'9') return true;
  return c == U'.' && !hasDot_;
}

// One pass of the rules; true when it replaced the text.
bool NumberEditState::Step(std::string& text, int& caret) {
  if (text.empty()) {
    text.assign(1, '0');
    caret = 1;
    hasDot_ = false;
    return true;
  }
  if (text[0] == '.') {
    text.insert(text.begin(), '0');
    caret = Length(text);
    hasDot_ = true;
    return true;
  }
  hasDot_ = text.find('.') != std::string::npos;
  if (text.size() >= 2 && text[0] == '0' && IsDigit(text[1])) {
    // Only the leading zeros go: a pasted "0123" stays 123.
    std::size_t zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == '0' && IsDigit(text[zeros + 1])) ++zeros;
    text.erase(0, zeros);
    caret = Length(text);
    return true;
  }
  if (IsNumberPrefix(text)) {
    lastValid_ = text;
    return false;
  }
  text = lastValid_;
  caret = Length(text);
  return true;
}

bool NumberEditState::Changed(std::string& text, int& caret) {
  // A replaced text is itself a change and goes through the rules again; each pass either
  // stops or makes the text a number, so a few passes settle it.
  bool changed = false;
  for (int pass = 0; pass < 4 && Step(text, caret); ++pass) changed = true;
  text_ = text;
  caret_ = caret;
  return changed;
}

void NumberEditState::SetText(std::string_view text) {
  std::string t(text);
  int caret = Length(t);
  Changed(t, caret);
}

void NumberEditState::SetValue(double value) { SetText(WriteDecimal(value)); }

bool NumberEditState::GetText(std::string* out) const {
  if (!IsNumber(text_)) return false;
  if (out) *out = text_;
  return true;
}

bool NumberEditState::GetValue(double* out) const {
  const bool ok = IsNumber(text_);
  if (out) *out = ok ? ReadDecimal(text_) : 0;
  return ok;
}

bool NumberEditState::IsNumber(std::string_view text) { return !text.empty() && DigitsAndOneDot(text); }

bool NumberEditState::IsNumberPrefix(std::string_view text) { return DigitsAndOneDot(text); }

}  // namespace quickref
