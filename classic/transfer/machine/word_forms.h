// English word forms on the engine's texts: EUC-JP with full-width letters (two bytes each), the
// added letters full-width lower case. Plural, possessive, third person, past, -ing, comparative
// and superlative, regular and doubled.
#pragma once

#include <string>
#include <vector>

namespace classic {

enum class WordForm { kPlural, kPossessive, kThirdPerson, kPast, kIng, kComparative, kSuperlative };

// The form of w; doubled repeats the last letter before the ending (past, -ing, comparative,
// superlative).
std::string MakeWordForm(const std::string& w, WordForm form, bool doubled = false);
// The characters of an EUC-JP text (one, two or three bytes each).
std::vector<std::string> EucCharacters(const std::string& text);
// The number at the start of a text: leading blanks and a sign allowed, 0 when there is none.
long LeadingNumber(const std::string& text);
// True when the text alternates well-formed runs of digit characters and of unit characters.
bool IsNumberExpression(const std::string& text);

}  // namespace classic
