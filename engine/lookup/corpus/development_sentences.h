// The English sentences of a development table: a heading line, then rows of
// id<TAB>level<TAB>english<TAB>...
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace ej::prose {

/// The english field of every row after the heading, in order; rows without one are passed over.
std::vector<std::string> DevelopmentSentences(std::istream& table);

}  // namespace ej::prose
