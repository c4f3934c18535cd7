// A search word as the dictionary browser takes it: a prefix ("trans" finds every headword that
// begins so), or a pattern with "*" (any run of characters, none included) and "?" (one
// character) that must match the whole headword ("*tion", "tr?ns*").
#pragma once

#include <string>
#include <string_view>

namespace vzlexicon {

class HeadwordPattern {
 public:
  explicit HeadwordPattern(std::string word);

  bool HasWildcards() const { return wildcards_; }
  // The text before the first wildcard: the prefix every match begins with (all of it without
  // wildcards). Empty for a pattern that begins with a wildcard.
  const std::string& LiteralPrefix() const { return prefix_; }
  // Whole-headword match of a pattern; ASCII letters without case, as the compiled dictionaries
  // compare; a two-byte character counts as one.
  bool Matches(std::string_view headword) const;

 private:
  std::string word_, prefix_;
  bool wildcards_ = false;
};

}  // namespace vzlexicon
