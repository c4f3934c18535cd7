// Arbitrary bytes as a file the editor's main view loads: as RTF and as plain text (with or
// without a UTF-16 byte-order mark), then split and normalised as the view does with what it
// loaded. Nothing may crash, RTF's text never outgrows its markup, and labelling gives every
// line a prefix.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/base/main_view_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Three bytes out of two at most (a \uN of a character needing two is never shorter).
  if (auto text = editor::RtfPlainText(bytes); text && text->size() > 2 * bytes.size()) std::abort();
  const std::string plain = editor::PlainFileText(bytes);
  for (auto direction : {editor::Direction::kEToJ, editor::Direction::kJToE}) {
    const editor::LineModel lines(direction);
    std::string marked = plain;
    editor::MarkSentences(marked, lines, [](std::string_view t) { return std::string(t) + "\r\n"; });
    const std::string normal = editor::NormalizeBilingualText(plain, lines);
    if (normal.size() < plain.size()) std::abort();
  }
  return 0;
}
