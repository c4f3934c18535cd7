// The detail text of a dictionary entry as the lookup service shows it: one block per group of
// readings (the forms with their part of speech, an optional sub-heading) and one indented line
// per Japanese equivalent. Text is code page 932.
#pragma once

#include <string>
#include <string_view>

#include "engine/dictionary/model/entry.h"

namespace vzlexicon {

// The text of the entry's shown readings, LF-separated, without the final framing.
std::string BuildFinePOSDetails(const ej::Entry_EX& entry);
// BuildFinePOSDetails with two final line ends, every LF turned into CR LF.
std::string FramedDetailText(const ej::Entry_EX& entry);

// The category of a grammar symbol name: 0 noun, 1 verb, 2 adjective, 3 adverb, 4
// preposition, 5 special, 6 prepositional phrase, 7 conjunction.
int SymbolCategory(std::string_view name);
// The headword without a trailing particle word of an intransitive phrasal verb ("get up" is
// "get" for VI01); otherwise unchanged.
std::string StripParticle(const std::string& headword, std::string_view symbolName);
struct FormKindAndNumber {
  int kind;
  int number;
};
// The kind and number of a conjugated form from its form code.
FormKindAndNumber FormKind(std::string_view symbolName, std::string_view code);

// The longest start of `text` of at most `maxBytes` bytes that ends on a character boundary.
std::string_view CutAtCharacter(std::string_view text, size_t maxBytes);

}  // namespace vzlexicon
