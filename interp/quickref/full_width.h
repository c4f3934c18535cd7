// Full-width digits, as the pages write numbers inside Japanese text.
#pragma once

#include <string>
#include <string_view>

namespace quickref {

/// ASCII digits turned into full-width ones ("０"–"９"); other bytes are kept.
std::string FullWidthDigits(std::string_view text);

}  // namespace quickref
