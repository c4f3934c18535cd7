// The analysis tree file that the analyzer writes for every sentence and the transfer engine
// reads. It lies in the run folder of the pair (see run_folder.h), never in the shared dictionary
// folder. One spelling for both, as file names are case-sensitive.
#pragma once

namespace classic {

inline constexpr const char* kTreeFileName = "trans.tre";

}  // namespace classic
