// Test helper: writes code page 932 texts as readable UTF-8 literals.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/cp932.h"

inline std::string Sjis(std::string_view utf8) { return platform::text::Utf8ToCp932(utf8); }
