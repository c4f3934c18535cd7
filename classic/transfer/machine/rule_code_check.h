// A look over the compiled rules when they are loaded, for a GROM.ROM that was cut short: every
// rule of the index must start inside the file, and the instructions of the last rule must end
// with it. Rule code is not otherwise judged here; the machine checks what it runs.
#pragma once

#include <optional>
#include <string>

#include "classic/transfer/rules/rom_files.h"

namespace classic {

// Nothing when the image holds together; else the reason.
std::optional<std::string> CheckRuleImage(const RuleImage& image);

// The length of the instruction at `at`, or nothing when its operands run past `end` or its
// first byte is no opcode.
std::optional<std::size_t> InstructionLength(const std::vector<std::uint8_t>& code, std::size_t at,
                                             std::size_t end);

}  // namespace classic
