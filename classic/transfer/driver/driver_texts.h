// The driver's own texts are written here in UTF-8 and handed on in the code their reader
// expects: Shift-JIS for what the user reads as a translation, EUC-JP for the message boxes
// (the code the rule machine gives its boxes in).
#pragma once

#include <string>
#include <string_view>

namespace classic {

std::string SjisText(std::string_view utf8);
std::string BoxText(std::string_view utf8);

// The caption of every box of the translator.
inline constexpr std::string_view kTranslatorCaption = "和英翻訳";

}  // namespace classic
