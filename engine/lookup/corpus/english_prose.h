// English prose of the machine for the lookup's real-data tests and benchmarks: the licence
// texts (/usr/share/common-licenses) and manual pages (/usr/share/man, troff markup stripped),
// cut into the running words the lookup sees.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ej::prose {

// The licence texts and `manualPages` manual pages of sections 1 and 8 (one page of each
// program, spread evenly over them in name order), as plain text; files that cannot be read are
// left out.
std::vector<std::string> MachineEnglishTexts(std::size_t manualPages);

// The manual page text of troff source: requests dropped (their arguments kept for the font and
// heading macros), escapes removed.
std::string StripTroff(const std::string& source);

// The words of a text as the punctuation pass hands them to the lookup: split at white space and
// at = / [ ] | < >,
// with leading and trailing punctuation and the endings 's and n't standing apart. A word that
// holds a period inside keeps its final period (e.g., U.S.). Punctuation-only words and words
// with bytes of 0x80 and above are left out.
std::vector<std::string> RunningWords(const std::string& text);

// Every sentence-like line of prose: the text cut at sentence-final periods, question and
// exclamation marks, with at least `minimumWords` words each.
std::vector<std::string> ProseSentences(const std::string& text, std::size_t minimumWords);

}  // namespace ej::prose
