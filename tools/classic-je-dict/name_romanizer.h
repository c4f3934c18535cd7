// Names in Latin letters: the katakana reading of a Japanese name in Hepburn romanisation
// (ヤマダ: Yamada, トウキョウ: Tokyo), and a name written in katakana the way English spells
// such names (トム: Tom, ジャック: Jack).
#pragma once

#include <string>
#include <string_view>

namespace classic {

// The reading (UTF-8 katakana, long vowels as ー or as the kana) as a capitalised name; nothing
// ("") when it holds a character that is not katakana. `foreign` is for a name written in
// katakana: its last mute vowel goes (トム: Tom) and long vowels are written once.
std::string RomanizeName(std::string_view reading, bool foreign);

}  // namespace classic
