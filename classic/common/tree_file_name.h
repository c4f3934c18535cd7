// The analysis tree file that the analyzer writes for every sentence and the transfer engine
// reads, in the dictionary directory. One spelling for both, as file names are case-sensitive.
#pragma once

namespace classic {

inline constexpr const char* kTreeFileName = "trans.tre";

}  // namespace classic
