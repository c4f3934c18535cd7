// The stored form of a Japanese paraphrase text under its form tag.
//
// Authors write Japanese in dictionary form (食べる, 高い, 静か) with the tag of its form class
// (:VV, :ADJ, :NAna). Inflecting words are stored coded as "{stem}tail", the form the generator
// conjugates; the coding is the engine's own form-rule table, so compiler and engine agree. The
// tag settles what the rules leave open (食べる is VV or VCr; 買う is VCw or VCww).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dictc {

// `text` is code page 932. Texts that need no coding come back unchanged: tags that are not
// form classes (PostP, PRD, ...), the classes that do not inflect (N, ADV, DET, CONJ), texts
// already coded (holding "{") and romaji (ASCII) texts. Otherwise the text is coded, or nothing
// comes back with `error` saying which classes the rules offer for the word.
std::optional<std::string> CodeJapaneseText(const std::string& text, std::string_view tag,
                                            std::string& error);

}  // namespace dictc
