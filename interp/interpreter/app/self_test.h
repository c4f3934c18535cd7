#pragma once

namespace interp {

/// --self-test: the dialog made, a phrase logged, the sizes chosen and the dialog closed, with
/// every box answered by the test. 0 when all went as expected.
int RunSelfTest();

}  // namespace interp
