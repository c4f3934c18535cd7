// English spelling variants: British and American spellings and alternative plural forms
// (colour/color, travelling/traveling, cacti/cactuses) for the lookup of words a dictionary
// holds in only one spelling.
//
// A small direct-mapped memo of recent words (101 slots) is shared by every caller in the
// process; it is used under the translation-core lock, which the generator takes itself.
#pragma once

#include <cstddef>

namespace ej {

// Receives the variants of a word, one call each (the spelling generator's output callback).
class SpellingVariantOutput {
 public:
  virtual ~SpellingVariantOutput() = default;
  virtual void Output(const char* variant) = 0;
};

// Rewrites the tail of `word` that matches `pattern` into `replacement` and writes the result
// (NUL-terminated) to out. Pattern classes: 'C' a consonant (the first one remembered, later
// ones must repeat it), 'D' any consonant, 'V' a vowel (remembered), 'W' any vowel; other
// pattern bytes compare without ASCII case. In the replacement 'C' and 'V' give the remembered
// letters, 'D' and 'W' the word's byte at the same place of the tail. False (out untouched) when
// the stem is shorter than minimumStem, the result would not fit in size bytes, or the tail does
// not match.
bool ApplySuffixPattern(char* out, std::size_t size, const char* word, const char* replacement,
                        const char* pattern, int minimumStem);

// Calls output.Output once for every spelling variant of the word: infix variants first (words
// of 5 bytes or more), then suffix variants, each rule in its order.
void SpellingVariants(const char* word, SpellingVariantOutput& output);

// Forgets every memo slot; for tests that need a known memo.
void ClearSpellingVariantMemo();

}  // namespace ej
