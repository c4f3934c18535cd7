// The writers from EUC form, the middle step of every conversion to Shift-JIS or JIS.
#pragma once

#include <string>
#include <string_view>

namespace codeconv {

// Append the Shift-JIS or ISO-2022-JP form of EUC text to out.
void WriteSjisFromEuc(std::string_view euc, std::string& out);
void WriteJisFromEuc(std::string_view euc, std::string& out);

}  // namespace codeconv
