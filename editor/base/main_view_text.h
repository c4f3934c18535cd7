// The text work of the editor's main view that needs no window: the string an insertion puts
// in, marking sentence ends (splitting the unlabelled runs of a text into one sentence a line),
// normalising bilingual example text, and turning a loaded file's bytes into the view's text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/base/line_model.h"

namespace editor {

// Where InsertText puts its text.
inline constexpr int kInsertAtStart = 0;
inline constexpr int kInsertAtSelection = 1;
inline constexpr int kInsertAtUnit = 2;
inline constexpr int kInsertAtEnd = 3;

// CR LF, the text, CR LF; without the leading pair at the start, without the trailing one at
// the end.
std::string InsertionText(std::string_view text, int place);

// Splits a text into sentences, each followed by CR LF; empty when the splitter refuses it.
using SentenceSplit = std::function<std::string(std::string_view text)>;

// Keeps every labelled line as it is; the runs of other lines between them go through `split`.
void MarkSentences(std::string& text, const LineModel& lines, const SentenceSplit& split);

// Every line labelled, and the lines grouped into blocks of source lines followed by their
// target lines. A labelled line keeps its kind; an unlabelled one with text is a target line
// when it ends in a sentence mark of the target language; a blank line takes the kind of the
// line before it.
std::string NormalizeBilingualText(std::string_view text, const LineModel& lines);

// Whether a path names a rich-text file: it ends in ".rtf", in any case.
bool IsRtfPath(std::string_view path);

// A plain-text file's bytes as the view takes them: UTF-16 little-endian text after a byte-order
// mark becomes code page 932; anything else (also a conversion that yields nothing) stays.
std::string PlainFileText(std::string bytes);

// The text of an RTF document in code page 932, paragraphs ending in CR LF: groups, control
// words, hexadecimal bytes and \u characters are read; font, colour and style tables, pictures
// and other destinations are left out. Nothing when the bytes do not begin as RTF does
// ("{\rtf"); a damaged document gives what could be read.
std::optional<std::string> RtfPlainText(std::string_view rtf);

}  // namespace editor
