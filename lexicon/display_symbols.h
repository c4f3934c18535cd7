// The grammar symbols whose readings the lookup service shows to people.
#pragma once

#include <string_view>

namespace vzlexicon {

// True for the 336 symbol names (exact, case-sensitive) that may be shown.
bool IsDisplaySymbolName(std::string_view name);

}  // namespace vzlexicon
