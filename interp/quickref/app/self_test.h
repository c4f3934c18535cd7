// vtquickref --self-test: starts the program against a fresh home folder, does each page's
// main act once, closes the sheet and starts again to see that it comes back on the same
// page at the same place.
#pragma once

namespace quickref {

/// 0 when every step held; otherwise 1, with the failed step on the standard error.
int RunSelfTest(int argc, char** argv);

}  // namespace quickref
