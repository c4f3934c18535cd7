// The writers from EUC form, the middle step of every conversion to Shift-JIS or JIS.
#pragma once

#include <string>
#include <string_view>

namespace codeconv {

// Append the Shift-JIS or ISO-2022-JP form of EUC text to out.
void writeSjisFromEuc(std::string_view euc, std::string& out);
void writeJisFromEuc(std::string_view euc, std::string& out);

}  // namespace codeconv
