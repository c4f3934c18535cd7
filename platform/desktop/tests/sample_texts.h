// Texts the clipboard cases share.
#pragma once

#include <string>

namespace platform::desktop::testing {

inline const std::string kNihongo = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語 in code page 932
inline const std::string kNihongoUtf8 = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";

}  // namespace platform::desktop::testing
