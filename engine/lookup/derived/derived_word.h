// Readings for a word that no dictionary knows: derived-form-only affix rules (Mac/Mc names),
// then guesses by the word's ending (-s, -ed, -ing, -ly or none: noun, verb, adjective and
// adverb readings that output the English word itself), and a proper-noun reading for a
// capitalised word.
#pragma once

#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

// The paraphrase text that tells the transfer to output the English word form itself.
inline constexpr const char* kUseSurfaceFormText = "zxqUSE_SURFACE_FORM";

// Appends to `out` the paraphrases of the readings it makes in `dictionary` for the word. In
// proper-noun mode the ending guesses are left out.
void LookUpDerivedWord(std::vector<Paraphrase_EX>& out, const std::string& word, bool properNounMode,
                       const Dictionary_EX& dictionary);

}  // namespace ej
