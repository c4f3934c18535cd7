// Finding words in the word list by the text of its search field: exact, partial, prefix or
// suffix, letters A to Z folded; an ASCII-led text is sought in the English, any other in the
// headword, whole two-byte characters only.
#pragma once

#include <string_view>

#include "classic/analyzer/editor/word_list_view.h"

namespace classic {

enum class SearchMethod { kExact = 0, kPartial = 1, kPrefix = 2, kSuffix = 3 };

/// Whether `text` matches `subject` by `method`; `wide` when both are two-byte text (partial
/// matches then start only at even offsets).
bool SearchMatches(std::string_view text, std::string_view subject, SearchMethod method, bool wide);

/// Whether a Shift-JIS text holds a half-width katakana byte outside the two-byte characters.
bool HasHalfWidthKatakana(std::string_view sjis);

/// The line the search selects, starting after the selection and wrapping (the selected line is
/// tested last); -1 when the text is refused (half-width katakana, empty) or nothing matches:
/// the window then beeps. `sjis` is the field's text.
int SearchWords(const WordListView& view, std::string_view sjis, SearchMethod method);

}  // namespace classic
