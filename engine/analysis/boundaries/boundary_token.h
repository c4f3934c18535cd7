// Whether a token of a boundary pattern matches a word of the sentence.
#pragma once

#include <string>
#include <string_view>

namespace ej {

/// What a pattern token sees of a word.
struct BoundaryWord {
  std::string text;
  /// A reading of the word is a pronoun or article (headword without a space), or a noun while
  /// the text begins with a capital.
  bool nounLike = false;
};

/// "*" any word, "NN" a noun-like word, "HASDIGIT" a word with an ASCII digit, "*ING" a word of
/// six or more characters ending in "ING", "MONTH" and "DAYOFWEEK" the names; any other token the
/// same text. Every comparison ignores ASCII case.
bool BoundaryTokenMatches(std::string_view token, const BoundaryWord& word);

/// Whether a token matches only the words of its own text (ignoring ASCII case).
bool IsLiteralBoundaryToken(std::string_view token);

/// The text in ASCII capitals: a literal token matches exactly the words of the same key.
std::string BoundaryTokenKey(std::string_view text);

}  // namespace ej
