// One word of the last English result, as the alternatives and the word positions need it.
#pragma once

#include <cstdint>
#include <string>

namespace classic {

inline constexpr std::uint16_t kNoWordValue = 0xFFFF;

struct OutputWord {
  static constexpr std::size_t kLongestText = 30;

  std::string text;                             // B_LEX, else J_LEX (the tree's code)
  std::uint8_t alternative = 0;                 // B_FLAG: which alternative, 1 to 4; 0 none
  std::uint16_t category = kNoWordValue;        // symbol of B_CAT, else J_CAT
  int length = 0;                               // the word's share of the output, its blank included
  std::uint16_t technical = kNoWordValue;       // OPT_OL symbol
  std::uint16_t searchPosition = kNoWordValue;  // SCHP
  std::uint16_t searchCount = kNoWordValue;     // SCHC
};

}  // namespace classic
