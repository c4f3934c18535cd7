// The filter behind the sentence translator that rewrites the digits in the texts of word and
// number tokens: to ASCII digits or to the full-width digits of code page 932 (0x82 0x4F to
// 0x82 0x58), as the DigitTranslation preference asks. It only changes texts in the text store;
// it never creates, drops or reorders tokens.
#pragma once

#include <string>
#include <string_view>

#include "engine/pipeline/tokens/pipeline_roles.h"
#include "engine/pipeline/tokens/token_text_store.h"

namespace ej {

class DigitConverter : public Filter {
 public:
  enum Mode : int {
    kPassThrough = 0,
    kToAscii = 1,      // full-width digits become ASCII
    kToFullWidth = 2,  // ASCII digits become full width
  };

  void SetMode(int mode) { mode_ = mode; }
  int mode() const { return mode_; }
  void SetTextStore(TokenTextStore* store) { store_ = store; }

  Token NextToken() override;

  /// Converts `text` in place; true when at least one digit changed. Both walk the text one
  /// code page 932 character at a time, so a second byte is never taken for a digit.
  static bool ToAsciiDigits(std::string& text);
  static bool ToFullWidthDigits(std::string& text);

 private:
  int mode_ = kPassThrough;
  TokenTextStore* store_ = nullptr;
};

}  // namespace ej
