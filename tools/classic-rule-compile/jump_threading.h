// Jump threading over the compiler's assembly: a continuation that leads to a "goto" takes the
// goto's own continuation instead. The compiler ends every branch of an if, and every loop body,
// with a goto, so about a quarter of the instructions a grammar runs are gotos that only pass
// control on; threaded, the code does the same with fewer instructions.
#pragma once

#include <cstddef>

#include "tools/classic-rule-compile/rule_compiler.h"

namespace classic {

// Rewrites the continuations in place (lines are neither added nor removed, so the source lines
// stay as they are); the number of continuations changed.
std::size_t ThreadJumps(CompiledRuleText& text);

}  // namespace classic
