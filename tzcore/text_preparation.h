// What the J-to-E engine is given: the caller's Shift-JIS text made double-byte throughout.
// Double-byte characters stay; single-byte blanks go; half-width voiced and semi-voiced marks
// join the kana before them; every other single byte becomes its full-width form; a byte that has
// none (a control character, 0x7F, 0x80, 0xA0, 0xE0 to 0xFF alone) ends the text.
#pragma once

#include <string>
#include <string_view>

namespace tzcore {

std::string PrepareText(std::string_view sjis);

}  // namespace tzcore
