// Numbers as the pages read and write them: read like the C library's atof (the longest
// number at the start, 0 when there is none), written with six decimals. Both ignore the
// process's locale, so a user's decimal comma never changes what the fields mean.
#pragma once

#include <string>
#include <string_view>

namespace quickref {

double ReadDecimal(std::string_view text);
/// Six decimals, as "%0f" writes them: 1 -> "1.000000", 1/3 -> "0.333333".
std::string WriteDecimal(double value);

}  // namespace quickref
